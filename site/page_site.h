// Zelvo: page 3, tree species and site quality.
#pragma once

#include <QWidget>

namespace zelvo {
struct TableSettings;
}

class FormServices;
class QAction;
class QGroupBox;
class QLabel;
class QToolButton;
class TEdit;
class TRadioGroup;
class TSiteInput;
class TStringGrid;

// Owns the controls of steps 1 to 5; the main window enables them step by
// step and reaches them through the public members.
class TSitePage : public QWidget {
    Q_OBJECT
  public:
    TSitePage(FormServices& form, QWidget* parent = nullptr);

    // Texts of the active language, species names included.
    void SetLanguage();
    // Lists the loaded species, names aligned so the scientific names line up.
    void InsertSpeciesNames();
    // The site-quality items that name the species' reference yield table.
    void ShowSpeciesTexts();
    // Returns the page to its start state: no choices, field defaults.
    void ResetControls();
    // Runs when the user leaves the page: the growth-rate parameter is
    // estimated from the input as it stands.
    void LeavePage();
    // The page's part of the settings model: the species and the site. Taking
    // shows the settings without running a handler; the model state must
    // hold them already.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

    // The page's behaviour: handlers, checks and the site estimate.
    TSiteInput* siteInput;
    TRadioGroup* rgSpecies;
    TRadioGroup* rgSiteQuality;
    TRadioGroup* rgHeight;
    TRadioGroup* rgVolume;
    QLabel* lblInventory;
    TStringGrid* sgInventory;
    QLabel* lblSoil;
    TStringGrid* sgSoil;
    QGroupBox* gbSiteIndex;
    QLabel* lblStandHeight;
    TEdit* edtStandHeight;
    QLabel* lblSiteClass;
    TEdit* edtSiteClass;
    QLabel* lblYieldClass;
    TEdit* edtYieldClass;
    QLabel* lblStandAge;
    TEdit* edtStandAge;
    QGroupBox* gbGcorrection;
    QLabel* lblGcorrection;
    TEdit* edtGcorrection;
    QGroupBox* gbA0parameter;
    QWidget* pnlA0parameter;
    QLabel* lblA0parameter;
    TEdit* edtA0parameter;
    QGroupBox* gbSiteQuality;
    QLabel* lblSC;
    QLabel* lblYC;
    QLabel* lblSI;
    QLabel* lblA0;
    QLabel* lblStep21;
    QLabel* lblStep22;
    QLabel* lblStep23;
    QLabel* lblStep24;
    QLabel* lblStep25;
    QToolButton* sbtnPrevious1;
    QToolButton* sbtnNext1;
    QToolButton* sbtnHelpP3;
    QAction* miHelp3s1;
    QAction* miHelp3s2;
    QAction* miHelp3s3;
    QAction* miHelp3s4;
    QAction* miHelp3s5;
    QAction* miHelp3s6;
    QAction* miHelp3s7;

  public slots:
    void rgSpeciesClick();
    void rgSiteQualityClick();
    void rgHeightClick();
    void rgVolumeClick();

  private:
    void BuildLayout();
    QWidget* BuildStep4();
    QWidget* BuildResults();
    FormServices& form_;
};
