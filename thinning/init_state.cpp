// Zelvo: page 4's initial-state grid: the first table row, values typed
// there and kept as entries, the final step it opens, the blocked-variable
// warning while typing and the cell colours.
#include "thinning/page_thinning.h"

#include "controls/enabling.h"
#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/entry_rules.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"
#include "thinning/keyed_values.h"

#include <QAction>
#include <QPainter>

using namespace zelvo;

namespace {

// The grid shows these instead of a number; in either language.
bool IsErrorText(const QString& text) {
    // Both languages' texts are compared, so a cell filled before a language switch still counts
    // as holding no value.
    for (Txt t : {Txt::Error, Txt::NotApplicable})
        for (bool english : {true, false})
            if (text == TxIn(t, english)) return true;
    return false;
}

} // namespace

// Entering or typing unlocks the final step, selecting another cell or leaving reads the grid, and
// the current cell decides whether its entry can be deleted.
void TThinningPage::ConnectInitState() {
    TStringGrid* g = sgInitState;
    connect(g, &TStringGrid::Entered, this, &TThinningPage::sgInitStateEnter);
    connect(g, &TStringGrid::EditTextChanged, this, &TThinningPage::sgInitStateSetEditText);
    connect(g, &TStringGrid::Exited, this, &TThinningPage::sgInitStateExit);
    g->SetSelectCellHook(
        [this](int col, int row, bool& can) { sgInitStateSelectCell(col, row, can); });
    // Enter takes what was typed, Escape drops it.
    connect(g, &TStringGrid::EditFinished, this, [this](int, int, bool taken) {
        if (taken)
            ReadInitialState();
        else
            ShowInitialState();
    });
    connect(g, &QTableWidget::currentCellChanged, this, &TThinningPage::UpdateDeleteInitEntry);
    g->SetDrawCellHook(
        [this](QPainter& p, int col, int row, const QRect& rect, TStringGrid::CellState s) {
            sgInitStateDrawCell(p, col, row, rect, s.selected, s.fixed);
        });
    connect(miDelInitEntry, &QAction::triggered, this, &TThinningPage::miDelInitEntryClick);
}

// Row 0 holds vHD1 with the dominant height and vHg1 otherwise, rows 1 to 3 hold vD1, vN1 and vG1,
// and every other row vRS1.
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

// The definition changes row 0's variable, so the variables are set again and, when the grid is
// enabled, its values are redrawn.
void TThinningPage::SetHeightDefinition(bool dominant) {
    dominantHeight_ = dominant;
    SetInitStateVariables();
    if (sgInitState->isEnabled()) ShowInitialState();
}

void TThinningPage::WriteInitialState(const ErrorMarks& marks) {
    // Only column 1 of the marks, the first table row, is kept; drawing colours marked variables
    // red.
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
        // A value that cannot be shown becomes the error text and leaves that row's
        // initStateShown_ untouched.
        const double x = StandTable[v][1];
        if (!ShowableValue(v, x)) {
            sgInitState->SetCell(1, row, Tx(Txt::Error));
            continue;
        }
        const QString text = FormatFixed(x, Decimals(v));
        sgInitState->SetCell(1, row, text);
        // The shown value is parsed back from its formatted text, so later comparisons use the
        // rounded number the user sees: 12.345 shown with one decimal is kept as 12.3.
        ReadKeyedValue(text, &initStateShown_[row]);
    }
    sgInitState->viewport()->update();
}

bool TThinningPage::InitialStateEmpty() const {
    // Only row 0 is checked; a locked grid leaves it empty.
    return sgInitState->Cell(1, 0).isEmpty();
}

bool TThinningPage::Blocked(int code) const {
    return EntryBlocked(code, 1);
}

