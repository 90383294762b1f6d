// Zelvo: how page 5's grids show the table: cell colours, the text margin
// of the font size, column widths that share the page's width, and three
// grids that always show the same years.
#include "thinning/page_tables.h"

#include "controls/input_checks.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/entry_rules.h"
#include "engine/model_state.h"
#include "engine/plausibility.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <cmath>

using namespace zelvo;

namespace {

// Background colours of cell states, then text colours, chosen in CellColours, InputBackground and
// DataTextColour.
const QColor DisabledBack(230, 230, 230);
const QColor DisabledText(164, 164, 164);
const QColor SelectedFocused(0, 100, 150);
const QColor SelectedUnfocused(150, 150, 170);
const QColor AgeHeading(0, 150, 150);
const QColor AgeCell(170, 220, 220);
const QColor Computed(200, 200, 250);
const QColor KeyedIn(250, 250, 150);
const QColor Blocked(190, 250, 190);
const QColor Marked(250, 190, 190);
const QColor G1Constraint(190, 190, 190);
const QColor ErrorText(220, 0, 0);
const QColor Implausible(64, 64, 250);
const QColor ConstraintOverruled(128, 0, 128);
const QColor KeyedInText(0, 128, 0);

// The variables whose values are compared with the species' data.
bool Judged(int kind, int v) {
    // The thinning grid is never judged; the other two check age, heights, diameter, stem number
    // and basal area of their own stand state.
    if (kind == TTablesPage::BeforeGrid)
        return v == vT || v == vHD1 || v == vHg1 || v == vD1 || v == vN1 || v == vG1;
    if (kind == TTablesPage::RemainingGrid)
        return v == vT || v == vHD3 || v == vHg3 || v == vD3 || v == vN3 || v == vG3;
    return false;
}

// The widest value a column usually shows: its admissible extreme.
QString SampleText(int v) {
    // A code outside 0..vIter, e.g. a negative one, gets a fixed three-digit sample; otherwise the
    // extreme with the larger magnitude wins, so lo -5 and hi 3 give -5 in the variable's
    // decimals.
    if (v < 0 || v >= vIter) return QStringLiteral("999");
    const double lo = VarMin(v), hi = VarMax(v);
    return FormatFixed(std::fabs(lo) > std::fabs(hi) ? lo : hi, Decimals(v));
}

bool HasFocusWithin(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

} // namespace

// ---- Cell painting ------------------------------------------------------------------

int TTablesPage::TextMargin() const {
    // Up to 8 points the margin is 2, from 9 to 11 it is 1, from 12 it is 0; e.g. 10 points give
    // 1.
    return fontSize_ <= 8 ? 2 : fontSize_ < 12 ? 1 : 0;
}

void TTablesPage::DrawTableCell(GridKind kind, QPainter& p, int col, int row, const QRect& rect,
                                bool selected) {
    const TStringGrid* g = Grid(kind);
    QColor back, text;
    CellColours(kind, CodeAt(kind, col), row, selected, back, text);
    // The background is filled even for an empty cell, so blank cells still show their state
    // colour.
    p.fillRect(rect, back);
    const QString s = g->Cell(col, row);
    if (s.isEmpty()) return;
    // Numbers stand right-aligned, so that their decimal separators line up.
    glyphs_.SetFont(g->font());
    const int m = TextMargin();
    const int width = glyphs_.Width(s);
    const int shown = width >= 0 ? width : QFontMetrics(g->font()).horizontalAdvance(s);
    // Headings start at the left margin; data end m + 3 pixels before the right edge, e.g. right
    // 59, m 1 and text 30 wide give x = 25.
    const int x = row == 0 ? rect.left() + m : rect.right() - (m + 3) - shown;
    const int baseline = rect.top() + m + glyphs_.Ascent();
    p.setPen(text);
    // Clipping is set only for text wider than the cell minus its margin and is switched off
    // afterwards, so it does not carry over to the next cell.
    const bool clip = shown > rect.width() - m;
    if (clip) p.setClipRect(rect);
    // A negative width from glyphs_ falls back to QFontMetrics for the position and to
    // QPainter::drawText for the drawing.
    if (width >= 0)
        glyphs_.Draw(p, x, baseline, s);
    else
        p.drawText(x, baseline, s);
    if (clip) p.setClipping(false);
}

void TTablesPage::CellColours(GridKind kind, int v, int row, bool selected, QColor& back,
                              QColor& text) const {
    const TStringGrid* g = Grid(kind);
    // Order of precedence: a disabled grid, then a selected data cell, then the heading row, then
    // the data; a selected heading is not highlighted because of the row > 0 test.
    if (!g->isEnabled()) {
        back = DisabledBack;
        text = DisabledText;
    } else if (selected && row > 0) {
        back = HasFocusWithin(g) ? SelectedFocused : SelectedUnfocused;
        text = Qt::white;
    } else if (row == 0) {
        back = v == vT ? AgeHeading : g->palette().color(QPalette::Button);
        text = v == vT ? QColor(Qt::white) : g->palette().color(QPalette::ButtonText);
    } else {
        back = v == vT                      ? AgeCell
               : OpenForInput(kind, v, row) ? InputBackground(kind, v, row)
                                            : Computed;
        text = DataTextColour(kind, v, row);
    }
}

QColor TTablesPage::InputBackground(GridKind kind, int v, int row) const {
    // The grid row is mapped to a table row; keyed-in wins over blocked, blocked over an error
    // mark, the mark over the G1 constraint, which the before-thinning grid never shows.
    const int r = TableRow(row);
    if (EnteredFlags[v][r]) return KeyedIn;
    if (EntryBlocked(v, r)) return Blocked;
    if (marks_.At(v, r)) return Marked;
    // The G1 constraint suppresses the year's scheduled thinning.
    if (kind != BeforeGrid && G1OutsideConstraint(r)) return G1Constraint;
    return Grid(kind)->palette().color(QPalette::Base);
}

QColor TTablesPage::DataTextColour(GridKind kind, int v, int row) const {
    const int r = TableRow(row);
    // Rows before table row 1 and codes outside 0..NumVars stay black. An error mark turns text
    // red before any plausibility test, and a judged value is compared against the height of its
    // own grid's stand state.
    if (r < 1 || v < 0 || v >= NumVars) return Qt::black;
    if (marks_.At(v, r)) return ErrorText;
    if (Judged(kind, v)) {
        const double x = StandTable[v][r];
        const double hd = StandTable[kind == BeforeGrid ? vHD1 : vHD3][r];
        if (OutsideReferenceEnvelope(CurSpecies, v, x, hd, rowAge_[row]) ||
            OutsideDataRange(v, CurSpecies, x))
            return Implausible;
    }
    // Assignable values at a thinning age whose G1 lies outside the constraint are shown as
    // overruled, except in the first row of the before-thinning grid.
    if (IsAssignable(v) && ThinningAge(row) && G1OutsideConstraint(r) &&
        !(kind == BeforeGrid && row == 1))
        return ConstraintOverruled;
    return EnteredFlags[v][r] ? KeyedInText : QColor(Qt::black);
}

bool TTablesPage::G1OutsideConstraint(int r) const {
    // An unusable G1 never counts as outside; the bounds themselves are inside, only values
    // strictly below ThinGMin or above ThinGMax count.
    if (r < 1) return false;
    const double g1 = StandTable[vG1][r];
    return IsUsable(g1) && (g1 < ThinGMin || g1 > ThinGMax);
}

// ---- Font size --------------------------------------------------------------------------

void TTablesPage::SetTableFontSize(int points) {
    fontSize_ = points;
    for (GridKind kind : {BeforeGrid, ThinningGrid, RemainingGrid}) {
        TStringGrid* g = Grid(kind);
        QFont f = g->font();
        f.setPointSize(points);
        g->setFont(f);
        // Row height follows the font, e.g. 10 points give 22 pixels; the column widths are then
        // measured again because metrics and margin changed.
        g->SetDefaultRowHeight(points + 12);
        g->viewport()->update();
    }
    MeasureColumns();
}

// ---- The same years in all three grids -------------------------------------------

void TTablesPage::ConnectScrolling() {
    for (GridKind kind : {BeforeGrid, ThinningGrid, RemainingGrid})
        connect(Grid(kind)->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, kind](int value) { SyncScroll(kind, value); });
    // A moved splitter handle changes the grids' widths, so the columns are stretched again and
    // the captions repositioned.
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        StretchColumns();
        SetCaptionPositions();
    });
}

