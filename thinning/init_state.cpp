// Zelvo: page 4's initial-state grid: the first table row, the final step it
// opens, the blocked-variable warning while typing and the cell colours.
#include "thinning/page_thinning.h"

#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"

#include <QPainter>

using namespace zelvo;

int TThinningPage::InitStateVariableOfRow(int row) const {
    switch (row) {
    case 0:
        return dominantHeight_ ? vHD1 : vHg1;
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

void TThinningPage::SetHeightDefinition(bool dominant) {
    dominantHeight_ = dominant;
    SetInitStateVariables();
    if (sgInitState->isEnabled()) ShowInitialState();
}

void TThinningPage::WriteInitialState(const ErrorMarks& marks) {
    for (int v = 0; v < NumVars; ++v)
        initStateMarked_[v] = marks.At(v, 1);
    ShowInitialState();
}

// While the grid is locked its values are empty.
void TThinningPage::ShowInitialState() {
    for (int row = 0; row < 5; ++row) {
        if (!sgInitState->isEnabled()) {
            sgInitState->SetCell(1, row, QString());
            continue;
        }
        const int v = InitStateVariableOfRow(row);
        const double x = StandTable[v][1];
        if (!ShowableValue(v, x)) {
            sgInitState->SetCell(1, row, Tx(Txt::Error));
            continue;
        }
        const QString text = FormatFixed(x, Decimals(v));
        sgInitState->SetCell(1, row, text);
        ReadFloat(text, &initStateShown_[row]);
    }
}

bool TThinningPage::InitialStateEmpty() const {
    return sgInitState->Cell(1, 0).isEmpty();
}

// The blocking rule of the keyed-in values (an entry that the entries of
// its row leave no room for) comes with the table editing; until then no
// variable is blocked.
bool TThinningPage::Blocked(int) const {
    return false;
}

void TThinningPage::sgInitStateEnter() {
    if (!thinEntriesExist_) emit finalStepUnlocked();
    editSessionOpen_ = false;
}

void TThinningPage::sgInitStateSetEditText(int, int row, const QString&) {
    if (!thinEntriesExist_) emit finalStepUnlocked();
    const int v = InitStateVariableOfRow(row);
    if (!editSessionOpen_ && Blocked(v)) {
        ErrorMessage(Tx(Txt::VariableBlocked));
        sgInitState->SetCell(1, row, FormatFixed(StandTable[v][1], Decimals(v)));
    }
    editSessionOpen_ = true;
}

void TThinningPage::sgInitStateDrawCell(QPainter& p, int col, int row, const QRect& rect,
                                        bool selected, bool fixed) {
    const int v = InitStateVariableOfRow(row);
    const bool entered = EnteredFlags[v][1];
    const bool marked = initStateMarked_[v];
    QColor back, text;
    if (!sgInitState->StateColours(fixed, selected, back, text)) {
        if (entered)
            back = QColor(250, 250, 150);
        else if (Blocked(v))
            back = QColor(190, 250, 190);
        else if (marked)
            back = QColor(250, 190, 190);
        if (marked)
            text = QColor(220, 0, 0);
        else if (entered)
            text = QColor(0, 128, 0);
    }
    sgInitState->PaintCell(p, col, row, rect, back, text);
}
