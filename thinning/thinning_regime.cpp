// Zelvo: the thinning regime of page 4 and the interval controls of page 5.
#include "thinning/thinning_regime.h"

#include "controls/form_services.h"
#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"
#include "thinning/constraints.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "thinning/table_writer.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

using namespace zelvo;

namespace thinning {

double BasalAreaOfPosition(int p) {
    return 10 + p * 50.0 / TrackMax;
}
double SpacingOfPosition(int p) {
    return 10 + p * 40.0 / TrackMax;
}
double ModeOfPosition(int p) {
    return 0.8 + p * 0.4 / TrackMax;
}
int PositionOfBasalArea(double v) {
    return int(RoundHalfEven((v - 10) * TrackMax / 50));
}
int PositionOfSpacing(double v) {
    return int(RoundHalfEven((v - 10) * TrackMax / 40));
}
int PositionOfMode(double v) {
    return int(RoundHalfEven((v - 0.8) * TrackMax / 0.4));
}

ModePair InterpolatedModes(double g, double p0, double p2) {
    ModePair m;
    m.start = double(RoundHalfEven((p0 - g) * 10 / (p0 - p2) + 85)) / 100;
    m.end = double(RoundHalfEven((p0 - g) * 5 / (p0 - p2) + 95)) / 100;
    m.start = std::clamp(m.start, 0.8, 1.0);
    m.end = std::clamp(m.end, 0.8, 1.0);
    return m;
}

} // namespace thinning

namespace {

constexpr double RegimeModeStart[3] = {0.85, 0.90, 0.95};
constexpr double RegimeModeEnd[3] = {0.95, 1.00, 1.00};

} // namespace

TThinningRegime::TThinningRegime(FormServices& form, TThinningPage& page4, TTablesPage& page5,
                                 TTableWriter& writer, TConstraints& constraints,
                                 std::function<bool()> thinEntriesExist, QObject* parent)
    : QObject(parent), form_(form), page4_(page4), page5_(page5), writer_(writer),
      constraints_(constraints), thinEntriesExist_(std::move(thinEntriesExist)) {
    Connect();
}

void TThinningRegime::ConnectField(TEdit* field, void (TThinningRegime::*exit)()) {
    connect(field, &TEdit::Exited, this, exit);
    connect(field, &TEdit::EnterPressed, this, exit);
}

void TThinningRegime::Connect() {
    TThinningPage& p = page4_;
    connect(p.rgPreset, &TRadioGroup::Click, this, &TThinningRegime::rgPresetClick);
    connect(p.rgTargetG, &TRadioGroup::Click, this, &TThinningRegime::rgTargetGClick);
    connect(p.rgMeasure, &TRadioGroup::Click, this, &TThinningRegime::rgMeasureClick);
    ConnectField(p.edtTargetG, &TThinningRegime::edtTargetGExit);
    ConnectField(p.edtThinStart, &TThinningRegime::edtThinStartExit);
    ConnectField(p.edtThinEnd, &TThinningRegime::edtThinEndExit);
    ConnectField(p.edtThinIstart, &TThinningRegime::ReadThinIstart);
    ConnectField(p.edtThinIend, &TThinningRegime::ReadThinIend);
    ConnectField(p.edtThinMstart, &TThinningRegime::ReadThinMstart);
    ConnectField(p.edtThinMend, &TThinningRegime::ReadThinMend);
    for (TEdit* e : {p.edtTargetG, p.edtThinStart, p.edtThinEnd})
        connect(e, &TEdit::Entered, this, [this] { form_.EnableStep(8); });
    for (TEdit* e : {p.edtThinIstart, p.edtThinIend, p.edtThinMstart, p.edtThinMend})
        connect(e, &TEdit::Entered, this, [this] {
            TrackBarActive = false;
            form_.EnableStep(8);
        });
    for (TTrackBar* t : {p.tbThinIstart, p.tbThinIend, p.tbThinMstart, p.tbThinMend}) {
        connect(t, &TTrackBar::Entered, this, [this] {
            TrackBarActive = true;
            form_.EnableStep(8);
        });
        connect(t, &QSlider::valueChanged, this, &TThinningRegime::TrackBarChange);
    }
    TTablesPage& q = page5_;
    connect(q.rgThinInterval, &TRadioGroup::Click, this, &TThinningRegime::rgThinIntervalClick);
    connect(q.rgShowYears, &TRadioGroup::Click, &writer_, &TTableWriter::rgShowYearsClick);
    connect(q.udThinInterval1, &TUpDown::Click, this, &TThinningRegime::ExamineThinInterval);
    connect(q.udThinInterval2, &TUpDown::Click, this, &TThinningRegime::ExamineThinInterval);
    ConnectField(q.edtThinInterval1, &TThinningRegime::ExamineThinInterval);
    ConnectField(q.edtThinInterval2, &TThinningRegime::ExamineThinInterval);
    ConnectField(q.edtThinYear, &TThinningRegime::edtThinYearExit);
}

