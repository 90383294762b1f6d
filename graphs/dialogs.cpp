// Zelvo: the axis dialog, the large graph window and the variable dialog.
#include "graphs/dialogs.h"

#include "controls/page_helpers.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "graphs/page_graphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace {

// The variable's label is taken from zelvo::Vars in English or Danish, following the interface
// language, and read as UTF-8.
QString LongLabel(int code) {
    const zelvo::VarInfo& v = zelvo::Vars[code];
    return QString::fromUtf8(EnglishActive() ? v.englishLabel : v.danishLabel);
}

// Item i of each list shows this variable (code 0 heads every list).
int VariableOfItem(int list, int item) {
    // Item 0 is code 0; list 0 items 1..8 are codes 1..8, list 1 items 1..10 are codes 9..18, and
    // list 2 items 1..27 are codes 19..45. For example, item 10 of list 1 is code 18.
    if (item == 0) return 0;
    return list == 0 ? item : list == 1 ? item + 8 : item + 18;
}

// Item counts of the three lists, item 0 included; with the mapping above together they cover
// codes 0 to 45.
const int ListSizes[3] = {9, 11, 28};

} // namespace

// One empty row is made for each of the 46 codes, so a row's index is its variable code;
// SetLanguage fills in the texts.
TAxisForm::TAxisForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAxisForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(322, 256);
    auto* v = new QVBoxLayout(this);
    lbAxisVariable = new QListWidget(this);
    lbAxisVariable->setObjectName(QStringLiteral("lbAxisVariable"));
    for (int code = 0; code < 46; ++code)
        lbAxisVariable->addItem(QString());
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    v->addWidget(lbAxisVariable);
    v->addWidget(btnOK, 0, Qt::AlignRight);
    // OK only hides the dialog, so the same object and its selection stay for the next time it is
    // shown.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::hide);
}

void TAxisForm::SetLanguage() {
    setWindowTitle(Tx(Txt::AxisCaption));
    btnOK->setText(Tx(Txt::btnOK));
    // Relies on the 46 rows made in the constructor; item(code) would be null for any code beyond
    // them.
    for (int code = 0; code < 46; ++code)
        lbAxisVariable->item(code)->setText(LongLabel(code));
}

// A separate top-level window kept above others, with the chart filling it without margins.
TGraphForm::TGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TGraphForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(400, 360);
    setMinimumSize(240, 240);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Chart7 = MakeChart(QStringLiteral("Chart7"), this);
    v->addWidget(Chart7);
    pmCopy = new QMenu(this);
    pmCopy->setObjectName(QStringLiteral("pmCopy"));
    auto add = [this](const char* name) { return AddMenuItem(pmCopy, name); };
    miCopyGraph = add("miCopyGraph");
    miPrintGraph = add("miPrintGraph");
    miPrinterSetup = add("miPrinterSetup");
    miIncFontLG = add("miIncFontLG");
    miDecFontLG = add("miDecFontLG");
    miGraphHelp = add("miGraphHelp");
    // The decrease-font item starts disabled.
    miDecFontLG->setEnabled(false);
}

void TGraphForm::SetLanguage() {
    setWindowTitle(Tx(Txt::GraphCaption));
    Chart7->setToolTip(Tx(Txt::PopupHint));
    miCopyGraph->setText(Tx(Txt::miCopyGraph));
    miPrintGraph->setText(Tx(Txt::miPrintGraph));
    miPrinterSetup->setText(Tx(Txt::miPrinterSetup));
    miIncFontLG->setText(Tx(Txt::miIncFontLG));
    miDecFontLG->setText(Tx(Txt::miDecFontLG));
    miGraphHelp->setText(Tx(Txt::miGraphHelp));
}

void TGraphForm::SetChartEnabled(bool enabled) {
    const QColor face = palette().color(QPalette::Button);
    // Enabled charts get the window colour and white; disabled ones get the button face colour for
    // both, so the chart looks greyed.
    if (enabled)
        SetChartColours(Chart7, palette().color(QPalette::Window), Qt::white);
    else
        SetChartColours(Chart7, face, face);
    Chart7->setEnabled(enabled);
}

// Three checkable lists side by side in the grid's columns, each with its label in the row above.
TVariableForm::TVariableForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVariableForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(650, 258);
    auto* g = new QGridLayout(this);
    // Pointers to the members let one loop create all three lists and labels.
    QListWidget** lists[3] = {&clbBeforeThin, &clbThinning, &clbRemaining};
    QLabel** labels[3] = {&lblBeforeThin, &lblThinning, &lblRemaining};
    const char* listNames[3] = {"clbBeforeThin", "clbThinning", "clbRemaining"};
    const char* labelNames[3] = {"lblBeforeThin", "lblThinning", "lblRemaining"};
    for (int k = 0; k < 3; ++k) {
        auto* list = new QListWidget(this);
        list->setObjectName(QLatin1String(listNames[k]));
        for (int i = 0; i < ListSizes[k]; ++i) {
            auto* item = new QListWidgetItem(list);
            // Each item starts unchecked and without text; SetLanguage names the items.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(labelNames[k]));
        // The label's shortcut moves focus to its list.
        label->setBuddy(list);
        g->addWidget(label, 0, k);
        g->addWidget(list, 1, k);
        *lists[k] = list;
        *labels[k] = label;
    }
}

void TVariableForm::SetLanguage() {
    setWindowTitle(Tx(Txt::VariableCaption));
    lblBeforeThin->setText(Tx(Txt::VarLblBeforeThin));
    lblThinning->setText(Tx(Txt::VarLblThinning));
    lblRemaining->setText(Tx(Txt::VarLblRemaining));
    QListWidget* lists[3] = {clbBeforeThin, clbThinning, clbRemaining};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < ListSizes[k]; ++i)
            lists[k]->item(i)->setText(LongLabel(VariableOfItem(k, i)));
}
