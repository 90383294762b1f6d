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

bool TTablesPage::ThinningsOnly() const {
    return rgShowYears->ItemIndex() == 1;
}

void TTablesPage::EstablishThinList() {
    const int item = std::max(rgThinInterval->ItemIndex(), 0);
    thinList_ = zelvo::BuildThinList(zelvo::IntervalMode(item), fixedInterval_, intervalDivisor_,
                                     edtThinYear->text().toStdString(), TableStartAge, TableEndAge);
    std::fill(std::begin(rowAge_), std::end(rowAge_), 0);
    ThinYears = thinList_.years;
    edtThinYear->setText(QString::fromStdString(zelvo::ThinListText(thinList_)));
}

void TTablesPage::SetTableLength() {
    int rows[MaxRows];
    tableRowCount_ = zelvo::ShownRows(thinList_, TableStartAge, TableEndAge, ThinningsOnly(), rows);
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining})
        g->SetRowCount(tableRowCount_ + 1);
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
            grid->SetCell(c, 0,
                          QLatin1Char(' ') + QString::fromUtf8(EnglishActive() ? v.englishSymbol
                                                                               : v.danishSymbol));
        }
    }
}

void TTablesPage::SetColumns(const zelvo::TableColumns& columns) {
    columns_ = columns;
    SetColumnHeadings();
}

void TTablesPage::WriteGrid(TStringGrid* grid, const zelvo::ColumnList& columns, int kind,
                            const int* rows, int count) {
    const bool enabled = grid->isEnabled();
    const QString error = Tx(Txt::Error);
    const QString na = Tx(Txt::NotApplicable);
    grid->setUpdatesEnabled(false);
    for (int i = 0; i < count; ++i) {
        const int r = rows[i];
        const bool thinYear = thinList_.marks[r - 1];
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
            else if (rowAge_[i + 1] >= TableEndAge && v >= vCurHD && v <= vCurRS)
                text.clear();
            else
                text = error;
            if (grid->Cell(c, i + 1) != text) grid->SetCell(c, i + 1, text);
        }
    }
    grid->setUpdatesEnabled(true);
}

void TTablesPage::WriteTables() {
    ClearUnenteredValues();
    shError->setVisible(!ProjectTable());
    int rows[MaxRows];
    const bool only = ThinningsOnly();
    if (only) ClearTables();
    int count = zelvo::ShownRows(thinList_, TableStartAge, TableEndAge, only, rows);
    count = std::min(count, std::max(tableRowCount_, 0));
    for (int i = 0; i < count; ++i) {
        rowOfGridRow_[i + 1] = rows[i];
        rowAge_[i + 1] = int(zelvo::RoundHalfEven(StandTable[vT][rows[i]]));
    }
    WriteGrid(sgBeforeThin, columns_.beforeThin, BeforeGrid, rows, count);
    WriteGrid(sgThinning, columns_.thinning, ThinningGrid, rows, count);
    WriteGrid(sgRemaining, columns_.remaining, RemainingGrid, rows, count);
    if (sgBeforeThin->isEnabled()) {
        const bool any = zelvo::ComputeErrorMarks(columns_, thinList_, only, marks_);
        lblErrorMsgs->setText(any ? Tx(Txt::TableErrorLine) : QString());
    }
    emit tableWritten();
}

void TTablesPage::rgShowYearsClick() {
    if (loading_) return;
    EstablishThinList();
    SetTableLength();
}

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
    for (auto signal : {&TEdit::Exited, &TEdit::EnterPressed}) {
        connect(edtThinInterval1, signal, this, &TTablesPage::ExamineThinInterval);
        connect(edtThinInterval2, signal, this, &TTablesPage::ExamineThinInterval);
        connect(edtThinYear, signal, this, &TTablesPage::edtThinYearExit);
    }
}

void TTablesPage::SetThinIntervalObjects() {
    const int item = rgThinInterval->ItemIndex();
    const bool free = !thinEntriesExist_;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblThinInterval1, edtThinInterval1, udThinInterval1})
        w->setEnabled(free && item == 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblThinInterval2, edtThinInterval2, udThinInterval2})
        w->setEnabled(free && item == 1);
    edtThinYear->setEnabled(free && item == 2);
    lblThinYear->setEnabled(item == 2);
}

void TTablesPage::rgThinIntervalClick() {
    SetThinIntervalObjects();
    if (loading_) return;
    EstablishThinList();
    SetTableLength();
}

void TTablesPage::ExamineThinInterval() {
    TEdit* active = rgThinInterval->ItemIndex() == 0 ? edtThinInterval1 : edtThinInterval2;
    if (!CheckInteger(active->text()) || !CheckRange(RangeCode::ThinInterval, active->text())) {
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
    rgShowYears->SetItemIndexQuietly(t.showYears);
    rgThinInterval->SetItemIndexQuietly(t.intervalMode);
    edtThinInterval1->setText(QString::number(t.fixedInterval));
    edtThinInterval2->setText(QString::number(t.intervalDivisor));
    fixedInterval_ = t.fixedInterval;
    intervalDivisor_ = t.intervalDivisor;
    edtThinYear->setText(QString::fromStdString(t.ages));
    columns_ = s.columns;
    SetColumnHeadings();
}
