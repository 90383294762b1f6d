// Zelvo: the step-by-step workflow of the main window: which controls are
// usable, which step label asks for input, and the new table.
#include "ui/main_window.h"

#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/pages_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <qcustomplot.h>

namespace {

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* w : widgets)
        w->setVisible(visible);
}

void Grey(TStringGrid* grid) {
    grid->SetColours(grid->palette().color(QPalette::Button),
                     grid->palette().color(QPalette::Disabled, QPalette::Text));
}

void White(TStringGrid* grid) {
    grid->SetColours(Qt::white, Qt::black);
}

} // namespace

// The labels of one step: steps 1..5 on page 3, 6..10 on page 4 (step 7 has
// the two parts 7a and 7b).
void TForm1::SetStepLabels(int step, bool blue) {
    const StepLook look = blue ? StepLook::Next : StepLook::Done;
    TSitePage* p3 = TabSheet3;
    TThinningPage* p4 = TabSheet4;
    QLabel* single[11] = {nullptr,       p3->lblStep21, p3->lblStep22, p3->lblStep23,
                          p3->lblStep24, p3->lblStep25, p4->lblStep31, nullptr,
                          p4->lblStep34, p4->lblStep35, p4->lblStep36};
    if (step == 7) {
        for (QLabel* l : {p4->lblStep32, p4->lblStep32a, p4->lblStep33, p4->lblStep33a})
            SetStepLook(l, look);
    } else if (step >= 1 && step <= 10) {
        SetStepLook(single[step], look);
    }
}

void TForm1::DisablePage3() {
    TSitePage* p = TabSheet3;
    for (int step = 1; step <= 5; ++step)
        stepPending_[step] = true;
    SetEnabled({p->rgSpecies,    p->rgSiteQuality,  p->rgHeight,       p->rgVolume,
                p->sgInventory,  p->sgSoil,         p->lblInventory,   p->lblSoil,
                p->gbSiteIndex,  p->lblStandHeight, p->edtStandHeight, p->lblSiteClass,
                p->edtSiteClass, p->lblYieldClass,  p->edtYieldClass,  p->lblStandAge,
                p->edtStandAge,  p->gbGcorrection,  p->lblGcorrection, p->edtGcorrection,
                p->sbtnHelpP3},
               false);
    for (QLabel* l : {p->lblStep21, p->lblStep22, p->lblStep23, p->lblStep24, p->lblStep25})
        SetStepLook(l, StepLook::Disabled);
    Grey(p->sgInventory);
    Grey(p->sgSoil);
    SetVisible({p->gbSiteIndex, p->sgSoil, p->lblSoil, p->lblStandHeight, p->edtStandHeight,
                p->lblSiteClass, p->edtSiteClass, p->lblYieldClass, p->edtYieldClass,
                p->lblStandAge, p->edtStandAge, p->gbA0parameter},
               false);
    SetVisible({p->sgInventory, p->lblInventory}, true);
}

void TForm1::DisablePage4() {
    TThinningPage* p = TabSheet4;
    for (int step = 6; step <= 10; ++step)
        stepPending_[step] = true;
    SetEnabled({p->rgPreset, p->gbTargetG, p->rgTargetG, p->lblTargetG, p->edtTargetG, p->lblGunit,
                p->gbThinning, p->gbAgeRange, p->lblConstraints, p->sgConstraints, p->lblInitState,
                p->sgInitState, p->sbtnHelpP4},
               false);
    for (QLabel* l : {p->lblStep31, p->lblStep32, p->lblStep32a, p->lblStep33, p->lblStep33a,
                      p->lblStep34, p->lblStep35, p->lblStep36})
        SetStepLook(l, StepLook::Disabled);
    Grey(p->sgConstraints);
    Grey(p->sgInitState);
}

void TForm1::EnablePage5Controls(bool enabled) {
    TTablesPage* p = TabSheet5;
    SetEnabled({p->lblBeforeThin, p->lblThinning, p->lblRemaining, p->sgBeforeThin, p->sgThinning,
                p->sgRemaining, p->rgShowYears, p->rgThinInterval, p->lblThinInterval1,
                p->edtThinInterval1, p->udThinInterval1, p->lblThinInterval2, p->edtThinInterval2,
                p->udThinInterval2, p->lblThinYear, p->edtThinYear, p->sbtnHelpP5},
               enabled);
}

void TForm1::DisablePage5() {
    EnablePage5Controls(false);
    TabSheet5->shError->hide();
}

