// Zelvo: the axis dialog: which variable a chart axis shows.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// Chooses the variable of one chart axis; shown without blocking the window.
class TAxisForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAxisForm(QWidget* parent = nullptr);
    // Caption and the variables' labels in the interface language.
    void SetLanguage();
    // Records the axis (chart 1..7, kind 1 horizontal, 2 vertical) and shows
    // the dialog with the axis's variable selected.
    void Open(int chart, int kind, int currentCode);
    int TargetChart() const { return chart_; }
    int TargetKind() const { return kind_; }

  signals:
    // OK: the variable chosen for the recorded axis, -1 when none is selected.
    void variableChosen(int chart, int kind, int code);

  public slots:
    void btnOKClick();

  private:
    QListWidget* lbAxisVariable;
    QPushButton* btnOK;
    int chart_ = 1;
    int kind_ = 1;
};
