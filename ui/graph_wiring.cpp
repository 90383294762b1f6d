// Zelvo: the main window and its graphs: page 6, the axis dialog, the large
// graph window and the variable dialog.
#include "ui/main_window.h"

#include "controls/small_controls.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"

#include <QAction>

// The graph windows exist only after the pages: their signals are connected
// here, when they are created.
void TForm1::ConnectGraphs() {
    connect(TabSheet6, &TGraphsPage::axisClicked, this, [this](int chart, int kind) {
        AxisForm->Open(chart, kind, kind == 1 ? TabSheet6->XVar(chart) : TabSheet6->YVar(chart));
    });
    connect(GraphForm, &TGraphForm::axisClicked, this, [this](int, int kind) {
        AxisForm->Open(7, kind, kind == 1 ? GraphForm->XVar() : GraphForm->YVar());
    });
    connect(AxisForm, &TAxisForm::variableChosen, this, &TForm1::OnAxisChosen);
    connect(TabSheet6, &TGraphsPage::openLargeRequested, this, &TForm1::OpenLargeGraph);
    connect(miVertShiftGraph, &QAction::toggled, this, [this](bool on) {
        TabSheet6->SetVerticalShifts(on);
        GraphForm->SetVerticalShifts(on);
    });
    TabSheet6->SetVerticalShifts(miVertShiftGraph->isChecked());
    GraphForm->SetVerticalShifts(miVertShiftGraph->isChecked());
    auto menuState = [this] {
        if (finalStepOpen_) SetMenuForPage4();
    };
    connect(GraphForm, &TGraphForm::shown, this, menuState);
    connect(GraphForm, &TGraphForm::hidden, this, menuState);
    connect(VariableForm, &TVariableForm::columnsChosen, this, &TForm1::OnColumnsChosen);
    connect(TabSheet5, &TTablesPage::variablesRequested, this, &TForm1::miVariableSelectionClick);
    connect(TabSheet3, &TSitePage::heightDefinitionChanged, VariableForm, [this](bool dominant) {
        VariableForm->InitialiseCheckListBoxes(dominant);
        VariableForm->SetVariables();
    });
    GraphForm->SetTableName(currentFileName_, TabSheet3->Species());
}

void TForm1::TabSheet6Show() {
    // Writing the refreshed table redraws the charts of the page shown.
    if (finalStepOpen_) {
        TabSheet5->EstablishThinList();
        TabSheet5->SetTableLength();
    } else {
        TabSheet6->ShowGraphs();
    }
}

void TForm1::OnAxisChosen(int chart, int kind, int code) {
    if (chart == 7)
        GraphForm->SetAxisVariable(kind, code);
    else
        TabSheet6->SetAxisVariable(chart, kind, code);
}

void TForm1::OpenLargeGraph(int xVar, int yVar) {
    GraphForm->SetVariables(xVar, yVar);
    GraphForm->show();
    GraphForm->raise();
}

void TForm1::miLargeGraphClick() {
    if (!GraphForm->isVisible()) GraphForm->show();
    GraphForm->raise();
    GraphForm->activateWindow();
}

void TForm1::SetGraphFontSizes(double factor) {
    graphFontFactor_ = factor;
    TabSheet6->SetGraphFontSizes(factor);
    GraphForm->SetGraphFontFactor(factor);
}

// The tables take the chosen columns; an open table is rewritten with them.
void TForm1::OnColumnsChosen(const zelvo::TableColumns& columns) {
    TabSheet5->SetColumns(columns);
    if (TabSheet5->TablesOpen()) TabSheet5->WriteTables();
}

void TForm1::miVariableSelectionClick() {
    VariableForm->show();
    VariableForm->raise();
    VariableForm->activateWindow();
}

void TForm1::miListOfVariablesClick() {
    miVariableSelectionClick();
}
