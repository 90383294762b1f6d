// Zelvo: the list of thinning years, the table length and the writing of the
// projected stand into the grids.
#include "thinning/table_writer.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/projection.h"
#include "engine/thinning_solver.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"

#include <QLabel>

using namespace zelvo;

namespace {

enum GridKind { BeforeGrid, ThinningGrid, RemainingGrid };

bool IsOneOf(int v, std::initializer_list<int> codes) {
    for (int c : codes)
        if (v == c) return true;
    return false;
}

// A missing thinning quantity has no meaning when a quantity of higher
// priority removes nothing; that cell says so instead of reporting an error.
bool NotApplicable(int kind, int v, int row) {
    if (EnteredFlags[v][row]) return false;
    if (kind == ThinningGrid && !IsOneOf(v, {vHD2, vHg2, vD2, vF2, vRS2, vD2D3})) return false;
    if (kind == RemainingGrid && !IsOneOf(v, {vHD3, vHg3, vD3, vF3, vRS3})) return false;
    return HigherPriorityAmountIsZero(v, row);
}

} // namespace

TTableWriter::TTableWriter(TThinningPage& page4, TTablesPage& page5, Hooks hooks, QObject* parent)
    : QObject(parent), page4_(page4), page5_(page5), hooks_(std::move(hooks)) {}

void TTableWriter::ResetData() {
    FixedInterval = 5;
    IntervalDivisor = 10;
    ThinList = zelvo::ThinList();
    std::fill(std::begin(RowAge), std::end(RowAge), 0);
    ThinYears.reset();
}

bool TTableWriter::ThinningsOnly() const {
    return page5_.rgShowYears->ItemIndex() == 1;
}

void TTableWriter::EstablishThinList() {
    const int item = std::max(page5_.rgThinInterval->ItemIndex(), 0);
    ThinList =
        zelvo::BuildThinList(zelvo::IntervalMode(item), FixedInterval, IntervalDivisor,
                             page5_.edtThinYear->text().toStdString(), TableStartAge, TableEndAge);
    std::fill(std::begin(RowAge), std::end(RowAge), 0);
    ThinYears = ThinList.years;
    page5_.edtThinYear->setText(QString::fromStdString(zelvo::ThinListText(ThinList)));
}

void TTableWriter::SetTableLength() {
    int rows[MaxRows];
    TableRowCount = zelvo::ShownRows(ThinList, TableStartAge, TableEndAge, ThinningsOnly(), rows);
    for (TStringGrid* g : {page5_.sgBeforeThin, page5_.sgThinning, page5_.sgRemaining})
        g->SetRowCount(TableRowCount + 1);
    WriteTables();
}

void TTableWriter::ClearTables() {
    for (TStringGrid* g : {page5_.sgBeforeThin, page5_.sgThinning, page5_.sgRemaining})
        g->ClearCells();
}

void TTableWriter::SetColumnHeadings() {
    const std::pair<TStringGrid*, const zelvo::ColumnList*> grids[] = {
        {page5_.sgBeforeThin, &Columns.beforeThin},
        {page5_.sgThinning, &Columns.thinning},
        {page5_.sgRemaining, &Columns.remaining}};
    for (const auto& [grid, list] : grids) {
        grid->SetColCount(list->last + 1);
        for (int c = 0; c <= list->last; ++c) {
            const VarInfo& v = Vars[list->codes[c]];
            grid->SetCell(c, 0,
                          QLatin1Char(' ') + QString::fromUtf8(EnglishActive() ? v.englishSymbol
                                                                               : v.danishSymbol));
        }
    }
}

int TTableWriter::CodeOfColumn(const TStringGrid* grid, int col) const {
    const zelvo::ColumnList* list = grid == page5_.sgBeforeThin ? &Columns.beforeThin
                                    : grid == page5_.sgThinning ? &Columns.thinning
                                                                : &Columns.remaining;
    return col >= 0 && col <= list->last ? list->codes[col] : int(vIter);
}

