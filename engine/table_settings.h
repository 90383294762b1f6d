// Zelvo growth model engine: the settings model of a growth and yield table,
// everything a table depends on, as the user gave it. The pages of the window
// write their part into it and take their part from it, the settings file
// reads and writes it, the tools and the tests build it; ApplyTableSettings
// fills the model state from it before a projection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/growth.h"
#include "engine/table_rules.h"

namespace zelvo {

// A bound of the constraints that is not given.
inline constexpr double NoMinimum = -10000;
inline constexpr double NoMaximum = 10000;

// Choices count from 0 in the order of their items; -1 means none chosen.

// Page 3: the species and the site.
struct SiteSettings {
    int species = -1;          // species code 0..6
    int source = -1;           // SiteSource
    int heightDefinition = -1; // 0 dominant height (Hdom), 1 mean height (Hg)
    int volumeDefinition = -1; // 0 total, 1/2/3 merchantable to 5/7/10 cm top
    double standHeight = 20;   // m, in the chosen height definition, at standAge
    double siteClass = 3;      // of the species' reference yield table, at standAge
    double yieldClass = 20;    // m3/ha/yr
    int standAge = 50;         // years
    // Cells as typed: age, height, G after thinning, thinned G of each
    // inventory; clay, silt, fine and coarse sand (%).
    std::array<std::array<std::string, 4>, MaxInventories> inventory;
    std::array<std::string, 4> soil;
    double gCorrection = 1; // factor on every basal-area increment
    bool useUserA0 = false; // the fixed a0 replaces the estimate
    double a0User = 0.01;
    // A typed stand height or yield class outlives the species' defaults.
    bool heightByUser = false;
    bool yieldClassByUser = false;
    bool operator==(const SiteSettings&) const = default;
};

// Page 4: the thinning regime.
struct RegimeSettings {
    int approach = -1;              // 0 a standard regime, 1 first and last thinning
    int standardRegime = -1;        // 0 light, 1 heavy, 2 very heavy thinning
    double targetG = 20;            // m2/ha, residual basal area typed for the standard regimes
    bool measureIsBasalArea = true; // false: the intensity is a relative spacing
    int thinStartAge = 20;          // years, first thinning
    int thinEndAge = 80;            // years, last thinning
    double gTargetStart = 25;       // m2/ha after the first thinning
    double gTargetEnd = 25;         // m2/ha after the last thinning
    double rsTargetStart = 15;      // %, relative spacing after the first thinning
    double rsTargetEnd = 15;        // %
    double modeStart = 0.9;         // D2/D1 of the first thinning
    double modeEnd = 1.0;           // D2/D1 of the last thinning
    bool operator==(const RegimeSettings&) const = default;
};

// Page 4: the rows of the constraints grid: the basal area a stand needs
// before a thinning is made (m2/ha, minimum only), the thinned volume
// (m3/ha), the thinned share of the basal area (%), and the relative
// spacing (%) or the basal area (m2/ha) after thinning, whichever does not
// drive the thinning.
struct ConstraintSettings {
    std::array<double, 4> min = {NoMinimum, NoMinimum, NoMinimum, NoMinimum};
    std::array<double, 4> max = {NoMaximum, NoMaximum, NoMaximum, NoMaximum};
    bool operator==(const ConstraintSettings&) const = default;
};

// Page 4: the ages the table covers.
struct AgeRangeSettings {
    int tableStartAge = 20;      // years
    int tableEndAge = 80;        // years
    bool startAgeByUser = false; // a typed start age is no longer raised by the site
    bool operator==(const AgeRangeSettings&) const = default;
};

// Page 5: the years shown and the thinning years.
struct ThinningYearSettings {
    int showYears = -1;              // 0 all years, 1 thinning years only
    int intervalMode = -1;           // IntervalMode
    int fixedInterval = 5;           // a thinning every N years
    int intervalDivisor = 10;        // a thinning every age/N years
    std::string ages = "30, 34, 40"; // the thinning ages as the free list shows them
    bool operator==(const ThinningYearSettings&) const = default;
};

// A value the user keyed into the table.
struct KeyedInValue {
    int code;     // variable code
    int row;      // table row, 1 = the start age
    double value; // in the variable's unit
    bool operator==(const KeyedInValue&) const = default;
};

struct TableSettings {
    SiteSettings site;
    RegimeSettings regime;
    ConstraintSettings constraints;
    AgeRangeSettings ages;
    ThinningYearSettings thinningYears;
    TableColumns columns = DefaultColumns();
    std::vector<KeyedInValue> entries; // by variable code, then row
    // Kept with the table: its description, the table font and the graphs.
    std::string description;                           // plain text, lines ended by "\n"
    int tableFontSize = 8;                             // points
    std::array<int, 7> graphX = {0, 0, 0, 0, 0, 0, 0}; // charts 1-6, large graph
    std::array<int, 7> graphY = {19, 22, 24, 21, 23, 26, 19};
    bool operator==(const TableSettings&) const = default;
};

// The keyed-in values of the model state, by variable code, then row.
std::vector<KeyedInValue> EnteredValues();

// Fills the model state's settings, thinning years and keyed-in values from
// the settings; every other keyed-in value is cleared. The site measures
// (site index, classes, a0) are then derived from the site's inputs by
// EstimateSite; the table itself by the projection.
void ApplyTableSettings(const TableSettings& settings);

} // namespace zelvo
