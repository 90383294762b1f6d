// Zelvo: the thinning regime of page 4: standard regime or first and last
// thinning, measure, intensities and modes.
#include "thinning/page_thinning.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

using namespace zelvo;

namespace thinning {

// Maps a track-bar position linearly onto 10..60 m2/ha in steps of 2.5: position 0 gives 10,
// position 10 gives 35 and TrackMax (20) gives 60.
double BasalAreaOfPosition(int p) {
    return 10 + p * 50.0 / TrackMax;
}
// Maps a position onto 10..50 % in steps of 2: position 10 gives 30.
double SpacingOfPosition(int p) {
    return 10 + p * 40.0 / TrackMax;
}
// Maps a position onto modes 0.8..1.2 in steps of 0.02: position 10 gives 1.0.
double ModeOfPosition(int p) {
    return 0.8 + p * 0.4 / TrackMax;
}
// Inverse of BasalAreaOfPosition, rounded to the nearest position: 35 gives 25*20/50 = 10, and 37
// gives 10.8, so position 11, which reads back as 37.5. Values outside 10..60 give positions
// outside 0..TrackMax.
int PositionOfBasalArea(double v) {
    return int(RoundHalfEven((v - 10) * TrackMax / 50));
}
// Inverse of SpacingOfPosition: 30 % gives 20*20/40 = 10.
int PositionOfSpacing(double v) {
    return int(RoundHalfEven((v - 10) * TrackMax / 40));
}
// Inverse of ModeOfPosition: 1.0 gives 0.2*20/0.4 = 10.
int PositionOfMode(double v) {
    return int(RoundHalfEven((v - 0.8) * TrackMax / 0.4));
}

// With t = (p0 - g)/(p0 - p2), which is 0 at the light target and 1 at the very heavy one, the
// start runs from 0.85 to 0.95 and the end from 0.95 to 1.00, both rounded to hundredths. For
// example, p0 = 35, p2 = 15 and g = 25 give t = 0.5, so the start is 90/100 = 0.90 and the end is
// 97.5, rounded half-even to 98, so 0.98.
ModePair InterpolatedModes(double g, double p0, double p2) {
    ModePair m;
    m.start = double(RoundHalfEven((p0 - g) * 10 / (p0 - p2) + 85)) / 100;
    m.end = double(RoundHalfEven((p0 - g) * 5 / (p0 - p2) + 95)) / 100;
    // A target above the light one makes t negative, and one below the very heavy one makes it
    // above 1. For example, g = 55 with 35/15 gives a start of 0.75, which is raised to 0.8.
    m.start = std::clamp(m.start, 0.8, 1.0);
    m.end = std::clamp(m.end, 0.8, 1.0);
    return m;
}

} // namespace thinning

namespace {

// Modes of the standard regimes, indexed like the rgTargetG items (light, heavy, very heavy). The
// first and last pairs equal InterpolatedModes at the light and very heavy targets.
constexpr double RegimeModeStart[3] = {0.85, 0.90, 0.95};
constexpr double RegimeModeEnd[3] = {0.95, 1.00, 1.00};

} // namespace

// Leaving the field and pressing Enter both run the same reader, so a typed value is taken either
// way.
void TThinningPage::ConnectField(TEdit* field, void (TThinningPage::*exit)()) {
    connect(field, &TEdit::Exited, this, exit);
    connect(field, &TEdit::EnterPressed, this, exit);
}

