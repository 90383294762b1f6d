// Zelvo: the step-by-step workflow of the main window: which steps are open,
// which step label asks for input, the menu items of the table pages, and the
// new table.
#include "ui/main_window.h"

#include "controls/enabling.h"
#include "controls/messages.h"
#include "controls/small_controls.h"
#include "controls/texts.h"
#include "engine/table_settings.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/pages_text.h"

#include <QAction>
#include <QTabWidget>

#include <qcustomplot.h>

// Steps 1..5 are on page 3, 6..10 on page 4.
void TForm1::SetStepLook(int step, bool blue) {
    // A blue step takes the next look, any other step the done look. For example, step 7 goes to
    // page 4 because it is above 5.
    const StepLook look = blue ? StepLook::Next : StepLook::Done;
    if (step <= 5)
        TabSheet3->SetStepLook(step, look);
    else
        TabSheet4->SetStepLook(step, look);
}

void TForm1::DisablePage3() {
    // Marking a step pending makes its next EnableStep show it as the blue next step.
    for (int step = 1; step <= 5; ++step)
        stepPending_[step] = true;
    TabSheet3->DisableSteps();
}

void TForm1::DisablePage4() {
    for (int step = 6; step <= 10; ++step)
        stepPending_[step] = true;
    TabSheet4->DisableSteps();
    // Page 4 counts as closed, and the growth-parameter objects are updated to match.
    page4Open_ = false;
    UpdateShowA0paramObjects();
}

void TForm1::DisablePage5() {
    TabSheet5->DisableSteps();
}

void TForm1::DisablePage6() {
    TabSheet6->SetChartsEnabled(false);
    if (GraphForm) GraphForm->SetChartEnabled(false);
}

void TForm1::DisablePage7() {
    TabSheet7->SetDescriptionEnabled(false);
}

void TForm1::DisableAll() {
    DisablePage3();
    DisablePage4();
    DisablePage5();
    DisablePage6();
    DisablePage7();
    // Every page is closed, the final step is off, and the listed items are disabled; the
    // remembered-file item is not among them. The large graph window is hidden.
    finalStepOpen_ = false;
    for (QAction* a : {miNew, miSave, miSaveAs, miExport, miClearTable, miDeleteEntry, miCopyTables,
                       miCopySelection, miIncFontm, miDecFontm, miVariableSelection,
                       miListOfVariables, miLargeGraph, miUpdatem})
        a->setEnabled(false);
    TabSheet5->SetUpdateEnabled(false);
    if (GraphForm) GraphForm->hide();
}

void TForm1::EnableStep1() {
    // Step 1 is blue only while it is still pending.
    SetStepLook(1, stepPending_[1]);
    TabSheet3->EnableStep(1);
}

void TForm1::EnableStep(int step) {
    if (step == 1) {
        EnableStep1();
        return;
    }
    // Steps outside 1 to 10 are ignored.
    if (step < 2 || step > 10) return;
    // The age range stays locked while keyed-in values rest on it.
    if (step == 8 && (otherEntriesExist_ || thinEntriesExist_)) return;
    // A pending step becomes the blue next step and its predecessor turns to done, while a step
    // already opened just looks done. For a first EnableStep(3), step 3 turns blue, step 2 done,
    // and step 2 stops being pending. A locked step 8 returns before step 7 is touched.
    if (stepPending_[step]) {
        SetStepLook(step, true);
        SetStepLook(step - 1, false);
    } else {
        SetStepLook(step, false);
    }
    stepPending_[step - 1] = false;
    if (step <= 5)
        TabSheet3->EnableStep(step);
    else
        TabSheet4->EnableStep(step);
    // New becomes usable once step 2 opens.
    if (step == 2) SetUsable(miNew, true);
    if (step == 6) {
        page4Open_ = true;
        UpdateShowA0paramObjects();
    }
    // Step 10 shows the initial state as soon as its grid opens.
    if (step == 10 && TabSheet4->InitialStateEmpty()) TabSheet5->WriteTables();
}

void TForm1::EnableStep7b() {
    TabSheet4->EnableStep7b();
}

void TForm1::EnableStepFinal() {
    // Step 10 stops being pending and looks done. The tables, charts and description open, and
    // saving becomes possible only from here on.
    stepPending_[10] = false;
    SetStepLook(10, false);
    TabSheet5->OpenTables();
    TabSheet6->SetChartsEnabled(true);
    if (GraphForm) {
        GraphForm->SetChartEnabled(true);
        SetUsable(miLargeGraph, true);
    }
    TabSheet7->SetDescriptionEnabled(true);
    SetUsable({miSave, miSaveAs, miExport}, true);
    finalStepOpen_ = true;
    SetMenuForPage4();
}

void TForm1::EnableAll() {
    // The steps open in order. Step 8 is skipped while keyed-in values exist, which is why
    // TakeOpenedSettings clears them before this call.
    for (int step = 1; step <= 10; ++step)
        EnableStep(step);
    EnableStepFinal();
    // The steps reopen what keyed-in values lock.
    SetUserTableView();
}

void TForm1::ShowStep4() {
    TabSheet3->ShowSiteSource();
}

void TForm1::SetMenuForPage4() {
    // The delete item is usable when the shown page allows deleting: the tables page for table
    // values, the thinning page for initial values. Each page's own delete item gets its part.
    const Page page = CurrentPage();
    SetFontItems();
    const bool tables = page == Page::Tables;
    const bool deleteTable = tables && TabSheet5->DeleteEntryPossible();
    const bool deleteInit = page == Page::Thinning && TabSheet4->DeleteInitEntryPossible();
    SetUsable(miDeleteEntry, deleteTable || deleteInit);
    TabSheet5->SetDeleteEntryEnabled(deleteTable);
    TabSheet4->SetDeleteInitEntryEnabled(deleteInit);
    SetUsable(miClearTable, tables && (otherEntriesExist_ || thinEntriesExist_));
    SetUsable({miCopyTables, miCopySelection, miVariableSelection, miListOfVariables}, tables);
    SetUpdateItems();
    if (tables) {
        TabSheet5->SetCaptionPositions();
        TabSheet5->SetThinIntervalObjects();
    }
}

void TForm1::miNewClick() {
    // Unsaved changes are settled first. Dropping the snapshot makes any later table count as
    // changed. The interface is reset under the loading flag. The current file becomes the
    // remembered one, so it can be reopened from the menu.
    if (!MayDiscardTable(Tx(Txt::ClearAllTitle))) return;
    savedSettings_.reset();
    GoToPage(Page::SpeciesSite);
    SetLoading(true);
    noTableYet_ = true;
    ResetUserInterface();
    SetLoading(false);
    descriptionEdited_ = false;
    TabSheet7->InitialiseDescriptionWindow();
    DisableAll();
    EnableStep1();
    if (!currentFileName_.isEmpty()) {
        rememberedFileName_ = currentFileName_;
        DefineOpenExistingCaption(rememberedFileName_);
        SetUsable(miOpenExisting, true);
        miOpenExisting->setVisible(true);
        currentFileName_.clear();
    }
    SetFormCaption();
    TabSheet5->ShowNoTable();
}
