// Zelvo: page 5's keyed-in values: which cells take input, the check of a
// typed value, storing and deleting it, and the grids' other handlers.
#include "thinning/page_tables.h"

#include "controls/enabling.h"
#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/entry_rules.h"
#include "engine/model_state.h"
#include "thinning/keyed_values.h"

#include <QAction>

using namespace zelvo;

namespace {

// Looks up the variable's symbol in Vars, in English or in the other language depending on
// EnglishActive; code must be a valid index into Vars.
QString Symbol(int code) {
    return QString::fromUtf8(EnglishActive() ? Vars[code].englishSymbol : Vars[code].danishSymbol);
}

// Builds the refusal text from the typed value, the variable's symbol and its allowed interval
// from VarMin and VarMax, written as "[min; max]" and followed by three spaces.
QString RangeMessage(int code, double x) {
    return Tx(Txt::TableValueEntered) + FormatGeneral(x) + Tx(Txt::TableOutOfRange) + Symbol(code) +
           Tx(Txt::TableRangeIs) + QLatin1Char('[') + FormatGeneral(VarMin(code)) +
           QStringLiteral("; ") + FormatGeneral(VarMax(code)) + QStringLiteral("]   ");
}

// "With the value entered for G2, "6.5" + the tail.
QString WithValue(int code, double x, Txt tail) {
    return Tx(Txt::WithValueEnteredFor) + Symbol(code) + QStringLiteral(", \"") + FormatGeneral(x) +
           Tx(tail);
}

// Each warning flag set in the verdict opens its own message box, in the order shown, so one value
// can raise several boxes in a row; warnings never refuse the value.
void ShowWarnings(const EntryWarnings& w, int code, double x) {
    if (w.g1Overruled) ErrorMessage(Tx(Txt::G1RangeOverruled));
    if (w.v2) ErrorMessage(WithValue(code, x, Txt::ViolateV2));
    if (w.g2g1) ErrorMessage(WithValue(code, x, Txt::ViolateG2G1));
    if (w.g3) ErrorMessage(WithValue(code, x, Txt::ViolateG3));
    if (w.rs3) ErrorMessage(WithValue(code, x, Txt::ViolateRS3));
}

// Maps the page's grid kind onto the engine's grid enum; any kind other than BeforeGrid and
// ThinningGrid falls through to Remaining.
EntryGrid EngineGrid(int kind) {
    if (kind == TTablesPage::BeforeGrid) return EntryGrid::BeforeThinning;
    return kind == TTablesPage::ThinningGrid ? EntryGrid::Thinning : EntryGrid::Remaining;
}

} // namespace

// ---- Where input goes -------------------------------------------------------------

TStringGrid* TTablesPage::Grid(int kind) const {
    // Indexed directly by kind, so the array order must match the GridKind values: BeforeGrid,
    // ThinningGrid, RemainingGrid.
    TStringGrid* const grids[] = {sgBeforeThin, sgThinning, sgRemaining};
    return grids[kind];
}

// Same indexing as Grid, so the column lists stay paired with their grids.
const ColumnList& TTablesPage::ColumnsOf(int kind) const {
    const ColumnList* const lists[] = {&columns_.beforeThin, &columns_.thinning,
                                       &columns_.remaining};
    return *lists[kind];
}

int TTablesPage::CodeAt(int kind, int col) const {
    const ColumnList& list = ColumnsOf(kind);
    // A column outside 0..last gives vIter instead of a listed code; e.g. with last = 7, column 9
    // yields vIter.
    return col >= 0 && col <= list.last ? list.codes[col] : int(vIter);
}

int TTablesPage::TableRow(int gridRow) const {
    // Grid row 0 is the heading, so only rows 1..shownRows_ map through rowOfGridRow_; any other
    // row gives 0, which callers read as "no table row".
    if (gridRow < 1 || gridRow > shownRows_) return 0;
    return rowOfGridRow_[gridRow];
}

bool TTablesPage::ThinningAge(int gridRow) const {
    // Rows without a table row get age -1 and fail; otherwise the age must lie within ThinYears'
    // bit range with its bit set, e.g. a row aged 35 passes only when bit 35 is set.
    const int age = TableRow(gridRow) > 0 ? rowAge_[gridRow] : -1;
    return age >= 0 && age < int(ThinYears.size()) && ThinYears.test(std::size_t(age));
}

