// Zelvo: the large graph window: one chart at a size the user can change.
#pragma once

#include <QString>
#include <QWidget>

namespace zelvo {
struct TableSettings;
}

class QCPTextElement;
class TChart;
class TChartMenu;

// One chart at a size the user can change; its text, markers and lines
// grow with the window.
class TGraphForm : public QWidget {
    Q_OBJECT
  public:
    explicit TGraphForm(QWidget* parent = nullptr);
    // Hint, title, caption and menu in the interface language, then a redraw.
    void SetLanguage();
    void SetChartEnabled(bool enabled);
    // Redraws Chart7 from the stand table.
    void ShowGraph();
    // The variables of a small chart opened large.
    void SetVariables(int xVar, int yVar);
    // The axis dialog's choice (kind 1 horizontal, 2 vertical); a code below
    // 0 changes nothing. Redraws.
    void SetAxisVariable(int kind, int code);
    int XVar() const { return graphX_; }
    int YVar() const { return graphY_; }
    // Redraws while the window is shown.
    void SetVerticalShifts(bool on);
    // The table's file name (empty when never saved) and species for the title.
    void SetTableName(const QString& fileName, int species);
    // Font sizes follow the window's size times this factor.
    void SetGraphFontFactor(double factor);
    void ResetControls();
    // Entry 7 of the settings model's axis variables.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

  signals:
    void axisClicked(int chart, int kind);
    void shown();
    void hidden();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetGraph7fontSize();
    QString Title() const;

    TChart* Chart7;
    QCPTextElement* title_;
    TChartMenu* pmCopy;
    int graphX_ = 0;
    int graphY_ = 19;
    bool verticalShifts_ = true;
    double fontFactor_ = 1.0;
    QString fileName_;
    int species_ = -1;
};

// The large graph's title: the table file's name, shortened when it holds a
// drive and folders, then the species.
QString LargeGraphTitle(const QString& fileName, const QString& speciesName);
