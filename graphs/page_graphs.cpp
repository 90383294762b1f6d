// Zelvo: page 6, six charts of the growth and yield table.
#include "graphs/page_graphs.h"

#include "controls/page_helpers.h"
#include "controls/texts.h"
#include "engine/table_settings.h"

#include <QGridLayout>
#include <QMenu>
#include <qcustomplot.h>

QCustomPlot* MakeChart(const QString& name, QWidget* parent) {
    auto* chart = new QCustomPlot(parent);
    chart->setObjectName(name);
    chart->setMinimumSize(160, 120);
    chart->xAxis->setLabel(QString());
    chart->yAxis->setLabel(QString());
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    QCPGraph* series = chart->addGraph();
    series->setPen(QPen(Qt::black));
    series->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 2));
    return chart;
}

void SetChartColours(QCustomPlot* chart, const QColor& back, const QColor& panel) {
    chart->setBackground(back);
    chart->axisRect()->setBackground(panel);
    chart->replot();
}

TGraphsPage::TGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    pmCopy = new QMenu(this);
    pmCopy->setObjectName(QStringLiteral("pmCopy"));
    auto add = [this](const char* name) { return AddMenuItem(pmCopy, name); };
    miCopyGraph = add("miCopyGraph");
    miOpenLarge = add("miOpenLarge");
    pmCopy->addSeparator();
    miPrintGraph = add("miPrintGraph");
    miPrinterSetup = add("miPrinterSetup");
    pmCopy->addSeparator();
    miIncFontG = add("miIncFontG");
    miDecFontG = add("miDecFontG");
    miDecFontG->setEnabled(false);
    pmCopy->addSeparator();
    miGraphHelp = add("miGraphHelp");
    for (int k = 0; k < 6; ++k) {
        Charts[k] = MakeChart(QStringLiteral("Chart%1").arg(k + 1), this);
        grid->addWidget(Charts[k], k / 3, k % 3);
        connect(Charts[k], &QWidget::customContextMenuRequested, this, [this, k](const QPoint& p) {
            menuChart_ = k + 1;
            pmCopy->popup(Charts[k]->mapToGlobal(p));
        });
    }
    ResetControls();
}

void TGraphsPage::SetLanguage() {
    miCopyGraph->setText(Tx(Txt::miCopyGraph));
    miOpenLarge->setText(Tx(Txt::miOpenLarge));
    miPrintGraph->setText(Tx(Txt::miPrintGraph));
    miPrinterSetup->setText(Tx(Txt::miPrinterSetup));
    miIncFontG->setText(Tx(Txt::miIncFontG));
    miDecFontG->setText(Tx(Txt::miDecFontG));
    miGraphHelp->setText(Tx(Txt::miGraphHelp));
    for (QCustomPlot* c : Charts)
        c->setToolTip(Tx(Txt::PopupHint));
}

void TGraphsPage::SetChartsEnabled(bool enabled) {
    const QColor face = palette().color(QPalette::Button);
    for (QCustomPlot* c : Charts) {
        if (enabled)
            SetChartColours(c, palette().color(QPalette::Window), Qt::white);
        else
            SetChartColours(c, face, face);
        c->setEnabled(enabled);
    }
}

void TGraphsPage::ResetControls() {
    const zelvo::TableSettings defaults;
    graphX_ = defaults.graphX;
    graphY_ = defaults.graphY;
}

void TGraphsPage::WriteSettings(zelvo::TableSettings& s) const {
    s.graphX = graphX_;
    s.graphY = graphY_;
}

void TGraphsPage::TakeSettings(const zelvo::TableSettings& s) {
    graphX_ = s.graphX;
    graphY_ = s.graphY;
}
