// Zelvo: view preferences: the font size of the tables and graphs and the
// pictures of the menu items.
#include "ui/main_window.h"

#include "controls/enabling.h"
#include "controls/menu_pictures.h"
#include "controls/texts.h"
#include "engine/chart_rules.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "thinning/page_tables.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int SmallestFont = 8; // points
constexpr int LargestFont = 12; // points
constexpr int FontStep = 2;     // points

} // namespace

void TForm1::ConnectViewPreferences() {
    connect(miIncFontm, &QAction::triggered, this, &TForm1::IncreaseFontSize);
    connect(miDecFontm, &QAction::triggered, this, &TForm1::DecreaseFontSize);
    connect(TabSheet5, &TTablesPage::fontIncreaseRequested, this, &TForm1::IncreaseFontSize);
    connect(TabSheet5, &TTablesPage::fontDecreaseRequested, this, &TForm1::DecreaseFontSize);
    connect(TabSheet6, &TGraphsPage::fontIncreaseRequested, this, &TForm1::IncreaseFontSize);
    connect(TabSheet6, &TGraphsPage::fontDecreaseRequested, this, &TForm1::DecreaseFontSize);
    connect(GraphForm, &TGraphForm::fontIncreaseRequested, this, &TForm1::IncreaseFontSize);
    connect(GraphForm, &TGraphForm::fontDecreaseRequested, this, &TForm1::DecreaseFontSize);
    SetFontItems();
}

void TForm1::IncreaseFontSize() {
    if (tableFontSize_ >= LargestFont - 1) return;
    SetTableFont(tableFontSize_ + FontStep);
}

void TForm1::DecreaseFontSize() {
    if (tableFontSize_ < SmallestFont + FontStep) return;
    SetTableFont(tableFontSize_ - FontStep);
}

// The grids' row heights and text margins follow their font; the graphs
// scale theirs by the factor of the size.
void TForm1::SetTableFont(int points) {
    tableFontSize_ = points;
    TabSheet5->SetTableFontSize(points);
    SetGraphFontSizes(zelvo::GraphFontFactor(points));
    SetFontItems();
}

void TForm1::SetFontItems() {
    const bool increase = tableFontSize_ < LargestFont;
    const bool decrease = tableFontSize_ > SmallestFont;
    TabSheet5->SetFontItems(increase, decrease);
    TabSheet6->SetFontItems(increase, decrease);
    const bool largeGraph = GraphForm && GraphForm->isVisible();
    if (GraphForm) GraphForm->SetFontItems(increase, decrease);
    const Page page = CurrentPage();
    const bool here =
        finalStepOpen_ && (page == Page::Tables || page == Page::Graphs || largeGraph);
    SetUsable(miIncFontm, here && increase);
    SetUsable(miDecFontm, here && decrease);
}

// Items that are available or not show their picture or its greyed look;
// options show their on- or off-picture by their check mark.
void TForm1::SetMenuPictures() {
    const struct {
        QAction* item;
        const char* picture;
    } available[] = {
        {miNew, "new"},
        {miSave, "save"},
        {miSaveAs, "save-as"},
        {miExport, "export"},
        {miCopySelection, "copy-selection"},
        {miCopyTables, "copy-tables"},
        {miClearTable, "clear-table"},
        {miDeleteEntry, "delete-entry"},
        {miOpenExisting, "open-recent"},
        {miVariableSelection, "variables"},
        {miListOfVariables, "variables"},
        {miLargeGraph, "large-graph"},
        {miIncFontm, "font-larger"},
        {miDecFontm, "font-smaller"},
        {miUpdatem, "update"},
        {miUpdating->menuAction(), "update"},
    };
    for (const auto& a : available)
        a.item->setIcon(MenuPicture(a.picture));
    const struct {
        QAction* item;
        const char* picture;
    } options[] = {
        {miAutoUpdate, "auto-update"},
        {miShowA0param, "growth-parameter"},
        {miVertShiftGraph, "vertical-shifts"},
        {miTabDelim, "tab"},
        {miSemiColon, "semicolon"},
    };
    for (const auto& o : options)
        o.item->setIcon(CheckPicture(o.picture));
}

// The flag of the active language is bright, the other one pale.
void TForm1::SetLanguagePictures() {
    const bool english = EnglishActive();
    miEnglish->setIcon(FixedPicture(english ? "flag-uk" : "flag-uk-off"));
    miDanish->setIcon(FixedPicture(english ? "flag-dk-off" : "flag-dk"));
}
