// Zelvo: page 4, thinning preset: steps 6 to 10, the thinning regime, the
// age range, the constraints and the initial state.
#pragma once

#include "controls/small_controls.h"
#include "engine/model_state.h"

#include <QWidget>

namespace zelvo {
struct TableSettings;
struct ErrorMarks;
} // namespace zelvo

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPainter;
class QRect;
class QToolButton;
class TEdit;
class TRadioGroup;
class TStringGrid;
class TTrackBar;

class TThinningPage : public QWidget {
    Q_OBJECT
  public:
    explicit TThinningPage(QWidget* parent = nullptr);

    void SetLanguage();
    // Returns the page to its start state: no choices, field defaults.
    void ResetControls();

    // Steps 6 to 10. Locked steps are disabled and their grids greyed.
    void DisableSteps();
    void EnableStep(int step);
    // Step 7b: the group of the chosen approach opens, the other closes.
    void EnableStep7b();
    void SetStepLook(int step, StepLook look);

    // The standard regimes of the species in the model state; a chosen
    // regime takes its new value.
    void SetTargetBasalAreas();
    // The first row of the initial-state grid follows the height definition.
    void SetHeightDefinition(bool dominant);
    // Keyed-in thinnings exist in the tables; the final step then stays as
    // it is.
    void SetThinEntriesExist(bool exist) { thinEntriesExist_ = exist; }
    // The first table row in the initial-state grid, with its error marks.
    void WriteInitialState(const zelvo::ErrorMarks& marks);
    // The initial-state grid shows nothing yet.
    bool InitialStateEmpty() const;
    void SetDeleteInitEntryEnabled(bool enabled);
    // Typed initial values that pass their checks become entries of the
    // first table row.
    void ReadInitialState();
    // The initial-state grid has the focus and its row holds an entry.
    bool DeleteInitEntryPossible() const;
    // Removes the entry of the initial-state grid's current row.
    void DeleteEntry();
    // An accepted value re-projects the table at once, or waits.
    void SetAutoUpdate(bool on) { autoUpdate_ = on; }
    void SetHelpMode(bool on) { helpMode_ = on; }
    // While keyed-in values rest on them, the start age (any entry) and the
    // regime and end age (keyed-in thinnings) take no input.
    void SetEntryLocks(bool anyEntries, bool thinEntries);

    // The page's part of the settings model: regime, constraints and ages.
    // Taking shows the settings without running a handler; the model state
    // must hold them already.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

  signals:
    void previousPageClicked();
    void nextPageClicked();
    // The input that opens step 7..10, and the final step, was given.
    void stepUnlocked(int step);
    void finalStepUnlocked();
    // A change that the saved table does not hold.
    void tableChanged();
    // The age range changed: the thinning list and the table follow.
    void ageRangeChanged();
    // A value was keyed into the initial state, or an entry removed.
    void entriesChanged();
    // The tables should be projected and written again.
    void tablesRequested();
    void deleteEntryEnabled(bool enabled);
    void helpRequested(int context);

  public slots:
    // The site allows no earlier start age than this; it replaces an
    // earlier one unless the user typed a start age.
    void OfferStartAge(int age);
    // Regime.
    void rgPresetClick();
    void rgTargetGClick();
    void rgMeasureClick();
    void edtTargetGExit();
    void edtThinStartExit();
    void edtThinEndExit();
    void ReadThinIstart();
    void ReadThinIend();
    void ReadThinMstart();
    void ReadThinMend();
    // Age range and constraints.
    void edtStartAgeEnter();
    void edtEndAgeEnter();
    void edtStartAgeExit();
    void edtEndAgeExit();
    void sgConstraintsEnter();
    void sgConstraintsSetEditText(int col, int row, const QString& text);
    // Initial state.
    void sgInitStateEnter();
    void sgInitStateSetEditText(int col, int row, const QString& text);
    void sgInitStateSelectCell(int col, int row, bool& canSelect);
    void sgInitStateExit();
    void sgInitStateClick();
    void miDelInitEntryClick();

