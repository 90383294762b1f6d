// Zelvo: page 3, tree species and site quality: steps 1 to 5, the site
// estimate and the fixed growth-rate parameter.
#pragma once

#include "controls/small_controls.h"
#include "engine/site_estimation.h"

#include <QWidget>
#include <optional>

namespace zelvo {
struct TableSettings;
}

class QAction;
class QGroupBox;
class QLabel;
class QToolButton;
class TEdit;
class TRadioGroup;
class TStringGrid;

// The inventory series as read from the grid.
struct InventoryReading {
    zelvo::InventorySeries series;
    int firstRow = -1;           // first grid row with a non-empty cell
    bool usable = false;         // at least two valid inventories
    bool firstRowUsable = false; // the first row alone gives a height at an age
};

class TSitePage : public QWidget {
    Q_OBJECT
  public:
    explicit TSitePage(QWidget* parent = nullptr);

    // Texts of the active language, species names included.
    void SetLanguage();
    // Lists the loaded species, names aligned so the scientific names line up.
    void InsertSpeciesNames();
    // Returns the page to its start state: no choices, field defaults, no
    // typed values kept, the estimated growth-rate parameter.
    void ResetControls();

    // Steps 1 to 5. Locked steps are disabled, their grids greyed, the site
    // inputs hidden but the inventory grid.
    void DisableSteps();
    void EnableStep(int step);
    void SetStepLook(int step, StepLook look);
    // Shows the input controls of the chosen site-quality source.
    void ShowSiteSource();
    // The four fixed-a0 controls.
    void ShowA0Controls(bool show);

    // Window state the page heeds: keyed-in table values exist (the page is
    // then disabled, yet its input still counts); the window refills its
    // controls; a click asks for help instead of acting.
    void SetEntriesExist(bool exist) { entriesExist_ = exist; }
    // While keyed-in values rest on them, the site (any entry) and the
    // volume and growth correction (keyed-in thinnings) take no input.
    void SetEntryLocks(bool anyEntries, bool thinEntries);
    void SetLoading(bool loading) { loading_ = loading; }
    void SetHelpMode(bool on) { helpMode_ = on; }

    // The chosen species code, -1 while none is chosen.
    int Species() const;
    // The user's heights are mean heights (Hg), not dominant heights.
    bool HeightIsMean() const;

    // Derives a0 and the site measures from the current input and shows
    // them in the result labels; 0 when nothing can be derived. With
    // showMessages false only the number checks of the grids speak.
    double EstimateA0parameter(bool showMessages);
    // Runs when the user leaves the page: the growth-rate parameter is
    // estimated from the input as it stands; a fixed a0 in force is pointed
    // out.
    void LeavePage();

    // The page's part of the settings model: the species and the site. Taking
    // shows the settings without running a handler; the model state must
    // hold them already.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

  signals:
    // The page's own previous and next buttons.
    void previousPageClicked();
    void nextPageClicked();
    // The input that opens step 2..6 was given.
    void stepUnlocked(int step);
    // After a choice of species (its code) and of height definition.
    void speciesChanged(int species);
    void heightDefinitionChanged(bool dominant);
    // The age at which the stand of the estimated site is 2 m high (plus a
    // year): the table should not start earlier.
    void earliestStartAge(int age);

  public slots:
    void rgSpeciesClick();
    void rgSiteQualityClick();
    void rgHeightClick();
    void rgVolumeClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout.
    void BuildLayout();
    QWidget* BuildStep4();
    QWidget* BuildResults();
    void ShowSpeciesTexts();
    // Fields.
    void ConnectFields();
    void ConnectField(TEdit* field, bool (TSitePage::*read)());
    bool ReadStandHeight();
    bool ReadSiteClass();
    bool ReadYieldClass();
    bool ReadStandAge();
    bool ReadGcorrection();
    bool ReadA0Field();
    bool ReadUserA0parameter(const QString& text);
    void GcorrectionEnter();
    void DefaultStandHeight();
    void SoilNotes();
    // The fixed growth-rate parameter.
    void PresetUserA0parameter();
    void ChangeA0parameterSettings();
    void ShowA0Panel();
    void ShowA0Mode();
    // The estimate.
    void EstimateAndStore(bool showMessages);
    bool Usable(const QWidget* w) const;
    bool InputsPresent() const;
    InventoryReading ReadInventoryData(bool showMessages);
    // Valid soil data store the coarse-sand share in SoilCoarseSand.
    bool ReadSoilTextureData(bool showMessages);
    void ReadInventoryInputs(bool showMessages, zelvo::SiteInputs& in);
    zelvo::SiteInputs ReadSiteInputs(bool showMessages);
    double DeriveFromSource(bool showMessages);
    void WarnSiteClass(double a0, bool showMessages);
    void RaiseStartAge();
    void ShowResults(double a0);
    void RewriteResults();

    bool entriesExist_ = false;
    bool siteLocked_ = false;
    bool volumeLocked_ = false;
    bool loading_ = false;
    bool helpMode_ = false;
    // A typed stand height or yield class is kept against the species
    // defaults.
    bool heightByUser_ = false;
    bool yieldClassByUser_ = false;
    const TEdit* returning_ = nullptr; // a rejected field the focus returns to
    // What the result labels show: a0, site index, site and yield class.
    struct ShownResults {
        double a0, siteIndex, siteClass, yieldClass;
    };
    std::optional<ShownResults> shownResults_;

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
};
