// Zelvo: page 6, six charts of the growth and yield table.
#pragma once

#include <QWidget>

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

    QCustomPlot* Charts[6]; // Chart1 .. Chart6
    QMenu* pmCopy;
    QAction* miCopyGraph;
    QAction* miOpenLarge;
    QAction* miPrintGraph;
    QAction* miPrinterSetup;
    QAction* miIncFontG;
    QAction* miDecFontG;
    QAction* miGraphHelp;

  private:
    int menuChart_ = 1;
};

// Colours of a chart: background and the panel behind the axes.
void SetChartColours(QCustomPlot* chart, const QColor& back, const QColor& panel);
QCustomPlot* MakeChart(const QString& name, QWidget* parent);