void TThinningPage::ConnectRegime() {
    connect(rgPreset, &TRadioGroup::Click, this, &TThinningPage::rgPresetClick);
    connect(rgTargetG, &TRadioGroup::Click, this, &TThinningPage::rgTargetGClick);
    connect(rgMeasure, &TRadioGroup::Click, this, &TThinningPage::rgMeasureClick);
    ConnectField(edtTargetG, &TThinningPage::edtTargetGExit);
    ConnectField(edtThinStart, &TThinningPage::edtThinStartExit);
    ConnectField(edtThinEnd, &TThinningPage::edtThinEndExit);
    ConnectField(edtThinIstart, &TThinningPage::ReadThinIstart);
    ConnectField(edtThinIend, &TThinningPage::ReadThinIend);
    ConnectField(edtThinMstart, &TThinningPage::ReadThinMstart);
    ConnectField(edtThinMend, &TThinningPage::ReadThinMend);
    for (TEdit* e : {edtTargetG, edtThinStart, edtThinEnd})
        connect(e, &TEdit::Entered, this, [this] { emit stepUnlocked(8); });
    // Typing in a field clears trackBarActive_. The bar->setValue in ReadIntensity and ReadMode
    // then reaches TrackBarChange with the flag off and does not overwrite the typed value with a
    // rounded bar position.
    for (TEdit* e : {edtThinIstart, edtThinIend, edtThinMstart, edtThinMend})
        connect(e, &TEdit::Entered, this, [this] {
            trackBarActive_ = false;
            emit stepUnlocked(8);
        });
    // Only a track bar the user has entered turns its value changes into settings through
    // TrackBarChange.
    for (TTrackBar* t : {tbThinIstart, tbThinIend, tbThinMstart, tbThinMend}) {
        connect(t, &TTrackBar::Entered, this, [this] {
            trackBarActive_ = true;
            emit stepUnlocked(8);
        });
        connect(t, &QSlider::valueChanged, this, &TThinningPage::TrackBarChange);
    }
}

void TThinningPage::rgPresetClick() {
    const int item = rgPreset->ItemIndex();
    if (item >= 0) emit stepUnlocked(7);
    // Item 1 (first and last thinning) keeps the user's measure. Item 0 (standard regime) forces
    // basal area, because the standard regimes are given as basal areas.
    if (item == 1) {
        MeasureIsBasalArea = rgMeasure->ItemIndex() == 0;
    } else if (item == 0) {
        MeasureIsBasalArea = true;
        // Set quietly: the measure is forced here, not chosen by the user.
        rgMeasure->SetItemIndexQuietly(0);
        SetMeasureLabels();
        WriteFields();
    }
    SetConstraintHeadings();
    ResetConstraint4();
    SetG3targetValue();
}

// Acts only for the standard regime. A typed target is matched to a preset or interpolated again;
// with an empty field no regime stays selected.
void TThinningPage::SetG3targetValue() {
    if (rgPreset->ItemIndex() != 0) return;
    if (!edtTargetG->text().isEmpty())
        SetUpTargetBasalAreaElements();
    else
        rgTargetG->SetItemIndex(-1);
}

void TThinningPage::SetTargetBasalAreas() {
    // Species below 3 get 35/25/15 m2/ha; the others get 45/35/25.
    const bool broadleaf = CurSpecies < 3;
    const double values[3] = {broadleaf ? 35.0 : 45.0, broadleaf ? 25.0 : 35.0,
                              broadleaf ? 15.0 : 25.0};
    std::copy(std::begin(values), std::end(values), presetTargetG_);
    SetTargetBasalAreaTexts();
    // A chosen regime takes the new species' value, as if chosen again.
    const int chosen = rgTargetG->ItemIndex();
    // Read before the re-selection so that a disabled age-range box is disabled again afterwards.
    const bool ageRangeDisabled = !gbAgeRange->isEnabled();
    if (chosen >= 0) {
        // Cleared quietly first so that choosing the same index again counts as a new choice.
        rgTargetG->SetItemIndexQuietly(-1);
        rgTargetG->SetItemIndex(chosen);
        if (ageRangeDisabled) gbAgeRange->setEnabled(false);
    }
}

void TThinningPage::SetTargetBasalAreaTexts() {
    const Txt names[3] = {Txt::LightThinning, Txt::HeavyThinning, Txt::VeryHeavyThinning};
    const QFontMetrics metrics(rgTargetG->font());
    // At least two blanks before each bracket, and the brackets in one
    // column even when a name is longer than the usual width.
    QString texts[3], brackets[3];
    // 180 px is the smallest column. The widest label (name, two blanks, bracket) widens it, and
    // shorter labels are then padded with blanks up to that width. The brackets line up to within
    // one blank's width.
    int width = 180;
    for (int i = 0; i < 3; ++i) {
        brackets[i] =
            QStringLiteral("(") + FormatGeneral(presetTargetG_[i]) + QStringLiteral(" m2/ha)");
        texts[i] = Tx(names[i]) + QStringLiteral("  ");
        width = std::max(width, metrics.horizontalAdvance(texts[i] + brackets[i]));
    }
    for (int i = 0; i < 3; ++i) {
        while (metrics.horizontalAdvance(texts[i] + brackets[i]) < width)
            texts[i] += QLatin1Char(' ');
        rgTargetG->SetItem(i, texts[i] + brackets[i]);
    }
}

