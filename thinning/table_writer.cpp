// Zelvo: page 5's thinning years, table length and the writing of the
// projected stand into its grids.
#include "thinning/page_tables.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/projection.h"
#include "engine/table_settings.h"
#include "engine/thinning_solver.h"

#include <QLabel>
#include <cmath>
#include <cstring>

using namespace zelvo;

namespace {

// A plain linear search of the listed codes.
bool IsOneOf(int v, std::initializer_list<int> codes) {
    for (int c : codes)
        if (v == c) return true;
    return false;
}

// A missing thinning quantity has no meaning when a quantity of higher
// priority removes nothing; that cell says so instead of reporting an error.
bool NotApplicable(int kind, int v, int row) {
    // A keyed-in value is never called not applicable.
    if (EnteredFlags[v][row]) return false;
    // In the thinning and remaining grids only the listed variables can be not applicable; any
    // other missing value there falls through to an error or a blank in CellText.
    if (kind == TTablesPage::ThinningGrid && !IsOneOf(v, {vHD2, vHg2, vD2, vF2, vRS2, vD2D3}))
        return false;
    if (kind == TTablesPage::RemainingGrid && !IsOneOf(v, {vHD3, vHg3, vD3, vF3, vRS3}))
        return false;
    return HigherPriorityAmountIsZero(v, row);
}

// A thinning year in which the regime removes nothing reads like a year
// without a thinning: the sizes the solver tried stay out of sight.
bool NothingRemoved(int row) {
    // The year removes nothing when vN2, vG2 and vV2 all lie within 1e-9 of zero; e.g. 5e-10
    // counts as zero, 2e-9 does not.
    for (int v : {vN2, vG2, vV2})
        if (std::fabs(StandTable[v][row]) >= 1e-9) return false;
    return true;
}

} // namespace

bool TTablesPage::ThinningsOnly() const {
    // Item 1 of the show-years group lists thinning years only.
    return rgShowYears->ItemIndex() == 1;
}

void TTablesPage::EstablishThinList() {
    // A group with no item selected (-1) is treated as item 0.
    const int item = std::max(rgThinInterval->ItemIndex(), 0);
    // The list is built from the interval mode, both interval numbers, the typed ages and the
    // table's age span; the ages field is then rewritten from the list, so it shows the years
    // actually used.
    thinList_ = zelvo::BuildThinList(zelvo::IntervalMode(item), fixedInterval_, intervalDivisor_,
                                     edtThinYear->text().toStdString(), TableStartAge, TableEndAge);
    // Row ages are zeroed until WriteTables fills them for the new rows.
    std::fill(std::begin(rowAge_), std::end(rowAge_), 0);
    // ThinningAge tests the bits of ThinYears, so it must follow the new list.
    ThinYears = thinList_.years;
    edtThinYear->setText(QString::fromStdString(zelvo::ThinListText(thinList_)));
    edtThinYear->setCursorPosition(0);
}

void TTablesPage::SetTableLength() {
    int rows[MaxRows];
    // Each grid gets the number of shown rows plus one for the heading; e.g. 12 shown rows give 13
    // grid rows.
    tableRowCount_ = zelvo::ShownRows(thinList_, TableStartAge, TableEndAge, ThinningsOnly(), rows);
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining})
        g->SetRowCount(tableRowCount_ + 1);
    // Written at once so the new rows are filled.
    WriteTables();
}

void TTablesPage::ClearTables() {
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining})
        g->ClearCells();
}

void TTablesPage::SetColumnHeadings() {
    const std::pair<TStringGrid*, const zelvo::ColumnList*> grids[] = {
        {sgBeforeThin, &columns_.beforeThin},
        {sgThinning, &columns_.thinning},
        {sgRemaining, &columns_.remaining}};
    for (const auto& [grid, list] : grids) {
        grid->SetColCount(list->last + 1);
        for (int c = 0; c <= list->last; ++c) {
            const VarInfo& v = Vars[list->codes[c]];
            const bool english = EnglishActive();
            // Row 0 gets the symbol with a leading space and the hint the full label, both in the
            // active language.
            grid->SetCell(c, 0,
                          QLatin1Char(' ') +
                              QString::fromUtf8(english ? v.englishSymbol : v.danishSymbol));
            grid->SetHeadingHint(c, QString::fromUtf8(english ? v.englishLabel : v.danishLabel));
        }
    }
    MeasureColumns();
}

void TTablesPage::SetColumns(const zelvo::TableColumns& columns) {
    // Stored before the headings are rebuilt, since SetColumnHeadings reads columns_.
    columns_ = columns;
    SetColumnHeadings();
}

