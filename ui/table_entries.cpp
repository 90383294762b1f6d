// Zelvo: the window's side of the keyed-in values: their counts, the inputs
// they lock, clearing and deleting them, and automatic or manual updating.
#include "ui/main_window.h"

#include "controls/enabling.h"
#include "controls/messages.h"
#include "controls/texts.h"
#include "engine/entry_rules.h"
#include "engine/projection.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"

#include <QAction>

// Both entry pages report edits to the same handler. The thinning page's request for tables goes
// straight to the tables page's WriteTables, without passing through the window.
void TForm1::ConnectEntries() {
    connect(TabSheet4, &TThinningPage::entriesChanged, this, &TForm1::OnEntriesChanged);
    connect(TabSheet5, &TTablesPage::entriesChanged, this, &TForm1::OnEntriesChanged);
    connect(TabSheet4, &TThinningPage::tablesRequested, TabSheet5, &TTablesPage::WriteTables);
    // The edit menu's item mirrors the pop-up item of the page shown.
    connect(TabSheet4, &TThinningPage::deleteEntryEnabled, this, [this](bool on) {
        if (CurrentPage() == Page::Thinning) SetUsable(miDeleteEntry, on);
    });
    connect(TabSheet5, &TTablesPage::deleteEntryEnabled, this, [this](bool on) {
        if (CurrentPage() == Page::Tables) SetUsable(miDeleteEntry, on);
    });
    connect(miClearTable, &QAction::triggered, this, &TForm1::miClearTableClick);
    connect(miDeleteEntry, &QAction::triggered, this, &TForm1::miDeleteEntryClick);
    connect(miUpdatem, &QAction::triggered, this, &TForm1::miUpdatemClick);
    connect(miAutoUpdate, &QAction::toggled, this, &TForm1::miAutoUpdateClick);
}

// Both counts come from zelvo::CountEntries and are kept in the window. Clear table is usable only
// on the tables page, and only when at least one value of either kind exists.
void TForm1::RefreshEntryState() {
    const zelvo::EntryCounts n = zelvo::CountEntries();
    otherEntryCount_ = n.other;
    thinEntryCount_ = n.thin;
    SetEntriesExist(n.other > 0, n.thin > 0);
    SetUsable(miClearTable, CurrentPage() == Page::Tables && (n.other > 0 || n.thin > 0));
}

void TForm1::OnEntriesChanged() {
    RefreshEntryState();
    SetTableChanged();
}

// Pages 3 and 4 are told whether any keyed-in value exists and whether any thinning value exists.
void TForm1::SetInitialUserTableView() {
    const bool any = otherEntriesExist_ || thinEntriesExist_;
    TabSheet3->SetEntryLocks(any, thinEntriesExist_);
    TabSheet4->SetEntryLocks(any, thinEntriesExist_);
}

void TForm1::SetUserTableView() {
    SetInitialUserTableView();
    TabSheet5->SetThinEntriesExist(thinEntriesExist_);
}

// The question is asked only when values existed, and answering no leaves everything as it was.
// Pending edits on the tables page are dropped before the counts are refreshed. The tables are
// rewritten only when something was actually cleared.
void TForm1::miClearTableClick() {
    const bool existed = otherEntriesExist_ || thinEntriesExist_;
    if (existed && !YesNoQuestion(Tx(Txt::ClearThinningQuestion), Tx(Txt::ClearThinningTitle)))
        return;
    zelvo::ClearEnteredFlags();
    TabSheet5->DiscardPendingEdits();
    RefreshEntryState();
    SetUsable(miDeleteEntry, false);
    TabSheet5->SetDeleteEntryEnabled(false);
    TabSheet4->SetDeleteInitEntryEnabled(false);
    SetTableChanged();
    if (existed) TabSheet5->WriteTables();
}

// The work goes to the page that is shown; on any other page nothing happens.
void TForm1::miDeleteEntryClick() {
    if (CurrentPage() == Page::Thinning)
        TabSheet4->miDelInitEntryClick();
    else if (CurrentPage() == Page::Tables)
        TabSheet5->miDelEntryClick();
}

void TForm1::miUpdatemClick() {
    TabSheet5->WriteTables();
}

// The check mark has changed already (a click, or the status file).
void TForm1::miAutoUpdateClick() {
    const bool automatic = miAutoUpdate->isChecked();
    TabSheet4->SetAutoUpdate(automatic);
    TabSheet5->SetAutoUpdate(automatic);
    SetUpdateItems();
}

// Manual updating is offered only on the tables page, with automatic updating off and the tables
// open. The menu item and the page's button always get the same state.
void TForm1::SetUpdateItems() {
    const bool manual =
        CurrentPage() == Page::Tables && !miAutoUpdate->isChecked() && TabSheet5->TablesOpen();
    SetUsable(miUpdatem, manual);
    TabSheet5->SetUpdateEnabled(manual);
}
