// Zelvo: a string grid with cells, fixed rows and columns, owner drawing,
// a select-cell veto and an edit event per keystroke.
#include "controls/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// Creates a line-edit editor for each cell being edited and sends every cell's painting to the
// grid's PaintThrough. Model rows are grid rows minus the fixed row.
class GridDelegate final : public QStyledItemDelegate {
  public:
    explicit GridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const int col = index.column();
        const int row = index.row() + grid_->fixedRows_;
        // The grid keeps the open editor and its cell. SetCell uses them to keep the editor in
        // step, and closeEditor uses them to report the cell.
        grid_->editor_ = editor;
        grid_->editCol_ = col;
        grid_->editRow_ = row;
        // textEdited fires only on typing. Each keystroke writes the cell with the grid's own
        // signals blocked, then reports EditTextChanged with grid coordinates.
        QObject::connect(editor, &QLineEdit::textEdited, grid_, [this, col, row](const QString& t) {
            grid_->blockSignals(true);
            grid_->SetCell(col, row, t);
            grid_->blockSignals(false);
            emit grid_->EditTextChanged(col, row, t);
        });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text());
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Clearing the cell makes SetCell stop syncing this editor, and makes a later close of it
        // report nothing.
        grid_->editCol_ = grid_->editRow_ = -1;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        TStringGrid::CellState state;
        state.selected = option.state & QStyle::State_Selected;
        // Focus is painted only for the current cell, and only while the grid holds the focus.
        state.focused = index == grid_->currentIndex() && grid_->hasFocus();
        const int col = index.column();
        const int row = index.row() + grid_->fixedRows_;
        state.fixed = grid_->IsFixed(col, row);
        p->save();
        grid_->PaintThrough(*p, col, row, option.rect, state);
        p->restore();
    }

  private:
    TStringGrid* grid_;
};

// Paints the horizontal header as grid row 0 through the same PaintThrough path as the cells, then
// draws the right and bottom grid lines.
class GridHeader final : public QHeaderView {
  public:
    explicit GridHeader(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

  protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        p->save();
        grid_->PaintThrough(*p, logicalIndex, 0, rect, {false, false, true});
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->restore();
    }

  private:
    TStringGrid* grid_;
};