bool TTablesPage::OpenForInput(int kind, int code, int gridRow) const {
    // In the before-thinning grid only grid row 1 takes input, even in other thinning years.
    return IsAssignable(code) && ThinningAge(gridRow) && (kind != BeforeGrid || gridRow == 1);
}

// ---- Handlers -----------------------------------------------------------------------

// Each grid's events reach its own named handlers.
void TTablesPage::ConnectGrids() {
    using P = TTablesPage;
    // One set of member-function pointers per grid, so the loop below can wire all three grids the
    // same way.
    struct Handlers {
        void (P::*setEditText)(int, int, const QString&);
        void (P::*selectCell)(int, int, bool&);
        void (P::*exit)();
        void (P::*dblClick)();
    };
    const Handlers handlers[] = {{&P::sgBeforeThinSetEditText, &P::sgBeforeThinSelectCell,
                                  &P::sgBeforeThinExit, &P::sgBeforeThinDblClick},
                                 {&P::sgThinningSetEditText, &P::sgThinningSelectCell,
                                  &P::sgThinningExit, &P::sgThinningDblClick},
                                 {&P::sgRemainingSetEditText, &P::sgRemainingSelectCell,
                                  &P::sgRemainingExit, &P::sgRemainingDblClick}};
    // The kind values double as indices into handlers and into Grid.
    for (GridKind kind : {BeforeGrid, ThinningGrid, RemainingGrid}) {
        TStringGrid* g = Grid(kind);
        const Handlers& h = handlers[kind];
        connect(g, &TStringGrid::EditTextChanged, this, h.setEditText);
        // Select-cell arrives as a hook with a bool passed by reference; the handlers here leave
        // it untouched, so they never refuse a selection.
        g->SetSelectCellHook(
            [this, h](int col, int row, bool& can) { (this->*h.selectCell)(col, row, can); });
        connect(g, &TStringGrid::Exited, this, h.exit);
        connect(g, &TStringGrid::DoubleClicked, this, h.dblClick);
        // Entering a grid makes it the focus grid and starts a fresh edit session, so the first
        // refused keystroke there explains itself again.
        connect(g, &TStringGrid::Entered, this, [this, kind] {
            focusGrid_ = kind;
            editSessionOpen_ = false;
            UpdateDeleteEntry();
        });
        // The column and row passed with the signal are ignored; the pending edit recorded by
        // SetEditText carries them.
        connect(g, &TStringGrid::EditFinished, this,
                [this, kind](int, int, bool taken) { EditFinished(kind, taken); });
        // The delete item depends on which single cell is selected, so each selection change
        // re-evaluates it.
        connect(g, &QTableWidget::itemSelectionChanged, this, &TTablesPage::UpdateDeleteEntry);
        // Painting is handed to DrawTableCell with the grid kind and only the cell's selected
        // state.
        g->SetDrawCellHook([this, kind](QPainter& p, int col, int row, const QRect& rect,
                                        TStringGrid::CellState s) {
            DrawTableCell(kind, p, col, row, rect, s.selected);
        });
    }
    connect(miDelEntry, &QAction::triggered, this, &TTablesPage::miDelEntryClick);
    connect(miUpdate, &QAction::triggered, this, &TTablesPage::miUpdateClick);
}

void TTablesPage::sgBeforeThinSetEditText(int col, int row, const QString& text) {
    SetEditText(BeforeGrid, col, row, text);
}
void TTablesPage::sgThinningSetEditText(int col, int row, const QString& text) {
    SetEditText(ThinningGrid, col, row, text);
}
void TTablesPage::sgRemainingSetEditText(int col, int row, const QString& text) {
    SetEditText(RemainingGrid, col, row, text);
}
void TTablesPage::sgBeforeThinSelectCell(int, int, bool&) {
    SelectCell(BeforeGrid);
}
void TTablesPage::sgThinningSelectCell(int, int, bool&) {
    SelectCell(ThinningGrid);
}
void TTablesPage::sgRemainingSelectCell(int, int, bool&) {
    SelectCell(RemainingGrid);
}
void TTablesPage::sgBeforeThinExit() {
    GridExit(BeforeGrid);
}
void TTablesPage::sgThinningExit() {
    GridExit(ThinningGrid);
}
void TTablesPage::sgRemainingExit() {
    GridExit(RemainingGrid);
}
// All three grids and the label panel raise the same variablesRequested signal on a double click.
void TTablesPage::sgBeforeThinDblClick() {
    emit variablesRequested();
}
void TTablesPage::sgThinningDblClick() {
    emit variablesRequested();
}
void TTablesPage::sgRemainingDblClick() {
    emit variablesRequested();
}
void TTablesPage::pnlLabelsDblClick() {
    emit variablesRequested();
}
// These wrappers run the check of one grid's pending edit by name.
void TTablesPage::CheckBeforeThin() {
    CheckGrid(BeforeGrid);
}
void TTablesPage::CheckThinning() {
    CheckGrid(ThinningGrid);
}
void TTablesPage::CheckRemaining() {
    CheckGrid(RemainingGrid);
}