void TForm1::DisablePage6() {
    TabSheet6->SetChartsEnabled(false);
    if (GraphForm) {
        const QColor face = GraphForm->palette().color(QPalette::Button);
        SetChartColours(GraphForm->Chart7, face, face);
        GraphForm->Chart7->setEnabled(false);
    }
}

void TForm1::DisablePage7() {
    TDescriptionPage* p = TabSheet7;
    SetEnabled({p->lblDescription, p->reDescription, p->sbtnHelpP7}, false);
    QPalette pal = p->reDescription->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    p->reDescription->setPalette(pal);
}

void TForm1::DisableAll() {
    DisablePage3();
    DisablePage4();
    DisablePage5();
    DisablePage6();
    DisablePage7();
    finalStepOpen_ = false;
    for (QAction* a : {miNew, miSave, miSaveAs, miExport, miClearTable, miDeleteEntry, miCopyTables,
                       miCopySelection, miIncFontm, miDecFontm, miVariableSelection,
                       miListOfVariables, miLargeGraph, miUpdatem})
        a->setEnabled(false);
    TabSheet5->miUpdate->setEnabled(false);
    if (GraphForm) GraphForm->hide();
}

void TForm1::EnableStep1() {
    SetStepLabels(1, stepPending_[1]);
    SetEnabled({TabSheet3->lblStep21, TabSheet3->rgSpecies, TabSheet3->sbtnHelpP3}, true);
}

void TForm1::EnableStep(int step) {
    if (step == 1) {
        EnableStep1();
        return;
    }
    if (step < 2 || step > 10) return;
    // The age range stays locked while keyed-in values rest on it.
    if (step == 8 && (OtherEntriesExist || ThinEntriesExist)) return;
    if (stepPending_[step]) {
        SetStepLabels(step, true);
        SetStepLabels(step - 1, false);
    } else {
        SetStepLabels(step, false);
    }
    stepPending_[step - 1] = false;
    TSitePage* p3 = TabSheet3;
    TThinningPage* p4 = TabSheet4;
    switch (step) {
    case 2:
        SetEnabled({p3->lblStep22, p3->rgSiteQuality}, true);
        miNew->setEnabled(true);
        break;
    case 3:
        SetEnabled({p3->lblStep23, p3->rgHeight}, true);
        break;
    case 4:
        SetEnabled({p3->lblStep24, p3->gbSiteIndex, p3->sgSoil, p3->sgInventory, p3->lblInventory,
                    p3->lblSoil, p3->lblSiteClass, p3->edtSiteClass, p3->lblStandHeight,
                    p3->edtStandHeight, p3->lblYieldClass, p3->edtYieldClass, p3->lblStandAge,
                    p3->edtStandAge, p3->lblGcorrection, p3->edtGcorrection, p3->gbGcorrection},
                   true);
        White(p3->sgSoil);
        White(p3->sgInventory);
        break;
    case 5:
        SetEnabled({p3->lblStep25, p3->rgVolume}, true);
        break;
    case 6:
        SetEnabled({p4->lblStep31, p4->rgPreset, p4->sbtnHelpP4}, true);
        break;
    case 7:
        EnableStep7b();
        break;
    case 8:
        SetEnabled({p4->lblStep34, p4->gbAgeRange, p4->lblStartAge, p4->edtStartAge, p4->lblEndAge,
                    p4->edtEndAge},
                   true);
        break;
    case 9:
        SetEnabled({p4->lblStep35, p4->lblConstraints, p4->sgConstraints}, true);
        White(p4->sgConstraints);
        break;
    case 10:
        SetEnabled({p4->lblStep36, p4->lblInitState, p4->sgInitState}, true);
        White(p4->sgInitState);
        break;
    }
}

void TForm1::EnableStep7b() {
    TThinningPage* p = TabSheet4;
    const int approach = p->rgPreset->ItemIndex();
    const bool list = approach == 0;
    const bool firstLast = approach == 1;
    SetEnabled({p->gbTargetG, p->rgTargetG, p->lblTargetG, p->lblGunit, p->edtTargetG, p->lblStep32,
                p->lblStep32a},
               list);
    SetEnabled({p->gbThinning,    p->lblStep33,   p->lblStep33a,    p->rgMeasure,
                p->edtThinStart,  p->edtThinEnd,  p->edtThinIstart, p->edtThinIend,
                p->edtThinMstart, p->edtThinMend, p->tbThinIstart,  p->tbThinIend,
                p->tbThinMstart,  p->tbThinMend,  p->lblI1,         p->lblI2,
                p->lblI3,         p->lblM1,       p->lblM2,         p->lblM3},
               firstLast);
}