void TTablesPage::SyncScroll(int from, int value) {
    // The flag stops the valueChanged signals raised by setValue below from re-entering and
    // echoing the move back; only grids at another position are set.
    if (syncingScroll_) return;
    syncingScroll_ = true;
    for (int kind = BeforeGrid; kind <= RemainingGrid; ++kind)
        if (kind != from && Grid(kind)->verticalScrollBar()->value() != value)
            Grid(kind)->verticalScrollBar()->setValue(value);
    syncingScroll_ = false;
}

// ---- Column widths ----------------------------------------------------------------------

// Each column as wide as its heading and its widest usual value need.
void TTablesPage::MeasureColumns() {
    const int m = TextMargin();
    for (int kind = BeforeGrid; kind <= RemainingGrid; ++kind) {
        const TStringGrid* g = Grid(kind);
        const QFontMetrics fm(g->font());
        const ColumnList& list = ColumnsOf(kind);
        for (int c = 0; c <= list.last; ++c) {
            const int v = list.codes[c];
            const QString sample = SampleText(v);
            // The width is the larger of heading plus m + 6 and sample plus m + 7; columns other
            // than age also fit the error and not-applicable texts.
            int w = std::max(fm.horizontalAdvance(g->Cell(c, 0)) + m + 6,
                             fm.horizontalAdvance(sample) + m + 7);
            if (v != vT)
                for (Txt t : {Txt::Error, Txt::NotApplicable})
                    w = std::max(w, fm.horizontalAdvance(Tx(t)) + m + 7);
            natural_[kind][c] = w;
            // naturalChars_ keeps the sample's character count, which WidenColumn later
            // overwrites.
            naturalChars_[kind][c] = int(sample.size());
        }
    }
    FitGridWidths();
}

