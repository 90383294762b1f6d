// Zelvo growth model engine: the settings model of a growth and yield table.
#include "engine/table_settings.h"

#include "engine/model_state.h"
#include "engine/projection.h"

#include <algorithm>

namespace zelvo {

namespace {

void ApplySite(const SiteSettings& s) {
    // An unknown species becomes 0, and a volume definition outside 0..3, including -1 for none
    // chosen, becomes 0. The other site values are copied unchecked.
    CurSpecies = std::uint8_t(KnownSpecies(s.species) ? s.species : 0);
    VolumeDef =
        std::uint8_t(s.volumeDefinition >= 0 && s.volumeDefinition <= 3 ? s.volumeDefinition : 0);
    SiteHeight = s.standHeight;
    SiteClass = s.siteClass;
    YieldClass = s.yieldClass;
    SiteAge = s.standAge;
    GCorrection = s.gCorrection;
    UseUserA0 = s.useUserA0;
    A0User = s.a0User;
}

void ApplyRegime(const RegimeSettings& r) {
    MeasureIsBasalArea = r.measureIsBasalArea;
    ThinStartAge = r.thinStartAge;
    ThinEndAge = r.thinEndAge;
    GTargetStart = r.gTargetStart;
    GTargetEnd = r.gTargetEnd;
    RSTargetStart = r.rsTargetStart;
    RSTargetEnd = r.rsTargetEnd;
    ThinModeStart = r.modeStart;
    ThinModeEnd = r.modeEnd;
}

// The last row bounds the measure that does not drive the thinning; the
// other pair has no bounds, and neither has without a regime.
void ApplyConstraints(const ConstraintSettings& c, const RegimeSettings& r) {
    ThinGMin = c.min[0];
    ThinGMax = NoMaximum;
    ThinVMin = c.min[1];
    ThinVMax = c.max[1];
    ThinPctMin = c.min[2];
    ThinPctMax = c.max[2];
    RS3Min = G3Min = NoMinimum;
    RS3Max = G3Max = NoMaximum;
    // With no approach chosen, both after-thinning pairs stay unbounded. A standard regime
    // (approach 0) always bounds the relative spacing; the basal area is bounded only with
    // approach 1 and spacing as the measure.
    if (r.approach < 0) return;
    const bool bySpacing = r.approach == 1 && !r.measureIsBasalArea;
    (bySpacing ? G3Min : RS3Min) = c.min[3];
    (bySpacing ? G3Max : RS3Max) = c.max[3];
}

void ApplyThinningYears(const ThinningYearSettings& t) {
    // A mode outside 0..2 is clamped, so -1 becomes Fixed. The list is built from the global table
    // ages, which must be set first.
    const IntervalMode mode = IntervalMode(std::clamp(t.intervalMode, 0, 2));
    ThinYears =
        BuildThinList(mode, t.fixedInterval, t.intervalDivisor, t.ages, TableStartAge, TableEndAge)
            .years;
}

void ApplyEntries(const std::vector<KeyedInValue>& entries) {
    // Entries outside the table are skipped, and a repeated code and row keeps the last value.
    ClearEnteredFlags();
    for (const KeyedInValue& e : entries) {
        if (e.code < 0 || e.code >= NumVars || e.row < 1 || e.row > MaxRows) continue;
        StandTable[e.code][e.row] = e.value;
        EnteredFlags[e.code][e.row] = true;
    }
}

} // namespace

std::vector<KeyedInValue> EnteredValues() {
    std::vector<KeyedInValue> entries;
    // Walks codes, then rows, the same order TableSettings::entries is kept in.
    for (int code = 0; code < NumVars; ++code)
        for (int row = 1; row <= MaxRows; ++row)
            if (EnteredFlags[code][row]) entries.push_back({code, row, StandTable[code][row]});
    return entries;
}

void ApplyTableSettings(const TableSettings& s) {
    ApplySite(s.site);
    ApplyRegime(s.regime);
    // The constraints read the regime's approach and measure. Further on, the table ages must be
    // set before the thinning years, which are built from them.
    ApplyConstraints(s.constraints, s.regime);
    TableStartAge = s.ages.tableStartAge;
    TableEndAge = s.ages.tableEndAge;
    ApplyThinningYears(s.thinningYears);
    ApplyEntries(s.entries);
}

} // namespace zelvo
