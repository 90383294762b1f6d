// Zelvo: the thinning regime of page 4 (standard regime or first and last
// thinning, measure, intensities and modes) and the interval controls of
// page 5.
#pragma once

#include <QObject>
#include <functional>

class FormServices;
class TConstraints;
class TEdit;
class TTableWriter;
class TTablesPage;
class TThinningPage;
class TTrackBar;

class TThinningRegime : public QObject {
    Q_OBJECT
  public:
    TThinningRegime(FormServices& form, TThinningPage& page4, TTablesPage& page5,
                    TTableWriter& writer, TConstraints& constraints,
                    std::function<bool()> thinEntriesExist, QObject* parent = nullptr);

    // Start state of a new table: defaults of the settings, fields rewritten.
    void ResetData();
    void SetTargetBasalAreas();
    void SetG3targetValue();
    void SetUpTargetBasalAreaElements();
    void SetThinningParameters();
    void SetThinIntervalObjects();
    void ExamineThinInterval();
    // Scale labels and symbols of the intensity column for the measure.
    void SetMeasureLabels();
    // The labels, fields and track bars of the regime in the model state.
    void ShowRegime();

    void rgPresetClick();
    void rgTargetGClick();
    void rgMeasureClick();
    void rgThinIntervalClick();
    void edtTargetGExit();
    void edtThinStartExit();
    void edtThinEndExit();
    void ReadThinIstart();
    void ReadThinIend();
    void ReadThinMstart();
    void ReadThinMend();
    void edtThinYearExit();

    double PresetTargetG[3] = {35, 25, 15}; // m2/ha light, heavy, very heavy
    double GTarget = 20;                    // m2/ha typed residual basal area
    bool TrackBarActive = false;

  private:
    void Connect();
    void ConnectField(TEdit* field, void (TThinningRegime::*exit)());
    void TrackBarChange();
    void MoveTrackBars();
    void WriteFields();
    bool ReadIntensity(TEdit* field, double& setting, TTrackBar* bar);
    bool ReadMode(TEdit* field, double& setting, TTrackBar* bar);
    FormServices& form_;
    TThinningPage& page4_;
    TTablesPage& page5_;
    TTableWriter& writer_;
    TConstraints& constraints_;
    std::function<bool()> thinEntriesExist_;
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