// Typed values that differ from those shown become entries of the first
// table row, unless the entries there already determine them. Only the
// first row out of its range speaks; a text that is no number stops it all.
void TThinningPage::ReadInitialState() {
    double value[5] = {};
    bool usable[5] = {};
    // Every usable cell is parsed before anything is stored, so one text that is no number stores
    // nothing at all.
    for (int row = 0; row < 5; ++row) {
        const QString text = sgInitState->Cell(1, row).trimmed();
        usable[row] = !text.isEmpty() && !IsErrorText(text);
        if (usable[row] && !ReadKeyedValue(text, &value[row])) {
            ErrorMessage(Tx(Txt::InvalidNumber));
            sgInitState->setFocus();
            return;
        }
    }
    bool inOrder = true;
    bool stored = false;
    for (int row = 0; row < 5; ++row) {
        double x = initStateShown_[row];
        if (usable[row]) {
            x = value[row];
            // Range codes follow InitialHeight in row order, so row 2 uses InitialHeight + 2. A
            // row that fails here or is empty clears inOrder before the later rows are checked.
            if (!CheckRangeA(RangeCode(int(RangeCode::InitialHeight) + row), FormatGeneral(x),
                             inOrder)) {
                inOrder = false;
                continue;
            }
        } else if (sgInitState->Cell(1, row).trimmed().isEmpty()) {
            inOrder = false;
            continue;
        }
        const int v = InitStateVariableOfRow(row);
        // Unchanged values and blocked variables become no entry: a shown 12.3 typed again as 12.3
        // stores nothing.
        if (x == initStateShown_[row] || Blocked(v)) continue;
        EnteredFlags[v][1] = true;
        StandTable[v][1] = x;
        initStateShown_[row] = x;
        stored = true;
    }
    if (stored) emit entriesChanged();
    // With auto update the recalculated tables refresh the grid; otherwise it is redrawn at once,
    // putting the stored values back over rejected or unchanged texts.
    if (autoUpdate_)
        emit tablesRequested();
    else
        ShowInitialState();
}

void TThinningPage::sgInitStateEnter() {
    // The final step is unlocked only while thinEntriesExist_ is false. Clearing editSessionOpen_
    // lets the first keystroke check for a blocked variable.
    if (!thinEntriesExist_) emit finalStepUnlocked();
    editSessionOpen_ = false;
    UpdateDeleteInitEntry();
}

void TThinningPage::sgInitStateSetEditText(int, int row, const QString&) {
    if (!thinEntriesExist_) emit finalStepUnlocked();
    const int v = InitStateVariableOfRow(row);
    // Only the first keystroke of an edit warns and puts the stored value back; the open session
    // keeps the warning from repeating until another cell is selected or the grid is entered
    // again.
    if (!editSessionOpen_ && Blocked(v)) {
        ErrorMessage(Tx(Txt::VariableBlocked));
        const double x = StandTable[v][1];
        sgInitState->SetCell(1, row,
                             ShowableValue(v, x) ? FormatFixed(x, Decimals(v)) : Tx(Txt::Error));
    }
    editSessionOpen_ = true;
}

void TThinningPage::sgInitStateSelectCell(int, int, bool&) {
    // The text of the cell being left is stored, and the next cell starts a new edit session.
    ReadInitialState();
    editSessionOpen_ = false;
}

void TThinningPage::sgInitStateExit() {
    ReadInitialState();
    UpdateDeleteInitEntry();
}

// ---- Deleting an entry --------------------------------------------------------

bool TThinningPage::DeleteInitEntryPossible() const {
    const int row = sgInitState->Row();
    // Deleting needs focus, a current row, a one-row selection and an entered value for that row's
    // variable.
    return sgInitState->hasFocus() && row >= 0 && sgInitState->Selection().height() == 1 &&
           EnteredFlags[InitStateVariableOfRow(row)][1];
}

// The window mirrors the item in its edit menu; it hears only of changes.
void TThinningPage::UpdateDeleteInitEntry() {
    const bool possible = DeleteInitEntryPossible();
    SetUsable(miDelInitEntry, possible);
    // The menu item is set every time, but the signal goes out only when the state changes.
    if (possible == deletePossible_) return;
    deletePossible_ = possible;
    emit deleteEntryEnabled(possible);
}

void TThinningPage::DeleteEntry() {
    const int row = sgInitState->Row();
    // Only the entered flag is cleared; StandTable keeps its value here.
    if (row >= 0) EnteredFlags[InitStateVariableOfRow(row)][1] = false;
    sgInitState->viewport()->update();
    SetUsable(miDelInitEntry, false);
    deletePossible_ = false;
    emit deleteEntryEnabled(false);
}

void TThinningPage::miDelInitEntryClick() {
    DeleteEntry();
    emit entriesChanged();
    if (autoUpdate_) emit tablesRequested();
}

void TThinningPage::sgInitStateDrawCell(QPainter& p, int col, int row, const QRect& rect,
                                        bool selected, bool fixed) {
    const int v = InitStateVariableOfRow(row);
    const bool entered = EnteredFlags[v][1];
    const bool marked = initStateMarked_[v];
    QColor back, text;
    // When StateColours supplies no colours, entered yellow wins over blocked green and marked red
    // for the background, and the text is red when marked, else green when entered.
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