void TThinningPage::rgTargetGClick() {
    const int i = rgTargetG->ItemIndex();
    if (i < 0) return;
    emit stepUnlocked(8);
    // Start and end get the same basal area, so a standard regime thins to one constant target;
    // the modes come from the regime tables.
    gTarget_ = presetTargetG_[i];
    edtTargetG->setText(FormatGeneral(gTarget_));
    GTargetStart = GTargetEnd = presetTargetG_[i];
    ThinModeStart = RegimeModeStart[i];
    ThinModeEnd = RegimeModeEnd[i];
    MoveTrackBars();
    WriteFields();
}

void TThinningPage::SetUpTargetBasalAreaElements() {
    int found = -1;
    // A typed target within 0.001 of a preset selects that preset, which applies its own modes.
    // Only other targets get interpolated modes below.
    for (int i = 0; i < 3 && found < 0; ++i)
        if (std::abs(gTarget_ - presetTargetG_[i]) < 0.001) found = i;
    rgTargetG->SetItemIndex(-1);
    if (found >= 0) {
        rgTargetG->SetItemIndex(found);
        return;
    }
    GTargetStart = GTargetEnd = gTarget_;
    const thinning::ModePair m =
        thinning::InterpolatedModes(gTarget_, presetTargetG_[0], presetTargetG_[2]);
    ThinModeStart = m.start;
    ThinModeEnd = m.end;
    MoveTrackBars();
    WriteFields();
}

// The regime's values on the basal-area scale of the track bars.
void TThinningPage::MoveTrackBars() {
    tbThinIstart->setValue(thinning::PositionOfBasalArea(GTargetStart));
    tbThinIend->setValue(thinning::PositionOfBasalArea(GTargetEnd));
    tbThinMstart->setValue(thinning::PositionOfMode(ThinModeStart));
    tbThinMend->setValue(thinning::PositionOfMode(ThinModeEnd));
}

// Any measure index other than 1, including none (-1), counts as basal area, here and in the
// methods below.
void TThinningPage::ShowRegime() {
    const bool byG = rgMeasure->ItemIndex() != 1;
    SetMeasureLabels();
    WriteFields();
    // Positions are rounded values: 37 m2/ha shows as position 11. With the flag on,
    // TrackBarChange would store 37.5 back, so the flag is off while the bars move and is then
    // restored.
    const bool active = trackBarActive_;
    trackBarActive_ = false; // the positions shown are no moves of the user's
    tbThinIstart->setValue(byG ? thinning::PositionOfBasalArea(GTargetStart)
                               : thinning::PositionOfSpacing(RSTargetStart));
    tbThinIend->setValue(byG ? thinning::PositionOfBasalArea(GTargetEnd)
                             : thinning::PositionOfSpacing(RSTargetEnd));
    tbThinMstart->setValue(thinning::PositionOfMode(ThinModeStart));
    tbThinMend->setValue(thinning::PositionOfMode(ThinModeEnd));
    trackBarActive_ = active;
}

// Basal area is shown without decimals, spacing with one decimal and modes with two.
void TThinningPage::WriteFields() {
    const bool byG = rgMeasure->ItemIndex() != 1;
    edtThinIstart->setText(FormatFixed(byG ? GTargetStart : RSTargetStart, byG ? 0 : 1));
    edtThinIend->setText(FormatFixed(byG ? GTargetEnd : RSTargetEnd, byG ? 0 : 1));
    edtThinMstart->setText(FormatFixed(ThinModeStart, 2));
    edtThinMend->setText(FormatFixed(ThinModeEnd, 2));
}

void TThinningPage::SetMeasureLabels() {
    const bool byG = rgMeasure->ItemIndex() != 1;
    lblI1->setText(Tx(Txt::ScaleI1));
    lblI2->setText(Tx(byG ? Txt::ScaleI2G : Txt::ScaleI2RS));
    lblI3->setText(Tx(byG ? Txt::ScaleI3G : Txt::ScaleI3RS));
    lblThinIset->setText(Tx(byG ? Txt::Gtarg : Txt::RSpct));
    lblThinIstart->setText(Tx(byG ? Txt::UnitG : Txt::UnitPct));
    lblThinIend->setText(Tx(byG ? Txt::UnitG : Txt::UnitPct));
}