TStringGrid::TStringGrid(const QString& name, int cols, int rows, int fixedCols, int fixedRows,
                         QWidget* parent)
    : QTableWidget(parent), fixedCols_(fixedCols), fixedRows_(std::min(fixedRows, 1)),
      background_(palette().color(QPalette::Base)), text_(palette().color(QPalette::Text)) {
    setObjectName(name);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    if (fixedRows_ == 1) {
        header_ = new GridHeader(this);
        setHorizontalHeader(header_);
        header_->setStretchLastSection(false);
    } else {
        horizontalHeader()->hide();
    }
    setColumnCount(cols);
    SetRowCount(rows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    SetDefaultRowHeight(20);
    // The application-wide focus signal drives the Entered and Exited signals; see OnFocusChanged.
    connect(qApp, &QApplication::focusChanged, this, &TStringGrid::OnFocusChanged);
}

void TStringGrid::SetRowCount(int rows) {
    // The row count includes the fixed row. With 5 rows and 1 fixed row, the model gets 4 rows.
    setRowCount(std::max(0, rows - fixedRows_));
    headings_.resize(columnCount());
    // If there was no current cell, the first row and first non-fixed column become current.
    if (currentRow() < 0 && rowCount() > 0 && columnCount() > fixedCols_)
        setCurrentCell(0, fixedCols_);
}

QString TStringGrid::Cell(int col, int row) const {
    // Grid row 0 is the header row, read from headings_. An unknown column gives an empty string.
    if (row < fixedRows_) return headings_.value(col);
    const QTableWidgetItem* it = item(row - fixedRows_, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount()) return;
    // Heading text lives in headings_ and not in header items; only the header's viewport is
    // repainted.
    if (row < fixedRows_) {
        if (headings_.size() < columnCount()) headings_.resize(columnCount());
        headings_[col] = text;
        if (header_) header_->viewport()->update();
        return;
    }
    const int r = row - fixedRows_;
    if (r < 0 || r >= rowCount()) return;
    QTableWidgetItem* it = item(r, col);
    if (!it) {
        it = new QTableWidgetItem(text);
        // Items in fixed columns are enabled only, so they cannot be selected or edited.
        if (col < fixedCols_) it->setFlags(Qt::ItemIsEnabled);
        setItem(r, col, it);
    } else {
        it->setText(text);
    }
    // The text check stops the editor's own keystroke writes from resetting its text.
    if (editor_ && editCol_ == col && editRow_ == row && editor_->text() != text)
        editor_->setText(text);
}

void TStringGrid::ClearCells() {
    for (int r = fixedRows_; r < RowCount(); ++r)
        for (int c = fixedCols_; c < ColCount(); ++c)
            if (!Cell(c, r).isEmpty()) SetCell(c, r, QString());
}

int TStringGrid::Col() const {
    return currentColumn();
}
int TStringGrid::Row() const {
    return currentRow() < 0 ? -1 : currentRow() + fixedRows_;
}

void TStringGrid::SetCurrentCell(int col, int row) {
    setCurrentCell(row - fixedRows_, col);
}

QRect TStringGrid::Selection() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // With no selection, the rect is the current cell alone, in grid coordinates; it is -1 when
    // there is no current cell.
    if (ranges.isEmpty()) return QRect(QPoint(Col(), Row()), QPoint(Col(), Row()));
    const QTableWidgetSelectionRange& s = ranges.first();
    return QRect(QPoint(s.leftColumn(), s.topRow() + fixedRows_),
                 QPoint(s.rightColumn(), s.bottomRow() + fixedRows_));
}

void TStringGrid::FitColumn(int col, int minWidth) {
    const QFontMetrics m(font());
    int width = minWidth;
    for (int r = 0; r < RowCount(); ++r)
        width = std::max(width, m.horizontalAdvance(Cell(col, r)) + 10);
    setColumnWidth(col, width);
}

void TStringGrid::FitToCells() {
    // Adds the frame on both sides, then all columns, the header and all model rows. No room is
    // kept for scroll bars.
    int width = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        width += columnWidth(c);
    int height = 2 * frameWidth() + (header_ ? header_->height() : 0);
    for (int r = 0; r < rowCount(); ++r)
        height += rowHeight(r);
    setFixedSize(width, height);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    // The minimum section size is lowered so that heights below the style's minimum still apply.
    verticalHeader()->setMinimumSectionSize(std::min(height, 12));
    verticalHeader()->setDefaultSectionSize(height);
    if (header_) header_->setFixedHeight(height);
}

void TStringGrid::SetEditable(bool editable) {
    editable_ = editable;
    // Clearing the triggers blocks the usual starts of editing; edit also refuses while editable_
    // is false.
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::SetColours(const QColor& background, const QColor& text) {
    background_ = background;
    text_ = text;
    viewport()->update();
    if (header_) header_->viewport()->update();
}

void TStringGrid::SetGreyed() {
    SetColours(palette().color(QPalette::Button),
               palette().color(QPalette::Disabled, QPalette::Text));
}

void TStringGrid::SetWhite() {
    SetColours(Qt::white, Qt::black);
}

void TStringGrid::PaintCell(QPainter& p, int col, int row, const QRect& rect,
                            const QColor& background, const QColor& text) const {
    p.fillRect(rect, background);
    p.setPen(text);
    p.setFont(font());
    // Text is inset 2 pixels on the left and 1 on the right, and centred vertically.
    p.drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, Cell(col, row));
}

