// Zelvo: page 4's age range and constraints grid, and the connections of its
// fields and grids.
#include "thinning/page_thinning.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"

#include <QPainter>

using namespace zelvo;

namespace {

// An empty minimum cell stores -10000 and an empty maximum cell 10000; the order checks in
// ReadConstraints compare these like any other number.
constexpr double NoMinimum = -10000;
constexpr double NoMaximum = 10000;

// One cell into one bound; false when the text is not a number.
bool ReadBound(const TStringGrid* grid, int col, int row, double absent, double& bound) {
    // Surrounding spaces are ignored. An empty cell is no error and gives the absent bound, while
    // any other text is left to ReadFloat.
    const QString text = grid->Cell(col, row).trimmed();
    if (text.isEmpty()) {
        bound = absent;
        return true;
    }
    return ReadFloat(text, &bound);
}

} // namespace

// Entering an age field or the grid unlocks a workflow step, and leaving an age field or pressing
// Enter in it checks and takes its value. The initial-state grid is wired last.
void TThinningPage::ConnectAgesAndGrids() {
    connect(edtStartAge, &TEdit::Entered, this, &TThinningPage::edtStartAgeEnter);
    connect(edtEndAge, &TEdit::Entered, this, &TThinningPage::edtEndAgeEnter);
    for (auto signal : {&TEdit::Exited, &TEdit::EnterPressed}) {
        connect(edtStartAge, signal, this, &TThinningPage::edtStartAgeExit);
        connect(edtEndAge, signal, this, &TThinningPage::edtEndAgeExit);
    }
    TStringGrid* g = sgConstraints;
    connect(g, &TStringGrid::Entered, this, &TThinningPage::sgConstraintsEnter);
    connect(g, &TStringGrid::EditTextChanged, this, &TThinningPage::sgConstraintsSetEditText);
    // Leaving the grid reads it with tracking, so a changed bound marks the table changed.
    connect(g, &TStringGrid::Exited, this, [this] { ReadConstraints(true); });
    g->SetSelectCellHook(
        [this](int col, int row, bool& can) { sgConstraintsSelectCell(col, row, can); });
    g->SetDrawCellHook(
        [this](QPainter& p, int col, int row, const QRect& rect, TStringGrid::CellState s) {
            sgConstraintsDrawCell(p, col, row, rect, s.selected, s.fixed);
        });
    ConnectInitState();
}

// The age range and the constraints open the next step of the workflow.
void TThinningPage::edtStartAgeEnter() {
    emit stepUnlocked(9);
}
void TThinningPage::edtEndAgeEnter() {
    emit stepUnlocked(9);
}
void TThinningPage::sgConstraintsEnter() {
    emit stepUnlocked(10);
}
void TThinningPage::sgConstraintsSetEditText(int, int, const QString&) {
    emit stepUnlocked(10);
}

