// Zelvo: the pop-up menu of a chart (pmCopy): copy, open large, save,
// print, printer set-up, font sizes and help, acting on the chart it was
// opened on.
#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QWidget;
class TChart;

class TChartMenu : public QObject {
    Q_OBJECT
  public:
    // The page's menu opens charts large and names its font items
    // miIncFontG/miDecFontG; the large graph's has no open-large item and
    // names them miIncFontLG/miDecFontLG.
    enum class Owner { GraphsPage, LargeGraph };
    // `chart` is the chart acted on until the menu opens on another.
    TChartMenu(QWidget* owner, Owner kind, TChart* chart);
    ~TChartMenu() override;

    void SetLanguage();
    void Popup(TChart* chart, const QPoint& globalPos);
    TChart* Chart() const { return chart_; }

  signals:
    void openLargeRequested();

  public slots:
    void miCopyGraphClick();
    void miPrintGraphClick();
    void miPrinterSetupClick();
    void miSaveGraphClick();

  private:
    QPrinter& Printer();

    QWidget* owner_;
    TChart* chart_ = nullptr;
    QMenu* pmCopy;
    QAction* miCopyGraph;
    QAction* miOpenLarge = nullptr;
    QAction* miSaveGraph;
    QAction* miPrintGraph;
    QAction* miPrinterSetup;
    QAction* miIncFont;
    QAction* miDecFont;
    QAction* miGraphHelp;
    // The print and printer set-up dialogs of one window share a printer.
    std::unique_ptr<QPrinter> printer_;
};