// Each keystroke: a cell that takes no input says why once, and shows its
// value again.
void TTablesPage::SetEditText(GridKind kind, int col, int row, const QString& text) {
    // The latest text is recorded first, even for a refused cell; CheckGrid later repeats the
    // tests before storing anything.
    pending_[kind] = {col, row, text};
    const int v = CodeAt(kind, col);
    const int r = TableRow(row);
    const bool blocked = EntryBlocked(v, r);
    // An open cell just marks the session open; the text waits in pending_ until a check takes it.
    if (OpenForInput(kind, v, row) && !blocked) {
        editSessionOpen_ = true;
        return;
    }
    // Only the first refused keystroke of a session shows a message and restores the cell, so
    // typing several keys into a locked cell gives one box, not one per key.
    if (!editSessionOpen_) {
        editSessionOpen_ = true;
        // The first reason that applies is named: a later year of the before-thinning grid, then a
        // computed variable, then a year without a thinning, and otherwise a rule of EntryBlocked.
        if (kind == BeforeGrid && row > 1 && IsAssignable(v))
            ErrorMessage(Tx(Txt::OnlyFirstYear));
        else if (!IsAssignable(v))
            ErrorMessage(Tx(Txt::ComputedVariable));
        else if (!ThinningAge(row))
            ErrorMessage(Tx(Txt::OnlyThinningYears));
        else
            ErrorMessage(Tx(Txt::VariableBlocked));
        // Writing the stored text back replaces the character just typed.
        RewriteCell(kind, col, row);
    }
    editSessionOpen_ = true;
}

void TTablesPage::SelectCell(GridKind kind) {
    // Moving to another cell checks the edit left behind, then begins a new session for the next
    // cell.
    CheckGrid(kind);
    editSessionOpen_ = false;
}

void TTablesPage::GridExit(GridKind kind) {
    CheckGrid(kind);
    // Leaving clears the focus grid only if it still names this grid, since another grid's Entered
    // may already have run.
    if (focusGrid_ == kind) focusGrid_ = -1;
    UpdateDeleteEntry();
}

// Enter takes the typed value; Escape drops it.
void TTablesPage::EditFinished(GridKind kind, bool taken) {
    // Enter checks the pending edit and may store it.
    if (taken) {
        CheckGrid(kind);
        return;
    }
    // Escape drops the pending edit and, if it named a column, redraws that cell from the stored
    // value.
    const PendingEdit e = pending_[kind];
    pending_[kind] = PendingEdit();
    if (e.col >= 0) RewriteCell(kind, e.col, e.row);
}

void TTablesPage::DiscardPendingEdits() {
    // Clears the pending edits of all three grids, so no later check can store them.
    for (PendingEdit& e : pending_)
        e = PendingEdit();
}

// ---- The check of a typed value ---------------------------------------------------

void TTablesPage::CheckGrid(GridKind kind) {
    // Taken first: a message box that moves the focus must not check twice.
    const PendingEdit e = pending_[kind];
    pending_[kind] = PendingEdit();
    TStringGrid* g = Grid(kind);
    // An edit with no column, outside the grid's current size, or in the heading row is dropped
    // without a message.
    if (e.col < 0 || e.col >= g->ColCount() || e.row < 1 || e.row >= g->RowCount()) return;
    const int v = CodeAt(kind, e.col);
    const int r = TableRow(e.row);
    // The tests of SetEditText run again at check time; entriesChanged is emitted only when
    // StoreEntry kept the value.
    if (OpenForInput(kind, v, e.row) && !EntryBlocked(v, r) && StoreEntry(kind, v, r, e.text))
        emit entriesChanged();
    // With auto-update the whole table is projected and rewritten; otherwise only this cell is
    // redrawn, showing the new value or, after a refusal, the old one.
    if (autoUpdate_)
        WriteTables();
    else
        RewriteCell(kind, e.col, e.row);
}