QString TTablesPage::CellText(GridKind kind, int col, int gridRow) {
    const int v = CodeAt(kind, col);
    const int r = TableRow(gridRow);
    // No text for the heading or an unshown row, a code outside the variables, or a disabled grid.
    if (r < 1 || v < 0 || v >= NumVars || !Grid(kind)->isEnabled()) return QString();
    const double x = StandTable[v][r];
    // marks starts at index 0 while table rows start at 1, hence r - 1.
    const bool thinYear = thinList_.marks[r - 1];
    // In a thinning year that removes nothing, the thinning grid shows only the vN2, vG2 and vV2
    // amounts and keyed-in values; other cells stay blank.
    if (kind == ThinningGrid && thinYear && NothingRemoved(r) && !EnteredFlags[v][r] &&
        !IsOneOf(v, {vN2, vG2, vV2}))
        return QString();
    if (zelvo::ShowableValue(v, x)) return Formatted(kind, col, gridRow, x, zelvo::Decimals(v));
    // A value that cannot be shown is always an error in the before-thinning grid.
    if (kind == BeforeGrid) return Tx(Txt::Error);
    if (thinYear && NotApplicable(kind, v, r)) return Tx(Txt::NotApplicable);
    // A thinning cell outside a thinning year stays blank; inside one it is an error.
    if (kind == ThinningGrid) return thinYear ? Tx(Txt::Error) : QString();
    // At or past the end age, the variables from vCurHD to vCurRS stay blank instead of showing an
    // error.
    if (rowAge_[gridRow] >= TableEndAge && v >= vCurHD && v <= vCurRS) return QString();
    return Tx(Txt::Error);
}

// A table written again after one keyed-in value holds mostly the numbers
// it held before; each cell keeps its last number and text.
QString TTablesPage::Formatted(int kind, int col, int gridRow, double x, int decimals) {
    // The cache is flattened by kind, column and grid row: each kind has ColumnList::Size columns
    // of MaxRows + 1 rows; e.g. kind 1, column 2, row 5 gives (Size + 2) * (MaxRows + 1) + 5.
    const std::size_t i =
        (std::size_t(kind) * ColumnList::Size + std::size_t(col)) * (MaxRows + 1) +
        std::size_t(gridRow);
    FormattedCell& cell = formatted_[i];
    // memcmp compares the double's bytes, so text is reused only for the same bit pattern; e.g.
    // 0.0 and -0.0 get their own text, and a NaN matches itself.
    if (cell.decimals != decimals || std::memcmp(&cell.value, &x, sizeof x) != 0) {
        cell = {x, decimals, FormatFixed(x, decimals)};
    }
    return cell.text;
}

bool TTablesPage::WriteGrid(GridKind kind, int count) {
    TStringGrid* grid = Grid(kind);
    const zelvo::ColumnList& columns = ColumnsOf(kind);
    int longest[zelvo::ColumnList::Size] = {};
    // Updates are off while filling so the grid repaints once at the end.
    grid->setUpdatesEnabled(false);
    for (int row = 1; row <= count; ++row) {
        for (int c = 0; c <= columns.last; ++c) {
            const QString text = CellText(kind, c, row);
            longest[c] = std::max(longest[c], int(text.size()));
            // Cells whose text is unchanged are not set again.
            if (grid->Cell(c, row) != text) grid->SetCell(c, row, text);
        }
    }
    bool widened = false;
    // WidenColumn is called before the ||, so every column that needs it is widened even after an
    // earlier one already set widened.
    for (int c = 0; c <= columns.last; ++c)
        if (longest[c] > naturalChars_[kind][c])
            widened = WidenColumn(kind, c, longest[c]) || widened;
    grid->setUpdatesEnabled(true);
    return widened;
}

void TTablesPage::WriteTables() {
    // Numbers follow the locale's separator: another one forgets them all.
    const QChar separator = FormatFixed(0.5, 1).at(1);
    if (separator != formattedSeparator_) {
        for (FormattedCell& cell : formatted_)
            cell = FormattedCell();
        formattedSeparator_ = separator;
    }
    // Values not keyed in are cleared before projecting; the error sign shows when ProjectTable
    // reports failure.
    ClearUnenteredValues();
    shError->setVisible(!ProjectTable());
    int rows[MaxRows];
    const bool only = ThinningsOnly();
    // In thinnings-only mode the grids are emptied first, so no text from an earlier layout stays
    // in cells this pass does not write.
    if (only) ClearTables();
    int count = zelvo::ShownRows(thinList_, TableStartAge, TableEndAge, only, rows);
    // The grids were sized in SetTableLength, so the count is capped at tableRowCount_ (never
    // below 0); e.g. 20 possible rows in grids of 15 data rows write 15.
    count = std::min(count, std::max(tableRowCount_, 0));
    shownRows_ = count;
    for (int i = 0; i < count; ++i) {
        rowOfGridRow_[i + 1] = rows[i];
        // Each row's age is vT of its table row rounded half to even; e.g. 34.5 gives 34 and 35.5
        // gives 36.
        rowAge_[i + 1] = int(zelvo::RoundHalfEven(StandTable[vT][rows[i]]));
    }
    bool widened = false;
    for (GridKind kind : {BeforeGrid, ThinningGrid, RemainingGrid})
        widened = WriteGrid(kind, count) || widened;
    if (widened) FitGridWidths();
    // Error marks and the error line are recomputed only while the before-thinning grid is
    // enabled.
    if (sgBeforeThin->isEnabled()) {
        const bool any = zelvo::ComputeErrorMarks(columns_, thinList_, only, marks_);
        lblErrorMsgs->setText(any ? Tx(Txt::TableErrorLine) : QString());
    }
    for (GridKind kind : {BeforeGrid, ThinningGrid, RemainingGrid})
        Grid(kind)->viewport()->update();
    // Rows and values may have moved, so the delete item is re-evaluated before tableWritten goes
    // out.
    UpdateDeleteEntry();
    emit tableWritten();
}