void TThinningRegime::ResetData() {
    GTarget = 20;
    TrackBarActive = false;
    page4_.edtTargetG->setText(FormatGeneral(GTarget));
    SetMeasureLabels();
    WriteFields();
}

void TThinningRegime::rgPresetClick() {
    const int item = page4_.rgPreset->ItemIndex();
    if (item >= 0) form_.EnableStep(7);
    if (item == 1) {
        MeasureIsBasalArea = page4_.rgMeasure->ItemIndex() == 0;
    } else if (item == 0) {
        MeasureIsBasalArea = true;
        // Set quietly: the measure is forced here, not chosen by the user.
        page4_.rgMeasure->blockSignals(true);
        page4_.rgMeasure->SetItemIndex(0);
        page4_.rgMeasure->blockSignals(false);
        SetMeasureLabels();
        WriteFields();
    }
    page4_.SetConstraintHeadings();
    constraints_.ResetConstraint4();
    SetG3targetValue();
}

void TThinningRegime::SetG3targetValue() {
    if (page4_.rgPreset->ItemIndex() != 0) return;
    if (!page4_.edtTargetG->text().isEmpty())
        SetUpTargetBasalAreaElements();
    else
        page4_.rgTargetG->SetItemIndex(-1);
}

void TThinningRegime::SetTargetBasalAreas() {
    const bool broadleaf = CurSpecies < 3;
    const double values[3] = {broadleaf ? 35.0 : 45.0, broadleaf ? 25.0 : 35.0,
                              broadleaf ? 15.0 : 25.0};
    std::copy(std::begin(values), std::end(values), PresetTargetG);
    const Txt names[3] = {Txt::LightThinning, Txt::HeavyThinning, Txt::VeryHeavyThinning};
    const QFontMetrics metrics(page4_.rgTargetG->font());
    // At least two blanks before each bracket, and the brackets in one
    // column even when a name is longer than the usual width.
    QString texts[3], brackets[3];
    int width = 180;
    for (int i = 0; i < 3; ++i) {
        brackets[i] =
            QStringLiteral("(") + FormatGeneral(PresetTargetG[i]) + QStringLiteral(" m2/ha)");
        texts[i] = Tx(names[i]) + QStringLiteral("  ");
        width = std::max(width, metrics.horizontalAdvance(texts[i] + brackets[i]));
    }
    QStringList items;
    for (int i = 0; i < 3; ++i) {
        while (metrics.horizontalAdvance(texts[i] + brackets[i]) < width)
            texts[i] += QLatin1Char(' ');
        items << texts[i] + brackets[i];
    }
    const int chosen = page4_.rgTargetG->ItemIndex();
    const bool ageRangeDisabled = !page4_.gbAgeRange->isEnabled();
    page4_.rgTargetG->SetItems(items);
    if (chosen >= 0) {
        page4_.rgTargetG->SetItemIndex(chosen);
        if (ageRangeDisabled) page4_.gbAgeRange->setEnabled(false);
    }
}

void TThinningRegime::rgTargetGClick() {
    const int i = page4_.rgTargetG->ItemIndex();
    if (i < 0) return;
    form_.EnableStep(8);
    GTarget = PresetTargetG[i];
    page4_.edtTargetG->setText(FormatGeneral(GTarget));
    GTargetStart = GTargetEnd = PresetTargetG[i];
    ThinModeStart = RegimeModeStart[i];
    ThinModeEnd = RegimeModeEnd[i];
    MoveTrackBars();
    WriteFields();
}