// A value longer than the column's usual ones widens it.
bool TTablesPage::WidenColumn(int kind, int col, int characters) {
    const QFontMetrics fm(Grid(kind)->font());
    // A run of zeros of the given length stands for the value; the character count is always
    // stored, but the width only grows and true means it did.
    const int w = fm.horizontalAdvance(QString(characters, QLatin1Char('0'))) + TextMargin() + 7;
    naturalChars_[kind][col] = characters;
    if (w <= natural_[kind][col]) return false;
    natural_[kind][col] = w;
    return true;
}

int TTablesPage::NaturalWidth(int kind) const {
    int sum = 0;
    for (int c = 0; c <= ColumnsOf(kind).last; ++c)
        sum += natural_[kind][c];
    return sum;
}

int TTablesPage::ChromeWidth(int kind) const {
    const TStringGrid* g = Grid(kind);
    // Only the remaining grid adds the vertical scroll bar's extent to its two frame widths.
    const int bar = kind == RemainingGrid ? g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return 2 * g->frameWidth() + bar;
}

// The page's width goes to the grids in proportion to what their columns
// need.
void TTablesPage::FitGridWidths() {
    int want[3], total = 0;
    for (int kind = BeforeGrid; kind <= RemainingGrid; ++kind)
        total += want[kind] = NaturalWidth(kind) + ChromeWidth(kind);
    const int available = splitter->width() - 2 * splitter->handleWidth();
    // Too little room (under 60 pixels) or no wanted width leaves the splitter as it is.
    if (available < 60 || total <= 0) return;
    QList<int> sizes;
    int given = 0;
    for (int kind = BeforeGrid; kind < RemainingGrid; ++kind) {
        // The first two grids get rounded proportional shares and the last takes the remainder, so
        // the sizes add up exactly; e.g. 600 available and wants 300, 200, 400 give 200, 133, 267.
        sizes << int(std::lround(double(available) * want[kind] / total));
        given += sizes.back();
    }
    sizes << available - given;
    splitter->setSizes(sizes);
    StretchColumns();
}

// Columns widen with their grid, to twice what they need at most; a grid too
// narrow for its columns scrolls sideways, and then all three show the bar so
// that their rows stay level.
void TTablesPage::StretchColumns() {
    bool scrolls = false;
    for (int kind = BeforeGrid; kind <= RemainingGrid; ++kind) {
        TStringGrid* g = Grid(kind);
        const int room = g->width() - ChromeWidth(kind);
        const int need = NaturalWidth(kind);
        if (need <= 0) continue;
        // The factor is room over need kept within 1 to 2; e.g. room 450 and need 300 give 1.5, so
        // an 80-pixel column becomes 120. Below need the factor is 1 and the grid scrolls.
        const double factor = std::clamp(double(room) / need, 1.0, 2.0);
        const int last = ColumnsOf(kind).last;
        int used = 0;
        for (int c = 0; c < last; ++c) {
            const int w = int(natural_[kind][c] * factor);
            g->SetColWidth(c, w);
            used += w;
        }
        const int lastWidth = int(natural_[kind][last] * factor);
        // Below factor 2 the last column takes whatever room the others leave, filling the grid;
        // at factor 2 it keeps twice its natural width.
        g->SetColWidth(last, factor < 2.0 ? std::max(lastWidth, room - used) : lastWidth);
        scrolls = scrolls || need > room;
    }
    // All three grids get the same horizontal bar policy, so one grid that scrolls gives each a
    // bar.
    for (int kind = BeforeGrid; kind <= RemainingGrid; ++kind)
        Grid(kind)->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
}

void TTablesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The splitter's width follows the page's, so the grid shares are fitted again.
    FitGridWidths();
}

void TTablesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fitting again on show uses the width the splitter has once the page is displayed.
    FitGridWidths();
}