void TTablesPage::rgShowYearsClick() {
    // Clicks caused by refilling controls while loading rebuild nothing.
    if (loading_) return;
    EstablishThinList();
    SetTableLength();
}

// Showing the page rebuilds the list and the table length from the controls as they stand.
void TTablesPage::TabSheet5Show() {
    EstablishThinList();
    SetTableLength();
}

// ---- Thinning interval ----------------------------------------------------------

void TTablesPage::ConnectIntervals() {
    connect(rgThinInterval, &TRadioGroup::Click, this, &TTablesPage::rgThinIntervalClick);
    connect(rgShowYears, &TRadioGroup::Click, this, &TTablesPage::rgShowYearsClick);
    connect(udThinInterval1, &TUpDown::Click, this, &TTablesPage::ExamineThinInterval);
    connect(udThinInterval2, &TUpDown::Click, this, &TTablesPage::ExamineThinInterval);
    // Leaving a field and pressing Enter in it run the same handler.
    for (auto signal : {&TEdit::Exited, &TEdit::EnterPressed}) {
        connect(edtThinInterval1, signal, this, &TTablesPage::ExamineThinInterval);
        connect(edtThinInterval2, signal, this, &TTablesPage::ExamineThinInterval);
        connect(edtThinYear, signal, this, &TTablesPage::edtThinYearExit);
    }
}

// Keyed-in thinnings rest on the thinning years: while they exist the years
// stay as they are.
void TTablesPage::SetThinIntervalObjects() {
    const int item = rgThinInterval->ItemIndex();
    const bool free = !thinEntriesExist_;
    // The interval group is enabled or disabled only while the tables are open; otherwise its
    // state is left as it was.
    if (TablesOpen()) rgThinInterval->setEnabled(free);
    // Item 0 frees the fixed interval, item 1 the divisor and item 2 the typed ages, each only
    // while no thinning entries exist.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblThinInterval1, edtThinInterval1, udThinInterval1})
        w->setEnabled(free && item == 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblThinInterval2, edtThinInterval2, udThinInterval2})
        w->setEnabled(free && item == 1);
    edtThinYear->setEnabled(free && item == 2);
    // The ages label follows the mode alone, not the entries.
    lblThinYear->setEnabled(item == 2);
}

void TTablesPage::rgThinIntervalClick() {
    // Controls follow the mode even while loading; only the rebuild is skipped then.
    SetThinIntervalObjects();
    if (loading_) return;
    EstablishThinList();
    SetTableLength();
}

void TTablesPage::ExamineThinInterval() {
    TEdit* active = rgThinInterval->ItemIndex() == 0 ? edtThinInterval1 : edtThinInterval2;
    if (!CheckInteger(active->text()) || !CheckRange(RangeCode::ThinInterval, active->text())) {
        // Text that is not an integer or lies outside the interval range is rejected, and nothing
        // is rebuilt.
        active->Reject();
        return;
    }
    ReadInteger(edtThinInterval2->text(), &intervalDivisor_);
    ReadInteger(edtThinInterval1->text(), &fixedInterval_);
    EstablishThinList();
    SetTableLength();
}

void TTablesPage::edtThinYearExit() {
    EstablishThinList();
    SetTableLength();
}

// ---- Settings model -----------------------------------------------------------------

void TTablesPage::WriteSettings(TableSettings& s) const {
    ThinningYearSettings& t = s.thinningYears;
    t.showYears = rgShowYears->ItemIndex();
    t.intervalMode = rgThinInterval->ItemIndex();
    t.fixedInterval = fixedInterval_;
    t.intervalDivisor = intervalDivisor_;
    t.ages = edtThinYear->text().toStdString();
    s.columns = columns_;
}

void TTablesPage::TakeSettings(const TableSettings& s) {
    const ThinningYearSettings& t = s.thinningYears;
    // Set quietly so no click handler rebuilds the list halfway through taking the settings.
    rgShowYears->SetItemIndexQuietly(t.showYears);
    rgThinInterval->SetItemIndexQuietly(t.intervalMode);
    edtThinInterval1->setText(QString::number(t.fixedInterval));
    edtThinInterval2->setText(QString::number(t.intervalDivisor));
    fixedInterval_ = t.fixedInterval;
    intervalDivisor_ = t.intervalDivisor;
    edtThinYear->setText(QString::fromStdString(t.ages));
    edtThinYear->setCursorPosition(0);
    columns_ = s.columns;
    // Headings are rebuilt from the new columns; the thinning list is not rebuilt here.
    SetColumnHeadings();
}
