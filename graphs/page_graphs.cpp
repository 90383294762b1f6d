// Zelvo: page 6, six charts of the growth and yield table.
#include "graphs/page_graphs.h"

#include "controls/page_helpers.h"
#include "controls/texts.h"
#include "engine/chart_rules.h"
#include "engine/table_settings.h"
#include "graphs/chart.h"
#include "graphs/chart_output.h"

#include <QMenu>
#include <QPrinter>

TGraphsPage::TGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));
    BuildMenu();
    for (int k = 0; k < 6; ++k) {
        TChart* chart = new TChart(QStringLiteral("Chart%1").arg(k + 1), this);
        Charts[k] = chart;
        const int number = k + 1;
        connect(chart, &TChart::axisClicked, this,
                [this, number](bool horizontal) { emit axisClicked(number, horizontal ? 1 : 2); });
        connect(chart, &TChart::rightClicked, this, [this, number](const QPoint& global) {
            menuChart_ = number;
            pmCopy->popup(global);
        });
        connect(chart, &TChart::doubleClicked, this, [this, number] {
            emit openLargeRequested(graphX_[number - 1], graphY_[number - 1]);
        });
    }
    ResetControls();
}

TGraphsPage::~TGraphsPage() = default;

void TGraphsPage::BuildMenu() {
    pmCopy = new QMenu(this);
    pmCopy->setObjectName(QStringLiteral("pmCopy"));
    auto add = [this](const char* name) { return AddMenuItem(pmCopy, name); };
    miCopyGraph = add("miCopyGraph");
    miOpenLarge = add("miOpenLarge");
    miSaveGraph = add("miSaveGraph");
    pmCopy->addSeparator();
    miPrintGraph = add("miPrintGraph");
    miPrinterSetup = add("miPrinterSetup");
    pmCopy->addSeparator();
    miIncFontG = add("miIncFontG");
    miDecFontG = add("miDecFontG");
    miDecFontG->setEnabled(false);
    pmCopy->addSeparator();
    miGraphHelp = add("miGraphHelp");
    connect(miCopyGraph, &QAction::triggered, this, &TGraphsPage::miCopyGraphClick);
    connect(miOpenLarge, &QAction::triggered, this, &TGraphsPage::miOpenLargeClick);
    connect(miSaveGraph, &QAction::triggered, this, &TGraphsPage::miSaveGraphClick);
    connect(miPrintGraph, &QAction::triggered, this, &TGraphsPage::miPrintGraphClick);
    connect(miPrinterSetup, &QAction::triggered, this, &TGraphsPage::miPrinterSetupClick);
}

void TGraphsPage::SetLanguage() {
    miCopyGraph->setText(Tx(Txt::miCopyGraph));
    miOpenLarge->setText(Tx(Txt::miOpenLarge));
    miSaveGraph->setText(Tx(Txt::miSaveGraph));
    miPrintGraph->setText(Tx(Txt::miPrintGraph));
    miPrinterSetup->setText(Tx(Txt::miPrinterSetup));
    miIncFontG->setText(Tx(Txt::miIncFontG));
    miDecFontG->setText(Tx(Txt::miDecFontG));
    miGraphHelp->setText(Tx(Txt::miGraphHelp));
    for (TChart* c : Charts)
        c->setToolTip(Tx(Txt::PopupHint));
    ShowGraphs();
}

void TGraphsPage::SetChartsEnabled(bool enabled) {
    for (TChart* c : Charts)
        c->SetChartEnabled(enabled);
    ShowGraphs();
}

void TGraphsPage::ShowGraphs() {
    for (int k = 0; k < 6; ++k)
        Charts[k]->Draw(graphX_[k], graphY_[k], verticalShifts_);
}

void TGraphsPage::SetAxisVariable(int chart, int kind, int code) {
    if (chart >= 1 && chart <= 6 && zelvo::ChartVariable(code))
        (kind == 1 ? graphX_ : graphY_)[chart - 1] = code;
    ShowGraphs();
}

void TGraphsPage::SetVerticalShifts(bool on) {
    verticalShifts_ = on;
    if (isVisible()) ShowGraphs();
}

void TGraphsPage::SetGraphFontSizes(double factor) {
    for (TChart* c : Charts)
        c->SetFontSize(zelvo::SmallChartFontSize(factor));
}

void TGraphsPage::ResetControls() {
    const zelvo::TableSettings defaults;
    TakeSettings(defaults);
}

void TGraphsPage::WriteSettings(zelvo::TableSettings& s) const {
    std::copy(graphX_.begin(), graphX_.end(), s.graphX.begin());
    std::copy(graphY_.begin(), graphY_.end(), s.graphY.begin());
}

void TGraphsPage::TakeSettings(const zelvo::TableSettings& s) {
    std::copy_n(s.graphX.begin(), 6, graphX_.begin());
    std::copy_n(s.graphY.begin(), 6, graphY_.begin());
}

void TGraphsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TabSheet6Resize();
}

void TGraphsPage::TabSheet6Resize() {
    const int w = width();
    const int h = height();
    const int cw = std::max((w - 26) / 3, 0);
    const int ch = std::max((h - 21) / 2, 0);
    for (int k = 0; k < 6; ++k) {
        const int left = 8 + (k % 3) * ((w - 8) / 3);
        const int top = k < 3 ? 8 : 8 + (h - 8) / 2;
        Charts[k]->setGeometry(left, top, cw, ch);
    }
}

void TGraphsPage::miCopyGraphClick() {
    CopyChart(MenuChart());
}

void TGraphsPage::miOpenLargeClick() {
    emit openLargeRequested(graphX_[menuChart_ - 1], graphY_[menuChart_ - 1]);
}

void TGraphsPage::miPrintGraphClick() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintChart(MenuChart(), *printer_, this);
}

void TGraphsPage::miPrinterSetupClick() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpPrinter(*printer_, this);
}

void TGraphsPage::miSaveGraphClick() {
    SaveChart(MenuChart(), this);
}