// Fills back and text for a cell's state. It returns true when they differ from the plain Base
// background and black text: for fixed cells, selected cells, and any cell of a disabled grid.
bool TStringGrid::StateColours(bool fixed, bool selected, QColor& back, QColor& text) const {
    back = palette().color(QPalette::Base);
    text = Qt::black;
    if (fixed) {
        back = palette().color(QPalette::Button);
    } else if (!isEnabled()) {
        back = QColor(230, 230, 230);
    } else if (selected) {
        back = QColor(0, 100, 150);
        text = Qt::white;
    }
    if (!isEnabled()) text = QColor(164, 164, 164);
    return fixed || selected || !isEnabled();
}

void TStringGrid::PaintThrough(QPainter& p, int col, int row, const QRect& rect,
                               CellState state) const {
    // An installed drawCell_ handler replaces all the default painting, the header row included.
    if (drawCell_) {
        drawCell_(p, col, row, rect, state);
        return;
    }
    // Colours from SetColours apply only to cells that are neither fixed nor selected.
    if (state.fixed)
        PaintCell(p, col, row, rect, palette().color(QPalette::Button), Qt::black);
    else if (state.selected && isEnabled())
        PaintCell(p, col, row, rect, palette().color(QPalette::Highlight),
                  palette().color(QPalette::HighlightedText));
    else
        PaintCell(p, col, row, rect, background_, text_);
}

bool TStringGrid::MaySelect(int col, int row) {
    if (IsFixed(col, row)) return false;
    bool can = true;
    // The handler may veto the selection by setting `can` to false.
    if (selectCell_) selectCell_(col, row, can);
    return can;
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    if (!target.isValid() || target == currentIndex()) return target;
    // A vetoed keyboard move keeps the current cell.
    if (!MaySelect(target.column(), target.row() + fixedRows_)) return currentIndex();
    return target;
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Clicking the current cell skips the veto. A vetoed click still takes the focus but does not
    // move the selection.
    if (index.isValid() && index != currentIndex() &&
        !MaySelect(index.column(), index.row() + fixedRows_)) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableWidget::mousePressEvent(event);
    // CellClicked is sent after the base handler has moved the current cell, in grid coordinates.
    if (index.isValid()) emit CellClicked(index.column(), index.row() + fixedRows_);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    // DoubleClicked is sent after the base handler, which may already have opened an editor.
    emit DoubleClicked();
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Edits of fixed cells and of a grid that is not editable are refused. An invalid index goes
    // on to the base class.
    if (!editable_ || (index.isValid() && IsFixed(index.column(), index.row() + fixedRows_)))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // An editor closed twice (a focus change, then its queued Enter) reports once.
    const bool current = editor && editor == editor_.data();
    const int col = current ? editCol_ : -1;
    const int row = current ? editRow_ : -1;
    QTableWidget::closeEditor(editor, hint);
    if (col >= 0 && row >= 0)
        emit EditFinished(col, row, hint != QAbstractItemDelegate::RevertModelCache);
}

void TStringGrid::SetHeadingHint(int col, const QString& hint) {
    if (col < 0 || col >= columnCount()) return;
    // Only the tooltip of the header item is used; heading text comes from headings_ when the
    // header is painted.
    QTableWidgetItem* heading = horizontalHeaderItem(col);
    if (!heading) {
        heading = new QTableWidgetItem();
        setHorizontalHeaderItem(col, heading);
    }
    heading->setToolTip(hint);
}

bool TStringGrid::Owns(QWidget* w) const {
    // Counts the grid and any widget inside it, such as its viewport and cell editor.
    return w && (w == this || isAncestorOf(w));
}

void TStringGrid::OnFocusChanged(QWidget* old, QWidget* now) {
    // Focus moving to or from another window (a message box) is no exit.
    if (Owns(old) && !Owns(now) && now && now->window() == window()) emit Exited();
    // Entered is sent only when the focus arrives from another widget of the same window. A null
    // widget on either side sends neither signal.
    if (!Owns(old) && Owns(now) && old && old->window() == window()) emit Entered();
}
