// Zelvo: a string grid with cells, fixed rows and columns, owner drawing,
// a select-cell veto and an edit event per keystroke.
#pragma once

#include <QPointer>
#include <QRect>
#include <QTableWidget>
#include <functional>

class QLineEdit;
class GridHeader;

// Cells are addressed (column, row) with the fixed rows and columns counted,
// as the window's handlers think of them. A fixed first row is shown as a
// frozen heading that does not scroll away.
class TStringGrid : public QTableWidget {
    Q_OBJECT
  public:
    // A typed key edits the current cell; it never jumps to a cell whose
    // text starts with it, as a list would.
    void keyboardSearch(const QString&) override {}
    struct CellState {
        bool selected = false;
        bool focused = false;
        bool fixed = false;
    };
    // Paints one cell completely; without a hook the grid paints itself.
    using DrawCellHook = std::function<void(QPainter&, int col, int row, const QRect&, CellState)>;
    // Runs before the current cell moves; setting canSelect false keeps it.
    using SelectCellHook = std::function<void(int col, int row, bool& canSelect)>;

    TStringGrid(const QString& name, int cols, int rows, int fixedCols, int fixedRows,
                QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount() + fixedRows_; }
    void SetColCount(int cols) { setColumnCount(cols); }
    void SetRowCount(int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    void ClearCells(); // every non-fixed cell

    int Col() const; // current cell
    int Row() const;
    void SetCurrentCell(int col, int row);
    // Selected block in grid coordinates (left, top, right, bottom).
    QRect Selection() const;
    bool Editing() const { return !editor_.isNull(); }

    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    // Widens a column to its widest text (never below `minWidth`).
    void FitColumn(int col, int minWidth);
    // Sizes a grid without scroll bars to show all its cells.
    void FitToCells();
    void SetDefaultRowHeight(int height);
    void SetEditable(bool editable);
    void SetColours(const QColor& background, const QColor& text);
    // A grid of a locked step: button face with grey text; of an open step:
    // white with black text.
    void SetGreyed();
    void SetWhite();
    QColor BackgroundColour() const { return background_; }
    QColor TextColour() const { return text_; }

    // A hint shown over a column's heading.
    void SetHeadingHint(int col, const QString& hint);

    void SetDrawCellHook(DrawCellHook hook) { drawCell_ = std::move(hook); }
    void SetSelectCellHook(SelectCellHook hook) { selectCell_ = std::move(hook); }

    // The look of a cell without a hook, for hooks that only change colours.
    void PaintCell(QPainter& p, int col, int row, const QRect& rect, const QColor& background,
                   const QColor& text) const;
    // Colours shared by the grids whose hooks mark cells: fixed cells, a
    // disabled grid and the selected cell. Returns false for any other cell,
    // whose colours (here the ordinary ones) its hook may change.
    bool StateColours(bool fixed, bool selected, QColor& back, QColor& text) const;

  signals:
    void EditTextChanged(int col, int row, const QString& text); // each keystroke
    // The in-place editor closed: taken (Enter, a move) or abandoned (Escape).
    void EditFinished(int col, int row, bool taken);
    void Entered(); // focus came in
    void Exited();  // focus left the grid
    void CellClicked(int col, int row);
    void DoubleClicked();

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    friend class GridDelegate;
    friend class GridHeader;
    bool MaySelect(int col, int row);
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool Owns(QWidget* w) const;
    void PaintThrough(QPainter& p, int col, int row, const QRect& rect, CellState state) const;

    int fixedCols_;
    int fixedRows_;
    QStringList headings_;
    GridHeader* header_ = nullptr;
    QPointer<QLineEdit> editor_;
    int editCol_ = -1, editRow_ = -1;
    bool editable_ = true;
    QColor background_;
    QColor text_;
    DrawCellHook drawCell_;
    SelectCellHook selectCell_;
};