// True when the value was kept. A refused value changes nothing, an entry
// made before included.
bool TTablesPage::StoreEntry(GridKind kind, int v, int r, const QString& text) {
    // Blank text is no entry: nothing is stored and no message shown, so clearing a cell's text
    // does not remove an entry; that goes through DeleteEntry.
    if (text.trimmed().isEmpty()) return false;
    double x = 0;
    // Text that ReadKeyedValue cannot read gives one message and leaves the table untouched.
    if (!ReadKeyedValue(text, &x)) {
        ErrorMessage(Tx(Txt::InvalidNumber));
        return false;
    }
    // A rejection shows its own message and returns before anything is written; only a verdict
    // with no rejection reaches the warnings and the store.
    const EntryVerdict verdict = CheckTableEntry(EngineGrid(kind), v, r, x);
    switch (verdict.rejection) {
    case EntryRejection::OutOfRange:
        ErrorMessage(RangeMessage(v, x));
        return false;
    case EntryRejection::ThinningExceeds:
        ErrorMessage(WithValue(v, x, Txt::ThinningExceeds));
        return false;
    case EntryRejection::MoreToRemain:
        ErrorMessage(WithValue(v, x, Txt::RequireMoreToRemain));
        return false;
    case EntryRejection::None:
        break;
    }
    ShowWarnings(verdict.warnings, v, x);
    // Value and entered flag are set together; the flag is what DeleteEntryPossible and
    // DeleteEntry test.
    StandTable[v][r] = x;
    EnteredFlags[v][r] = true;
    return true;
}

void TTablesPage::RewriteCell(GridKind kind, int col, int gridRow) {
    // The text comes from CellText, so the cell shows what the stand table now holds, not what was
    // typed.
    Grid(kind)->SetCell(col, gridRow, CellText(kind, col, gridRow));
    Grid(kind)->viewport()->update();
}

// ---- Deleting an entry ------------------------------------------------------------

void TTablesPage::miDelEntryClick() {
    // The entry is removed and listeners told before the tables are rewritten, and the rewrite
    // happens only under auto-update.
    DeleteEntry();
    emit entriesChanged();
    if (autoUpdate_) WriteTables();
}

void TTablesPage::miUpdateClick() {
    WriteTables();
}

bool TTablesPage::DeleteEntryPossible() const {
    // Deleting needs a focus grid, a selection of exactly one cell, a shown table row, a code
    // below NumVars and a keyed-in value at that cell.
    if (focusGrid_ < 0) return false;
    const TStringGrid* g = Grid(focusGrid_);
    const QRect s = g->Selection();
    const int v = CodeAt(focusGrid_, g->Col());
    const int r = TableRow(g->Row());
    return s.width() == 1 && s.height() == 1 && r > 0 && v < NumVars && EnteredFlags[v][r];
}

// The window mirrors the item in its edit menu; it hears only of changes.
void TTablesPage::UpdateDeleteEntry() {
    // SetUsable runs on every call, but deleteEntryEnabled is emitted only when the answer differs
    // from the one kept in deletePossible_.
    const bool possible = DeleteEntryPossible();
    SetUsable(miDelEntry, possible);
    if (possible == deletePossible_) return;
    deletePossible_ = possible;
    emit deleteEntryEnabled(possible);
}

// Only the entered flag is cleared; the number stays in StandTable until the next WriteTables
// clears unentered values and projects again.
void TTablesPage::DeleteEntry() {
    if (focusGrid_ >= 0) {
        const TStringGrid* g = Grid(focusGrid_);
        const int v = CodeAt(focusGrid_, g->Col());
        const int r = TableRow(g->Row());
        if (r > 0 && v < NumVars) EnteredFlags[v][r] = false;
        // Repaints so the drawing reflects the cleared flag.
        g->viewport()->update();
    }
    UpdateDeleteEntry();
}
