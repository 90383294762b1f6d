// Zelvo: the pop-up menu of a chart.
#include "graphs/chart_menu.h"

#include "controls/page_helpers.h"
#include "controls/texts.h"
#include "graphs/chart.h"
#include "graphs/chart_output.h"

#include <QMenu>
#include <QPrinter>

// Only the graphs page's menu gets an open-large item; for the large graph miOpenLarge stays null,
// and SetLanguage later reads that null to tell the two kinds of menu apart.
TChartMenu::TChartMenu(QWidget* owner, Owner kind, TChart* chart)
    : QObject(owner), owner_(owner), chart_(chart) {
    const bool page = kind == Owner::GraphsPage;
    pmCopy = new QMenu(owner);
    pmCopy->setObjectName(QStringLiteral("pmCopy"));
    // Each item is made through AddMenuItem under the given object name and appended in this
    // order, so the separators below split the menu into copy and save, printing, font sizes and
    // help.
    auto add = [this](const char* name) { return AddMenuItem(pmCopy, name); };
    miCopyGraph = add("miCopyGraph");
    if (page) miOpenLarge = add("miOpenLarge");
    miSaveGraph = add("miSaveGraph");
    pmCopy->addSeparator();
    miPrintGraph = add("miPrintGraph");
    miPrinterSetup = add("miPrinterSetup");
    pmCopy->addSeparator();
    miIncFont = add(page ? "miIncFontG" : "miIncFontLG");
    miDecFont = add(page ? "miDecFontG" : "miDecFontLG");
    // The decrease-font item starts disabled.
    miDecFont->setEnabled(false);
    pmCopy->addSeparator();
    miGraphHelp = add("miGraphHelp");
    // Open large only forwards the click as a signal to the owner; copy, save and print act on
    // chart_, and printer set-up acts on the shared printer.
    connect(miCopyGraph, &QAction::triggered, this, &TChartMenu::miCopyGraphClick);
    if (miOpenLarge)
        connect(miOpenLarge, &QAction::triggered, this, &TChartMenu::openLargeRequested);
    connect(miSaveGraph, &QAction::triggered, this, &TChartMenu::miSaveGraphClick);
    connect(miPrintGraph, &QAction::triggered, this, &TChartMenu::miPrintGraphClick);
    connect(miPrinterSetup, &QAction::triggered, this, &TChartMenu::miPrinterSetupClick);
}

TChartMenu::~TChartMenu() = default;

void TChartMenu::SetLanguage() {
    miCopyGraph->setText(Tx(Txt::miCopyGraph));
    if (miOpenLarge) miOpenLarge->setText(Tx(Txt::miOpenLarge));
    miSaveGraph->setText(Tx(Txt::miSaveGraph));
    miPrintGraph->setText(Tx(Txt::miPrintGraph));
    miPrinterSetup->setText(Tx(Txt::miPrinterSetup));
    // The menu's kind is not stored: a present open-large item means the graphs page's menu, as
    // chosen in the constructor.
    const bool page = miOpenLarge != nullptr;
    miIncFont->setText(Tx(page ? Txt::miIncFontG : Txt::miIncFontLG));
    miDecFont->setText(Tx(page ? Txt::miDecFontG : Txt::miDecFontLG));
    miGraphHelp->setText(Tx(Txt::miGraphHelp));
}

// The chart is recorded before the menu shows, so a later click acts on the chart the menu was
// opened on; QMenu::popup returns at once without waiting for a choice.
void TChartMenu::Popup(TChart* chart, const QPoint& globalPos) {
    chart_ = chart;
    pmCopy->popup(globalPos);
}

QPrinter& TChartMenu::Printer() {
    // Made on first use and then kept, so choices made in printer set-up carry into every later
    // print from this menu.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TChartMenu::miCopyGraphClick() {
    // With no chart the click does nothing; the same holds for print and save below.
    if (chart_) CopyChart(chart_);
}

void TChartMenu::miPrintGraphClick() {
    if (chart_) PrintChart(chart_, Printer(), owner_);
}

void TChartMenu::miPrinterSetupClick() {
    // Set-up needs no chart, only the printer.
    SetUpPrinter(Printer(), owner_);
}

void TChartMenu::miSaveGraphClick() {
    if (chart_) SaveChart(chart_, owner_);
}
