// Zelvo: what page 3 does with its input: the handlers of the species and
// site choices, the fields and grids, the fixed growth-rate parameter and the
// estimate of the growth-rate parameter a0 with the site measures.
#pragma once

#include <QObject>
#include <functional>

#include "engine/growth.h"
#include "engine/site_estimation.h"

class FormServices;
class QWidget;
class TEdit;
class TSitePage;

// Window state that page 3 reads or changes but that lives elsewhere (the
// main window, page 4, the dialogs). Every hook may be left empty.
struct SiteHooks {
    // Keyed-in table values exist (the input pages are then disabled).
    std::function<bool()> entriesExist;
    // The user has typed a table start age.
    std::function<bool()> startAgeByUser;
    // The estimate raised the table start age; page 4 shows the new age.
    std::function<void(int age)> showStartAge;
    // The menu item that shows the growth-rate parameter is checked.
    std::function<bool()> showA0param;
    // After a species choice: the preset target basal areas follow the species.
    std::function<void()> speciesChanged;
    // After a height-definition choice: the variable dialog and the rows of
    // the initial-state grid follow the definition (true: dominant height).
    std::function<void(bool dominant)> heightDefinitionChanged;
};

// The inventory series as read from the grid.
struct InventoryReading {
    zelvo::InventorySeries series;
    int firstRow = -1;           // first grid row with a non-empty cell
    bool usable = false;         // at least two valid inventories
    bool firstRowUsable = false; // the first row alone gives a height at an age
};

// The behaviour of page 3. The controls belong to the page; this object
// connects to their events.
class TSiteInput : public QObject {
    Q_OBJECT
  public:
    TSiteInput(TSitePage& page, FormServices& form, QObject* parent = nullptr);

    SiteHooks hooks;
    // A typed stand height or yield class is kept against the species
    // defaults (also set by opening a table file).
    bool HeightByUser = false;
    bool YieldClassByUser = false;

    // Start state of a new table: flags cleared, fixed-a0 mode off.
    void Reset();

    // Derives a0 and the site measures from the current input and shows
    // them in the result labels; 0 when nothing can be derived. With
    // showMessages false only the number checks of the grids speak.
    double EstimateA0parameter(bool showMessages);
    static void PresetUserA0parameter();
    void ChangeA0parameterSettings();
    bool ReadUserA0parameter(const QString& text);
    // The four fixed-a0 controls show while the menu item is checked and
    // page 4 is open.
    void UpdateShowA0paramObjects(bool menuChecked, bool page4Enabled);
    // Leaving the page: estimate quietly; a fixed a0 in force is pointed out.
    void LeavePage();
    // The fixed-a0 panel and field as the mode in force asks.
    void ShowA0Mode();

    InventoryReading ReadInventoryData(bool showMessages);
    // Valid soil data store the coarse-sand share in SoilCoarseSand.
    bool ReadSoilTextureData(bool showMessages);

  public slots:
    void rgSpeciesClick();
    void rgHeightClick();
    void rgSiteQualityClick();
    void rgVolumeClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectFields();
    void ConnectField(TEdit* field, bool (TSiteInput::*read)());
    bool ReadStandHeight();
    bool ReadSiteClass();
    bool ReadYieldClass();
    bool ReadStandAge();
    bool ReadGcorrection();
    bool ReadA0Field();
    void GcorrectionEnter();
    // Stores the estimate and writes it into the a0 field unless fixed.
    void EstimateAndStore(bool showMessages);
    void DefaultStandHeight();
    void SoilNotes();
    void ShowA0Panel();
    bool Usable(const QWidget* w) const;
    bool InputsPresent() const;
    void ReadInventoryInputs(bool showMessages, zelvo::SiteInputs& in);
    zelvo::SiteInputs ReadSiteInputs(bool showMessages);
    double DeriveFromSource(bool showMessages);
    void WarnSiteClass(double a0, bool showMessages);
    void RaiseStartAge();
    void ShowResults(double a0);
    bool HeightIsMean() const;

    TSitePage& page_;
    FormServices& form_;
    const TEdit* returning_ = nullptr; // a rejected field the focus returns to
};
