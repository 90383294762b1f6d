// Zelvo: the axis dialog, the large graph window and the variable dialog.
#pragma once

#include <QDialog>
#include <QWidget>

class QCustomPlot;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QAction;

// Chooses the variable of one chart axis.
class TAxisForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAxisForm(QWidget* parent = nullptr);
    void SetLanguage();

  private:
    QListWidget* lbAxisVariable;
    QPushButton* btnOK;
};

// One chart at a size the user can change.
class TGraphForm : public QWidget {
    Q_OBJECT
  public:
    explicit TGraphForm(QWidget* parent = nullptr);
    void SetLanguage();
    // Greys or whitens the chart as the workflow locks or opens the graphs.
    void SetChartEnabled(bool enabled);

  private:
    QCustomPlot* Chart7;
    QMenu* pmCopy;
    QAction* miCopyGraph;
    QAction* miPrintGraph;
    QAction* miPrinterSetup;
    QAction* miIncFontLG;
    QAction* miDecFontLG;
    QAction* miGraphHelp;
};

// Which variables the three table grids show.
class TVariableForm : public QDialog {
    Q_OBJECT
  public:
    explicit TVariableForm(QWidget* parent = nullptr);
    void SetLanguage();

  private:
    QLabel* lblBeforeThin;
    QLabel* lblThinning;
    QLabel* lblRemaining;
    QListWidget* clbBeforeThin;
    QListWidget* clbThinning;
    QListWidget* clbRemaining;
};