void TThinningRegime::SetUpTargetBasalAreaElements() {
    int found = -1;
    for (int i = 0; i < 3 && found < 0; ++i)
        if (std::abs(GTarget - PresetTargetG[i]) < 0.001) found = i;
    page4_.rgTargetG->SetItemIndex(-1);
    if (found >= 0) {
        page4_.rgTargetG->SetItemIndex(found);
        return;
    }
    GTargetStart = GTargetEnd = GTarget;
    const thinning::ModePair m =
        thinning::InterpolatedModes(GTarget, PresetTargetG[0], PresetTargetG[2]);
    ThinModeStart = m.start;
    ThinModeEnd = m.end;
    MoveTrackBars();
    WriteFields();
}

// The regime's values on the basal-area scale of the track bars.
void TThinningRegime::MoveTrackBars() {
    page4_.tbThinIstart->setValue(thinning::PositionOfBasalArea(GTargetStart));
    page4_.tbThinIend->setValue(thinning::PositionOfBasalArea(GTargetEnd));
    page4_.tbThinMstart->setValue(thinning::PositionOfMode(ThinModeStart));
    page4_.tbThinMend->setValue(thinning::PositionOfMode(ThinModeEnd));
}

void TThinningRegime::ShowRegime() {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    SetMeasureLabels();
    WriteFields();
    const bool active = TrackBarActive;
    TrackBarActive = false; // the positions shown are no moves of the user's
    page4_.tbThinIstart->setValue(byG ? thinning::PositionOfBasalArea(GTargetStart)
                                      : thinning::PositionOfSpacing(RSTargetStart));
    page4_.tbThinIend->setValue(byG ? thinning::PositionOfBasalArea(GTargetEnd)
                                    : thinning::PositionOfSpacing(RSTargetEnd));
    page4_.tbThinMstart->setValue(thinning::PositionOfMode(ThinModeStart));
    page4_.tbThinMend->setValue(thinning::PositionOfMode(ThinModeEnd));
    TrackBarActive = active;
}

void TThinningRegime::WriteFields() {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    page4_.edtThinIstart->setText(FormatFixed(byG ? GTargetStart : RSTargetStart, byG ? 0 : 1));
    page4_.edtThinIend->setText(FormatFixed(byG ? GTargetEnd : RSTargetEnd, byG ? 0 : 1));
    page4_.edtThinMstart->setText(FormatFixed(ThinModeStart, 2));
    page4_.edtThinMend->setText(FormatFixed(ThinModeEnd, 2));
}

void TThinningRegime::SetMeasureLabels() {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    page4_.lblI1->setText(Tx(Txt::ScaleI1));
    page4_.lblI2->setText(Tx(byG ? Txt::ScaleI2G : Txt::ScaleI2RS));
    page4_.lblI3->setText(Tx(byG ? Txt::ScaleI3G : Txt::ScaleI3RS));
    page4_.lblThinIset->setText(Tx(byG ? Txt::Gtarg : Txt::RSpct));
    page4_.lblThinIstart->setText(Tx(byG ? Txt::UnitG : Txt::UnitPct));
    page4_.lblThinIend->setText(Tx(byG ? Txt::UnitG : Txt::UnitPct));
}

void TThinningRegime::rgMeasureClick() {
    form_.EnableStep(8);
    MeasureIsBasalArea = page4_.rgMeasure->ItemIndex() == 0;
    SetMeasureLabels();
    SetThinningParameters();
    if (page4_.rgPreset->ItemIndex() == 1) page4_.rgTargetG->SetItemIndex(-1);
    page4_.SetConstraintHeadings();
    constraints_.ResetConstraint4();
}

void TThinningRegime::SetThinningParameters() {
    if (page4_.rgPreset->ItemIndex() == 1) {
        const int is = page4_.tbThinIstart->value();
        const int ie = page4_.tbThinIend->value();
        if (page4_.rgMeasure->ItemIndex() == 0) {
            GTargetStart = thinning::BasalAreaOfPosition(is);
            GTargetEnd = thinning::BasalAreaOfPosition(ie);
        } else {
            RSTargetStart = thinning::SpacingOfPosition(is);
            RSTargetEnd = thinning::SpacingOfPosition(ie);
        }
        ThinModeStart = thinning::ModeOfPosition(page4_.tbThinMstart->value());
        ThinModeEnd = thinning::ModeOfPosition(page4_.tbThinMend->value());
    }
    WriteFields();
}

void TThinningRegime::TrackBarChange() {
    if (!TrackBarActive) return;
    SetThinningParameters();
    if (page4_.rgPreset->ItemIndex() == 1) page4_.rgTargetG->SetItemIndex(-1);
}