void TThinningPage::ReadConstraints(bool track) {
    const TStringGrid* g = sgConstraints;
    // The old values are kept so that only a bound that really changed emits tableChanged.
    const double before[] = {ThinGMin, ThinVMin, ThinVMax, ThinPctMin, ThinPctMax,
                             RS3Min,   RS3Max,   G3Min,    G3Max};
    bool changed = false;
    // Rows 1 to 3 give the first five bounds; row 1 has only a minimum. The chain stops at the
    // first cell that is no number, leaving the later bounds as they were.
    bool ok = ReadBound(g, 1, 1, NoMinimum, ThinGMin) && ReadBound(g, 1, 2, NoMinimum, ThinVMin) &&
              ReadBound(g, 2, 2, NoMaximum, ThinVMax) &&
              ReadBound(g, 1, 3, NoMinimum, ThinPctMin) &&
              ReadBound(g, 2, 3, NoMaximum, ThinPctMax);
    changed = ThinGMin != before[0] || ThinVMin != before[1] || ThinVMax != before[2] ||
              ThinPctMin != before[3] || ThinPctMax != before[4];
    // Row 4 holds either the G3 bounds, when the preset is 1 and the measure is 1, or the RS3
    // bounds for any other chosen preset; the other pair gets no bound. With no preset chosen
    // (index -1) both pairs get none.
    const int approach = rgPreset->ItemIndex();
    const bool bySpacing = approach == 1 && rgMeasure->ItemIndex() == 1;
    if (ok && approach >= 0) {
        double& lo = bySpacing ? G3Min : RS3Min;
        double& hi = bySpacing ? G3Max : RS3Max;
        (bySpacing ? RS3Min : G3Min) = NoMinimum;
        (bySpacing ? RS3Max : G3Max) = NoMaximum;
        ok = ReadBound(g, 1, 4, NoMinimum, lo) && ReadBound(g, 2, 4, NoMaximum, hi);
        // Only the pair just read is compared: indexes 7 and 8 of before hold G3, 5 and 6 hold
        // RS3.
        changed = changed || lo != before[bySpacing ? 7 : 5] || hi != before[bySpacing ? 8 : 6];
    } else if (ok) {
        RS3Min = G3Min = NoMinimum;
        RS3Max = G3Max = NoMaximum;
    }
    // The bounds read before a failing cell are already stored, so the table is marked changed
    // even when an invalid number follows.
    if (track && changed) emit tableChanged();
    if (!ok) {
        ErrorMessage(Tx(Txt::InvalidNumber));
        sgConstraints->setFocus();
    }
    // This check runs even after an invalid number, on whatever is stored. ThinGMax is not read
    // from the grid here. G3 may have equal bounds; every other pair needs its minimum below its
    // maximum. Two empty cells give -10000 and 10000 and pass.
    if (ThinGMin >= ThinGMax || ThinVMin >= ThinVMax || ThinPctMin >= ThinPctMax ||
        RS3Min >= RS3Max || G3Min > G3Max) {
        ErrorMessage(Tx(Txt::MaxNotLargerThanMin));
        sgConstraints->setFocus();
    }
}

// The table is marked changed only if row 4 held something. The read afterwards sets both row-4
// pairs to no bound.
void TThinningPage::ResetConstraint4() {
    TStringGrid* g = sgConstraints;
    if (!g->Cell(1, 4).isEmpty() || !g->Cell(2, 4).isEmpty()) emit tableChanged();
    g->SetCell(1, 4, QString());
    g->SetCell(2, 4, QString());
    ReadConstraints(true);
}

// Moving to another cell first stores the grid. Only columns 1 and 2 can be selected, and column 2
// of row 1 never.
void TThinningPage::sgConstraintsSelectCell(int col, int row, bool& canSelect) {
    ReadConstraints(true);
    canSelect = (col == 1 || col == 2) && !(col == 2 && row == 1);
}

void TThinningPage::sgConstraintsDrawCell(QPainter& p, int col, int row, const QRect& rect,
                                          bool selected, bool fixed) {
    const TStringGrid* g = sgConstraints;
    const bool naCell = col == 2 && row == 1;
    QColor back, text;
    // When StateColours supplies no colours, column 2 of row 1 is drawn grey with yellow text;
    // every other cell keeps the colours StateColours left.
    if (!g->StateColours(fixed, selected, back, text) && naCell) {
        back = QColor(128, 128, 128);
        text = QColor(255, 255, 0);
    }
    g->PaintCell(p, col, row, rect, back, text);
}

void TThinningPage::edtStartAgeExit() {
    TEdit* e = edtStartAge;
    int age = 0;
    // A text that is no integer or lies outside the start-age range is rejected and nothing is
    // stored.
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::TableStartAge, e->text())) {
        e->Reject();
        return;
    }
    TableStartAge = age;
    // The year marks count from the start age, so they follow it.
    emit ageRangeChanged();
    // Only an accepted start age sets this flag.
    startAgeByUser_ = true;
    SetInitStateLabel(TableStartAge);
}

void TThinningPage::edtEndAgeExit() {
    TEdit* e = edtEndAge;
    int age = 0;
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::TableEndAge, e->text())) {
        e->Reject();
        return;
    }
    TableEndAge = age;
    emit ageRangeChanged();
    // The label follows the start age even when only the end age changed.
    SetInitStateLabel(TableStartAge);
}
