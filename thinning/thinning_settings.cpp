// Zelvo: page 4's part of the settings model of a table.
#include "thinning/page_thinning.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"

using namespace zelvo;

namespace {

// A constraint cell: empty for no bound, else the bound as typed; a text
// that is no number keeps the bound read before.
double Bound(const TStringGrid* grid, int col, int row, double absent, double accepted) {
    const QString text = grid->Cell(col, row).trimmed();
    // An empty cell means no bound.
    if (text.isEmpty()) return absent;
    // Preset so that text ReadFloat cannot read leaves the earlier bound.
    double v = accepted;
    ReadFloat(text, &v);
    return v;
}

QString BoundText(double bound) {
    // The sentinels, and anything beyond them, give an empty cell, which Bound reads back as the
    // sentinel.
    return bound <= NoMinimum || bound >= NoMaximum ? QString() : FormatGeneral(bound);
}

} // namespace

void TThinningPage::WriteSettings(TableSettings& s) const {
    RegimeSettings& r = s.regime;
    r.approach = rgPreset->ItemIndex();
    r.standardRegime = rgTargetG->ItemIndex();
    r.targetG = gTarget_;
    // No selection (-1) is stored as basal area, as in WriteFields.
    r.measureIsBasalArea = rgMeasure->ItemIndex() != 1;
    r.thinStartAge = ThinStartAge;
    r.thinEndAge = ThinEndAge;
    r.gTargetStart = GTargetStart;
    r.gTargetEnd = GTargetEnd;
    r.rsTargetStart = RSTargetStart;
    r.rsTargetEnd = RSTargetEnd;
    r.modeStart = ThinModeStart;
    r.modeEnd = ThinModeEnd;
    const TStringGrid* g = sgConstraints;
    const bool bySpacing = r.approach == 1 && !r.measureIsBasalArea;
    ConstraintSettings& c = s.constraints;
    // Column 1 holds the minima of rows 1 to 4. For row 4 the fallback bound depends on whether
    // the first-and-last approach measures by spacing.
    c.min = {Bound(g, 1, 1, NoMinimum, ThinGMin), Bound(g, 1, 2, NoMinimum, ThinVMin),
             Bound(g, 1, 3, NoMinimum, ThinPctMin),
             Bound(g, 1, 4, NoMinimum, bySpacing ? G3Min : RS3Min)};
    // Row 1 has no maximum cell, so its maximum is always NoMaximum; TakeSettings likewise skips
    // column 2 of row 1.
    c.max = {NoMaximum, Bound(g, 2, 2, NoMaximum, ThinVMax), Bound(g, 2, 3, NoMaximum, ThinPctMax),
             Bound(g, 2, 4, NoMaximum, bySpacing ? G3Max : RS3Max)};
    s.ages = {TableStartAge, TableEndAge, startAgeByUser_};
}

void TThinningPage::TakeSettings(const TableSettings& s) {
    const RegimeSettings& r = s.regime;
    // Radio buttons are set quietly so that their click handlers do not overwrite the stored
    // values.
    rgPreset->SetItemIndexQuietly(r.approach);
    rgMeasure->SetItemIndexQuietly(r.measureIsBasalArea ? 0 : 1);
    // Cleared before SetTargetBasalAreas so that it re-selects no earlier regime. The stored
    // regime is then set quietly, so the stored intensities and modes are kept rather than the
    // preset ones.
    rgTargetG->SetItemIndexQuietly(-1);
    SetTargetBasalAreas();
    rgTargetG->SetItemIndexQuietly(r.standardRegime);
    gTarget_ = r.targetG;
    edtTargetG->setText(FormatGeneral(r.targetG));
    edtThinStart->setText(QString::number(r.thinStartAge));
    edtThinEnd->setText(QString::number(r.thinEndAge));
    ShowRegime();
    const ConstraintSettings& c = s.constraints;
    for (int row = 1; row <= 4; ++row) {
        sgConstraints->SetCell(1, row, BoundText(c.min[row - 1]));
        if (row > 1) sgConstraints->SetCell(2, row, BoundText(c.max[row - 1]));
    }
    SetConstraintHeadings();
    edtStartAge->setText(QString::number(s.ages.tableStartAge));
    edtEndAge->setText(QString::number(s.ages.tableEndAge));
    startAgeByUser_ = s.ages.startAgeByUser;
    SetInitStateLabel(s.ages.tableStartAge);
    dominantHeight_ = s.site.heightDefinition != 1;
    SetInitStateVariables();
}

void TThinningPage::OfferStartAge(int age) {
    // Only a start age the user has not set is replaced, and only by an age strictly between the
    // current start and end: with 20..100, 30 is taken but 20 and 100 are not.
    if (startAgeByUser_ || !(TableStartAge < age && age < TableEndAge)) return;
    TableStartAge = age;
    edtStartAge->setText(QString::number(age));
}
