// Zelvo: page 6, six charts of the growth and yield table.
#include "graphs/page_graphs.h"

#include "controls/page_helpers.h"
#include "controls/texts.h"
#include "engine/chart_rules.h"
#include "engine/table_settings.h"
#include "graphs/chart.h"
#include "graphs/chart_menu.h"

// Six charts named Chart1..Chart6; each handler captures its chart's number 1..6 and reaches
// pmCopy only when called, after the menu exists.
TGraphsPage::TGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));
    for (int k = 0; k < 6; ++k) {
        TChart* chart = new TChart(QStringLiteral("Chart%1").arg(k + 1), this);
        Charts[k] = chart;
        const int number = k + 1;
        connect(chart, &TChart::axisClicked, this,
                [this, number](bool horizontal) { emit axisClicked(number, horizontal ? 1 : 2); });
        connect(chart, &TChart::rightClicked, this, [this, number](const QPoint& global) {
            // The chart is recorded before the menu opens, so Open large uses that chart's
            // variables.
            menuChart_ = number;
            pmCopy->Popup(Charts[number - 1], global);
        });
        connect(chart, &TChart::doubleClicked, this, [this, number] {
            // A double-click opens the chart large at once, without the menu.
            emit openLargeRequested(graphX_[number - 1], graphY_[number - 1]);
        });
    }
    // Bound to chart 1 at first, matching menuChart_'s start value of 1.
    pmCopy = new TChartMenu(this, TChartMenu::Owner::GraphsPage, Charts[0]);
    connect(pmCopy, &TChartMenu::openLargeRequested, this, &TGraphsPage::miOpenLargeClick);
    // Loads the default axis variables without drawing; TakeSettings never redraws.
    ResetControls();
}

void TGraphsPage::SetLanguage() {
    pmCopy->SetLanguage();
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
    // A chart outside 1..6 or a code refused by ChartVariable changes nothing, but the charts are
    // still redrawn; kind 1 sets the horizontal variable, any other kind the vertical one.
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
    // Fills only the first six entries of each array; entry 7 is the large graph's.
    std::copy(graphX_.begin(), graphX_.end(), s.graphX.begin());
    std::copy(graphY_.begin(), graphY_.end(), s.graphY.begin());
}

void TGraphsPage::TakeSettings(const zelvo::TableSettings& s) {
    // Takes the first six entries; the charts keep their drawing until ShowGraphs runs.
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
    // Example: a 626 by 421 page gives charts 200 by 200; left edges 8, 214 and 420, top edges 8
    // and 214, so neighbouring charts stand 6 pixels apart.
    const int cw = std::max((w - 26) / 3, 0);
    const int ch = std::max((h - 21) / 2, 0);
    for (int k = 0; k < 6; ++k) {
        const int left = 8 + (k % 3) * ((w - 8) / 3);
        const int top = k < 3 ? 8 : 8 + (h - 8) / 2;
        Charts[k]->setGeometry(left, top, cw, ch);
    }
}

void TGraphsPage::miOpenLargeClick() {
    // menuChart_ holds 1..6, so the index is 0..5.
    emit openLargeRequested(graphX_[menuChart_ - 1], graphY_[menuChart_ - 1]);
}
