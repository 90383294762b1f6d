// Zelvo: page 5's tables as the grids show them, for the export and the
// clipboard.
#include "thinning/page_tables.h"

#include "controls/string_grid.h"

#include <QApplication>

namespace {

// Collects the heading in row 0 and then rows firstRow to lastRow inclusive, tagged with the
// variable code; when firstRow exceeds lastRow only the heading is taken, e.g. rows 1 to 3 give
// the heading plus three cells.
ShownColumn ColumnTexts(const TStringGrid* grid, int col, int code, int firstRow, int lastRow) {
    ShownColumn column;
    column.code = code;
    column.cells << grid->Cell(col, 0);
    for (int row = firstRow; row <= lastRow; ++row)
        column.cells << grid->Cell(col, row);
    return column;
}

// True when the focused widget is the grid itself or one of its children, such as an open cell
// editor; false when no widget has the focus.
bool HasFocus(const TStringGrid* grid) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus));
}

} // namespace

// Walks the grids in the order before thinning, thinning, remaining, so the columns of all three
// follow one another; columns beyond ColumnList::Size are skipped, and rows 1 to tableRowCount_
// follow each heading.
ShownTable TTablesPage::ShownTableTexts() const {
    const std::pair<const TStringGrid*, const zelvo::ColumnList*> grids[] = {
        {sgBeforeThin, &columns_.beforeThin},
        {sgThinning, &columns_.thinning},
        {sgRemaining, &columns_.remaining}};
    ShownTable table;
    for (const auto& [grid, list] : grids)
        for (int c = 0; c < grid->ColCount() && c < zelvo::ColumnList::Size; ++c)
            table << ColumnTexts(grid, c, list->codes[c], 1, tableRowCount_);
    return table;
}

// Only the first grid holding the focus counts, and block is cleared only then; with no focused
// grid it returns false and block keeps its contents.
bool TTablesPage::FocusedSelection(ShownTable& block) const {
    const std::pair<const TStringGrid*, const zelvo::ColumnList*> grids[] = {
        {sgBeforeThin, &columns_.beforeThin},
        {sgThinning, &columns_.thinning},
        {sgRemaining, &columns_.remaining}};
    for (const auto& [grid, list] : grids) {
        if (!HasFocus(grid)) continue;
        const QRect s = grid->Selection();
        block.clear();
        // The selection is clipped to column 0 and up and to data rows from 1, since ColumnTexts
        // already adds the heading row itself.
        for (int c = std::max(s.left(), 0); c <= s.right() && c < zelvo::ColumnList::Size; ++c)
            block << ColumnTexts(grid, c, list->codes[c], std::max(s.top(), 1), s.bottom());
        return true;
    }
    return false;
}
