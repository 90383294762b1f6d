// Zelvo: page 6, six charts of the growth and yield table.
#pragma once

#include <QWidget>
#include <array>

namespace zelvo {
struct TableSettings;
}

class TChart;
class TChartMenu;

class TGraphsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TGraphsPage(QWidget* parent = nullptr);

    // The pop-up menu's captions and the charts' hints, then a redraw with
    // the axis titles in the new language.
    void SetLanguage();
    // Greys or whitens the charts as the workflow locks or opens the page;
    // locked charts show no points.
    void SetChartsEnabled(bool enabled);
    // The axis variables of the six charts go back to their defaults.
    void ResetControls();
    // The page's part of the settings model: the axis variables of charts 1..6.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

    // Redraws the six charts from the stand table.
    void ShowGraphs();
    // The axis dialog's choice for chart 1..6 (kind 1 horizontal, 2
    // vertical); a code below 0 (nothing chosen) changes nothing. Redraws.
    void SetAxisVariable(int chart, int kind, int code);
    int XVar(int chart) const { return graphX_[chart - 1]; }
    int YVar(int chart) const { return graphY_[chart - 1]; }
    // The remaining stand with or without its drop in thinning years;
    // redraws while the page is shown.
    void SetVerticalShifts(bool on);
    // Axis labels and titles at 8 points times the graph font factor.
    void SetGraphFontSizes(double factor);
    // The chart whose pop-up menu was opened last (1..6).
    int GraphMenuChart() const { return menuChart_; }

  signals:
    // An axis of chart 1..6 was clicked: kind 1 horizontal, 2 vertical.
    void axisClicked(int chart, int kind);
    // Double-click or the pop-up menu: show these variables large.
    void openLargeRequested(int xVar, int yVar);

  public slots:
    void miOpenLargeClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Two rows of three charts, 8 pixels from the page's edges.
    void TabSheet6Resize();

    TChart* Charts[6]; // Chart1 .. Chart6
    TChartMenu* pmCopy;

    int menuChart_ = 1;
    bool verticalShifts_ = true;
    // Variable codes on the axes of charts 1..6.
    std::array<int, 6> graphX_{};
    std::array<int, 6> graphY_{};
};