void TTableWriter::WriteGrid(TStringGrid* grid, const zelvo::ColumnList& columns, int kind,
                             const int* rows, int count) {
    const bool enabled = grid->isEnabled();
    const QString error = Tx(Txt::Error);
    const QString na = Tx(Txt::NotApplicable);
    grid->setUpdatesEnabled(false);
    for (int i = 0; i < count; ++i) {
        const int r = rows[i];
        const bool thinYear = ThinList.marks[r - 1];
        for (int c = 0; c <= columns.last; ++c) {
            const int v = columns.codes[c];
            const double x = StandTable[v][r];
            QString text;
            if (enabled && zelvo::ShowableValue(v, x))
                text = FormatFixed(x, zelvo::Decimals(v));
            else if (!enabled)
                text.clear();
            else if (kind == BeforeGrid)
                text = error;
            else if (thinYear && kind != BeforeGrid && NotApplicable(kind, v, r))
                text = na;
            else if (kind == ThinningGrid)
                text = thinYear ? error : QString();
            else if (RowAge[i + 1] >= TableEndAge && v >= vCurHD && v <= vCurRS)
                text.clear();
            else
                text = error;
            if (grid->Cell(c, i + 1) != text) grid->SetCell(c, i + 1, text);
        }
    }
    grid->setUpdatesEnabled(true);
}

void TTableWriter::WriteTables() {
    ClearUnenteredValues();
    ProjectionOk = ProjectTable();
    page5_.shError->setVisible(!ProjectionOk);
    int rows[MaxRows];
    const bool only = ThinningsOnly();
    if (only) ClearTables();
    int count = zelvo::ShownRows(ThinList, TableStartAge, TableEndAge, only, rows);
    count = std::min(count, std::max(TableRowCount, 0));
    for (int i = 0; i < count; ++i) {
        RowOfGridRow[i + 1] = rows[i];
        RowAge[i + 1] = int(zelvo::RoundHalfEven(StandTable[vT][rows[i]]));
    }
    WriteGrid(page5_.sgBeforeThin, Columns.beforeThin, BeforeGrid, rows, count);
    WriteGrid(page5_.sgThinning, Columns.thinning, ThinningGrid, rows, count);
    WriteGrid(page5_.sgRemaining, Columns.remaining, RemainingGrid, rows, count);
    if (page5_.sgBeforeThin->isEnabled()) {
        const bool any = zelvo::ComputeErrorMarks(Columns, ThinList, only, Marks);
        page5_.lblErrorMsgs->setText(any ? Tx(Txt::TableErrorLine) : QString());
    }
    WriteInitialState();
    if (hooks_.tableWritten) hooks_.tableWritten();
}

int TTableWriter::InitStateVariableOfRow(int row) const {
    switch (row) {
    case 0:
        return hooks_.dominantHeight && !hooks_.dominantHeight() ? vHg1 : vHD1;
    case 1:
        return vD1;
    case 2:
        return vN1;
    case 3:
        return vG1;
    default:
        return vRS1;
    }
}

void TTableWriter::WriteInitialState() {
    TStringGrid* grid = page4_.sgInitState;
    for (int row = 0; row < 5; ++row) {
        if (!grid->isEnabled()) {
            grid->SetCell(1, row, QString());
            continue;
        }
        const int v = InitStateVariableOfRow(row);
        const double x = StandTable[v][1];
        if (!zelvo::ShowableValue(v, x)) {
            grid->SetCell(1, row, Tx(Txt::Error));
            continue;
        }
        const QString text = FormatFixed(x, zelvo::Decimals(v));
        grid->SetCell(1, row, text);
        ReadFloat(text, &InitStateShown[row]);
    }
}

void TTableWriter::rgShowYearsClick() {
    if (hooks_.loading && hooks_.loading()) return;
    EstablishThinList();
    SetTableLength();
}

void TTableWriter::TabSheet5Show() {
    EstablishThinList();
    SetTableLength();
}
