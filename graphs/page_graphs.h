// Zelvo: page 6, six charts of the growth and yield table.
#pragma once

#include <QWidget>
#include <array>

namespace zelvo {
struct TableSettings;
}

class QAction;
class QCustomPlot;
class QMenu;

class TGraphsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TGraphsPage(QWidget* parent = nullptr);

    void SetLanguage();
    // Greys or whitens the charts as the workflow locks or opens the page.
    void SetChartsEnabled(bool enabled);
    // The axis variables of the six charts and the large graph go back to
    // their defaults (a new table).
    void ResetControls();
    // The page's part of the settings model: the axis variables.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

  private:
    QCustomPlot* Charts[6]; // Chart1 .. Chart6
    QMenu* pmCopy;
    QAction* miCopyGraph;
    QAction* miOpenLarge;
    QAction* miPrintGraph;
    QAction* miPrinterSetup;
    QAction* miIncFontG;
    QAction* miDecFontG;
    QAction* miGraphHelp;

    int menuChart_ = 1;
    // Variable codes on the X and Y axes of charts 1 to 6 and the large graph.
    std::array<int, 7> graphX_{};
    std::array<int, 7> graphY_{};
};

// Colours of a chart: background and the panel behind the axes.
void SetChartColours(QCustomPlot* chart, const QColor& back, const QColor& panel);
QCustomPlot* MakeChart(const QString& name, QWidget* parent);