void TThinningRegime::edtTargetGExit() {
    TEdit* e = page4_.edtTargetG;
    double v = 0;
    if (!CheckFloat(e->text(), &v) || !CheckRange(RangeCode::TargetBasalArea, e->text(), &v)) {
        e->Reject();
        return;
    }
    GTarget = v;
    SetUpTargetBasalAreaElements();
}

bool TThinningRegime::ReadIntensity(TEdit* field, double& setting, TTrackBar* bar) {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    double v = 0;
    if (!CheckFloat(field->text(), &v) ||
        !CheckRange(byG ? RangeCode::TargetBasalArea : RangeCode::TargetSpacing, field->text(),
                    &v)) {
        field->Reject();
        return false;
    }
    setting = v;
    bar->setValue(byG ? thinning::PositionOfBasalArea(v) : thinning::PositionOfSpacing(v));
    return true;
}

bool TThinningRegime::ReadMode(TEdit* field, double& setting, TTrackBar* bar) {
    double v = 0;
    if (!CheckFloat(field->text(), &v) || !CheckRange(RangeCode::ThinMode, field->text(), &v)) {
        field->Reject();
        return false;
    }
    setting = v;
    bar->setValue(thinning::PositionOfMode(v));
    return true;
}

void TThinningRegime::ReadThinIstart() {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    ReadIntensity(page4_.edtThinIstart, byG ? GTargetStart : RSTargetStart, page4_.tbThinIstart);
}

void TThinningRegime::ReadThinIend() {
    const bool byG = page4_.rgMeasure->ItemIndex() != 1;
    ReadIntensity(page4_.edtThinIend, byG ? GTargetEnd : RSTargetEnd, page4_.tbThinIend);
}

void TThinningRegime::ReadThinMstart() {
    ReadMode(page4_.edtThinMstart, ThinModeStart, page4_.tbThinMstart);
}

void TThinningRegime::ReadThinMend() {
    ReadMode(page4_.edtThinMend, ThinModeEnd, page4_.tbThinMend);
}

void TThinningRegime::edtThinStartExit() {
    TEdit* e = page4_.edtThinStart;
    int age = 0;
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::ThinStartAge, e->text())) {
        e->Reject();
        return;
    }
    ThinStartAge = age;
}

void TThinningRegime::edtThinEndExit() {
    TEdit* e = page4_.edtThinEnd;
    int age = 0;
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::ThinEndAge, e->text())) {
        e->Reject();
        return;
    }
    ThinEndAge = age;
}

void TThinningRegime::SetThinIntervalObjects() {
    TTablesPage& p = page5_;
    const int item = p.rgThinInterval->ItemIndex();
    const bool free = !(thinEntriesExist_ && thinEntriesExist_());
    for (QWidget* w :
         {static_cast<QWidget*>(p.lblThinInterval1), static_cast<QWidget*>(p.edtThinInterval1),
          static_cast<QWidget*>(p.udThinInterval1)})
        w->setEnabled(free && item == 0);
    for (QWidget* w :
         {static_cast<QWidget*>(p.lblThinInterval2), static_cast<QWidget*>(p.edtThinInterval2),
          static_cast<QWidget*>(p.udThinInterval2)})
        w->setEnabled(free && item == 1);
    p.edtThinYear->setEnabled(free && item == 2);
    p.lblThinYear->setEnabled(item == 2);
}

void TThinningRegime::rgThinIntervalClick() {
    SetThinIntervalObjects();
    if (form_.Loading()) return;
    writer_.EstablishThinList();
    writer_.SetTableLength();
}

void TThinningRegime::ExamineThinInterval() {
    TTablesPage& p = page5_;
    TEdit* active = p.rgThinInterval->ItemIndex() == 0 ? p.edtThinInterval1 : p.edtThinInterval2;
    if (!CheckInteger(active->text()) || !CheckRange(RangeCode::ThinInterval, active->text())) {
        active->Reject();
        return;
    }
    ReadInteger(p.edtThinInterval2->text(), &writer_.IntervalDivisor);
    ReadInteger(p.edtThinInterval1->text(), &writer_.FixedInterval);
    writer_.EstablishThinList();
    writer_.SetTableLength();
}

void TThinningRegime::edtThinYearExit() {
    writer_.EstablishThinList();
    writer_.SetTableLength();
}