void TThinningPage::rgMeasureClick() {
    emit stepUnlocked(8);
    MeasureIsBasalArea = rgMeasure->ItemIndex() == 0;
    SetMeasureLabels();
    // The track bars keep their positions and are read on the new scale, so position 10 turns from
    // 35 m2/ha into 30 %.
    SetThinningParameters();
    if (rgPreset->ItemIndex() == 1) rgTargetG->SetItemIndex(-1);
    SetConstraintHeadings();
    ResetConstraint4();
}

void TThinningPage::SetThinningParameters() {
    // Only the first-and-last approach takes values from the track bars, quantised to their steps.
    // Otherwise only the fields are rewritten from the stored values.
    if (rgPreset->ItemIndex() == 1) {
        const int is = tbThinIstart->value();
        const int ie = tbThinIend->value();
        if (rgMeasure->ItemIndex() == 0) {
            GTargetStart = thinning::BasalAreaOfPosition(is);
            GTargetEnd = thinning::BasalAreaOfPosition(ie);
        } else {
            RSTargetStart = thinning::SpacingOfPosition(is);
            RSTargetEnd = thinning::SpacingOfPosition(ie);
        }
        ThinModeStart = thinning::ModeOfPosition(tbThinMstart->value());
        ThinModeEnd = thinning::ModeOfPosition(tbThinMend->value());
    }
    WriteFields();
}

void TThinningPage::TrackBarChange() {
    if (!trackBarActive_) return;
    SetThinningParameters();
    // A bar moved by the user under the first-and-last approach no longer matches a standard
    // regime.
    if (rgPreset->ItemIndex() == 1) rgTargetG->SetItemIndex(-1);
}

void TThinningPage::edtTargetGExit() {
    TEdit* e = edtTargetG;
    double v = 0;
    // On rejection gTarget_ and the regime stay as they were.
    if (!CheckFloat(e->text(), &v) || !CheckRange(RangeCode::TargetBasalArea, e->text(), &v)) {
        e->Reject();
        return;
    }
    gTarget_ = v;
    SetUpTargetBasalAreaElements();
}

// Writes into whichever member the caller bound to setting and moves the bar. The range check
// follows the current measure. Returns false and leaves setting unchanged when the text is
// rejected.
bool TThinningPage::ReadIntensity(TEdit* field, double& setting, TTrackBar* bar) {
    const bool byG = rgMeasure->ItemIndex() != 1;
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

bool TThinningPage::ReadMode(TEdit* field, double& setting, TTrackBar* bar) {
    double v = 0;
    if (!CheckFloat(field->text(), &v) || !CheckRange(RangeCode::ThinMode, field->text(), &v)) {
        field->Reject();
        return false;
    }
    setting = v;
    bar->setValue(thinning::PositionOfMode(v));
    return true;
}

void TThinningPage::ReadThinIstart() {
    const bool byG = rgMeasure->ItemIndex() != 1;
    // Both branches of the conditional are lvalues, so the reference binds to the chosen member
    // itself.
    ReadIntensity(edtThinIstart, byG ? GTargetStart : RSTargetStart, tbThinIstart);
}

void TThinningPage::ReadThinIend() {
    const bool byG = rgMeasure->ItemIndex() != 1;
    ReadIntensity(edtThinIend, byG ? GTargetEnd : RSTargetEnd, tbThinIend);
}

void TThinningPage::ReadThinMstart() {
    ReadMode(edtThinMstart, ThinModeStart, tbThinMstart);
}

void TThinningPage::ReadThinMend() {
    ReadMode(edtThinMend, ThinModeEnd, tbThinMend);
}

void TThinningPage::edtThinStartExit() {
    TEdit* e = edtThinStart;
    int age = 0;
    // The age is stored only when it is an integer and within the range for its code.
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::ThinStartAge, e->text())) {
        e->Reject();
        return;
    }
    ThinStartAge = age;
}

void TThinningPage::edtThinEndExit() {
    TEdit* e = edtThinEnd;
    int age = 0;
    if (!CheckInteger(e->text(), &age) || !CheckRange(RangeCode::ThinEndAge, e->text())) {
        e->Reject();
        return;
    }
    ThinEndAge = age;
}