void TForm1::EnableStepFinal() {
    stepPending_[10] = false;
    SetStepLabels(10, false);
    EnablePage5Controls(true);
    TabSheet5->rgShowYears->SetItemIndex(1);
    TabSheet5->rgThinInterval->SetItemIndex(1);
    TabSheet6->SetChartsEnabled(true);
    if (GraphForm) {
        SetChartColours(GraphForm->Chart7, palette().color(QPalette::Window), Qt::white);
        GraphForm->Chart7->setEnabled(true);
        miLargeGraph->setEnabled(true);
    }
    TDescriptionPage* p7 = TabSheet7;
    SetEnabled({p7->lblDescription, p7->reDescription, p7->sbtnHelpP7}, true);
    QPalette pal = p7->reDescription->palette();
    pal.setColor(QPalette::Base, Qt::white);
    p7->reDescription->setPalette(pal);
    for (QAction* a : {miSave, miSaveAs, miExport})
        a->setEnabled(true);
    finalStepOpen_ = true;
    SetMenuForPage4();
}

void TForm1::EnableAll() {
    for (int step = 1; step <= 10; ++step)
        EnableStep(step);
    EnableStepFinal();
}

void TForm1::ShowStep4() {
    TSitePage* p = TabSheet3;
    SetVisible({p->gbSiteIndex, p->sgSoil, p->lblSoil, p->sgInventory, p->lblInventory,
                p->lblStandHeight, p->edtStandHeight, p->lblSiteClass, p->edtSiteClass,
                p->lblYieldClass, p->edtYieldClass, p->lblStandAge, p->edtStandAge},
               false);
    switch (p->rgSiteQuality->ItemIndex()) {
    case 0:
        SetVisible({p->lblInventory, p->sgInventory}, true);
        break;
    case 1:
        SetVisible(
            {p->gbSiteIndex, p->lblStandHeight, p->edtStandHeight, p->lblStandAge, p->edtStandAge},
            true);
        break;
    case 2:
        SetVisible(
            {p->gbSiteIndex, p->lblSiteClass, p->edtSiteClass, p->lblStandAge, p->edtStandAge},
            true);
        break;
    case 3:
        SetVisible(
            {p->gbSiteIndex, p->lblYieldClass, p->edtYieldClass, p->lblStandAge, p->edtStandAge},
            true);
        break;
    case 4:
        SetVisible({p->lblSoil, p->sgSoil}, true);
        break;
    }
}

void TForm1::SetMenuForPage4() {
    const Page page = CurrentPage();
    TTablesPage* p5 = TabSheet5;
    const bool fontItems =
        page == Page::Tables || page == Page::Graphs || (GraphForm && GraphForm->isVisible());
    miIncFontm->setEnabled(fontItems && tableFontSize_ < 12);
    miDecFontm->setEnabled(fontItems && tableFontSize_ > 8);
    // Deleting one entry needs the keyed-in bookkeeping of the table pages.
    miDeleteEntry->setEnabled(false);
    p5->miDelEntry->setEnabled(false);
    TabSheet4->miDelInitEntry->setEnabled(false);
    const bool tables = page == Page::Tables;
    miClearTable->setEnabled(tables && (OtherEntriesExist || ThinEntriesExist));
    for (QAction* a : {miCopyTables, miCopySelection, miVariableSelection, miListOfVariables})
        a->setEnabled(tables);
    const bool manual = tables && !miAutoUpdate->isChecked();
    miUpdatem->setEnabled(manual);
    p5->miUpdate->setEnabled(manual);
    if (tables) p5->SetCaptionPositions();
}

void TForm1::miNewClick() {
    if (tableChanged_ && !YesNoQuestion(Tx(Txt::ClearAllQuestion), Tx(Txt::ClearAllTitle))) return;
    GoToPage(Page::SpeciesSite);
    loading_ = true;
    noTableYet_ = true;
    ResetUserInterface();
    loading_ = false;
    DescriptionEdited = false;
    TabSheet7->InitialiseDescriptionWindow();
    DisableAll();
    EnableStep1();
    for (int row = 0; row < 5; ++row)
        TabSheet4->sgInitState->SetCell(1, row, QString());
    if (!currentFileName_.isEmpty()) {
        rememberedFileName_ = currentFileName_;
        DefineOpenExistingCaption(rememberedFileName_);
        miOpenExisting->setEnabled(true);
        miOpenExisting->setVisible(true);
        currentFileName_.clear();
    }
    SetFormCaption();
    TabSheet5->lblErrorMsgs->setText(Tx(Txt::NoTableCreated));
}