  private:
    // Layout.
    QWidget* BuildRegime();
    QWidget* BuildThinningGroup();
    void BuildRightColumn(QGridLayout* grid);
    void ConnectRegime();
    void ConnectAgesAndGrids();
    void SetConstraintHeadings();
    void SetInitStateVariables();
    void SetInitStateLabel(int startAge);
    // Regime.
    void ConnectField(TEdit* field, void (TThinningPage::*exit)());
    void SetG3targetValue();
    void SetUpTargetBasalAreaElements();
    void SetThinningParameters();
    void SetMeasureLabels();
    void TrackBarChange();
    void MoveTrackBars();
    void ShowRegime();
    void WriteFields();
    bool ReadIntensity(TEdit* field, double& setting, TTrackBar* bar);
    bool ReadMode(TEdit* field, double& setting, TTrackBar* bar);
    // Constraints.
    void ReadConstraints(bool track);
    void ResetConstraint4();
    void sgConstraintsSelectCell(int col, int row, bool& canSelect);
    void sgConstraintsDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                               bool fixed);
    // Initial state.
    void ConnectInitState();
    void UpdateDeleteInitEntry();
    int InitStateVariableOfRow(int row) const;
    void ShowInitialState();
    bool Blocked(int code) const;
    void sgInitStateDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                             bool fixed);

    bool thinEntriesExist_ = false;
    double presetTargetG_[3] = {35, 25, 15}; // m2/ha light, heavy, very heavy
    double gTarget_ = 20;                    // m2/ha typed residual basal area
    bool trackBarActive_ = false;
    bool startAgeByUser_ = false;
    bool dominantHeight_ = true;
    bool editSessionOpen_ = false; // the blocked message is shown once per edit
    bool autoUpdate_ = true;
    bool helpMode_ = false;
    bool deletePossible_ = false; // as last told to the window
    bool startAgeLocked_ = false;
    bool regimeLocked_ = false;
    double initStateShown_[5] = {};
    bool initStateMarked_[zelvo::NumVars] = {}; // first-row error marks

    TRadioGroup* rgPreset;
    QGroupBox* gbTargetG;
    TRadioGroup* rgTargetG;
    QLabel* lblTargetG;
    TEdit* edtTargetG;
    QLabel* lblGunit;
    QGroupBox* gbThinning;
    TRadioGroup* rgMeasure;
    QLabel* lblTreatment;
    QLabel* lblThinIntens;
    QLabel* lblThinMode;
    QLabel* lblYear3;
    QLabel* lblYear4;
    TEdit* edtThinStart;
    TEdit* edtThinEnd;
    QLabel* lblThinIset;
    QLabel* lblThinMset;
    TEdit* edtThinIstart;
    TEdit* edtThinIend;
    TTrackBar* tbThinIstart;
    TTrackBar* tbThinIend;
    QLabel* lblThinIstart;
    QLabel* lblThinIend;
    TEdit* edtThinMstart;
    TEdit* edtThinMend;
    TTrackBar* tbThinMstart;
    TTrackBar* tbThinMend;
    QLabel* lblI1;
    QLabel* lblI2;
    QLabel* lblI3;
    QLabel* lblM1;
    QLabel* lblM2;
    QLabel* lblM3;
    QGroupBox* gbAgeRange;
    QLabel* lblStartAge;
    TEdit* edtStartAge;
    QLabel* lblYear1;
    QLabel* lblEndAge;
    TEdit* edtEndAge;
    QLabel* lblYear2;
    QLabel* lblConstraints;
    TStringGrid* sgConstraints;
    QLabel* lblInitState;
    TStringGrid* sgInitState;
    QLabel* lblStep31;
    QLabel* lblStep32;
    QLabel* lblStep32a;
    QLabel* lblStep33;
    QLabel* lblStep33a;
    QLabel* lblStep34;
    QLabel* lblStep35;
    QLabel* lblStep36;
    QToolButton* sbtnPrevious2;
    QToolButton* sbtnNext2;
    QToolButton* sbtnHelpP4;
    QAction* miHelp4s1;
    QAction* miHelp4s2;
    QAction* miHelp4s3;
    QAction* miHelp4s4;
    QAction* miHelp4s5;
    QAction* miHelp4s6;
    QAction* miDelInitEntry;
};

// Track-bar positions 0..20 and the values they stand for.
namespace thinning {
inline constexpr int TrackMax = 20;
double BasalAreaOfPosition(int p); // 10..60 m2/ha
double SpacingOfPosition(int p);   // 10..50 %
double ModeOfPosition(int p);      // 0.8..1.2
int PositionOfBasalArea(double v);
int PositionOfSpacing(double v);
int PositionOfMode(double v);
// Modes of a typed residual basal area between the standard regimes.
struct ModePair {
    double start, end;
};
ModePair InterpolatedModes(double gTarget, double lightTarget, double veryHeavyTarget);
} // namespace thinning
