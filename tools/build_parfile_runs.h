// Reference runs of the growth model against the reference yield tables: the
// figures by which the parameter-file builder fits and reports, and by which
// the calibration test judges the shipped file. Header-only so that the
// builder and the test share one definition of every figure.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"

namespace zelvo::calib {

// Ages over which the reference runs are judged.
inline constexpr int FirstAge = 30;    // years
inline constexpr int LastAge = 100;    // years
inline constexpr int ThinInterval = 5; // years between the reference run's thinnings

// First age of the reference run. The yield class counts the volume of every
// thinning since the stand was young; a run that starts late misses what the
// yield table thins before it, and only unduly fast growth could make up for
// that. Good sites thin most while young, so a run starts as early as the
// reference stand is usable: at the species' earliest start age, or later in
// its steps, once the reference mean height has reached the start height and
// the basal area has left its 1 m2/ha clamp two years before (Sitka spruce's
// is clamped up to 22 years on site class 4). Beech and oak reach their yield
// classes from 30 years and their height curves are followed more closely
// from there; ash and Douglas fir start at 20. Silver fir's poorer sites start
// at 30 because the height shape fitted with them from 20 or 25 years makes
// the engine's site-index search miss the site index of one a0 by 0.05 m.
struct RunStart {
    int earliest, latest, step; // years
    double startHeight;         // m, reference mean height at the start
};
inline constexpr RunStart RunStarts[NumSpecies] = {
    {30, 30, 5, 0.0}, {30, 30, 5, 0.0}, {20, 20, 5, 0.0},  {10, 30, 5, 3.0},
    {20, 30, 5, 3.0}, {20, 20, 5, 0.0}, {20, 30, 10, 7.5},
};

inline int RunStartAge(int species, double siteClass) {
    const RunStart& r = RunStarts[species];
    for (int age = r.earliest; age < r.latest; age += r.step)
        if (RefHeight(species, siteClass, age) >= r.startHeight &&
            RefBasalArea(species, siteClass, age - 2.0) > 1.0)
            return age;
    return r.latest;
}

// Diameter ratio D2/D1 of the reference run's thinnings: a thinning from
// below, as in the yield tables' own thinning grades. Norway spruce's tables
// thin less from below: their stem numbers fall more slowly for the basal
// area taken, most of all on the poorer sites, where a ratio of 0.85 leaves
// too few and too thick trees (and so too little volume per basal area).
inline constexpr double ReferenceThinRatios[NumSpecies] = {0.85, 0.85, 0.85, 0.88,
                                                           0.85, 0.85, 0.85};
inline double ReferenceThinRatio(int species) {
    return ReferenceThinRatios[species];
}

// Highest site class of the acceptance range (silver fir's table ends at 3).
inline double HighestClass(int species) {
    return species == 6 ? 3.0 : 4.0;
}

inline bool Finite(double x) {
    return std::isfinite(x) && x > Undefined;
}

// Dominant height of the reference table: its mean height through row 5.
inline double RefDomHeight(int species, double siteClass, double age) {
    const double hg = RefHeight(species, siteClass, age);
    if (!(hg > 1.3) || !std::isfinite(hg)) return Undefined;
    return DomHeightFromMean(species, hg);
}

// Site index of a site class: the dominant height at 50 years.
inline double SiteIndexOfClass(int species, double siteClass) {
    return RefDomHeight(species, siteClass, 50.0);
}

// The reference stem number, diameter and basal area of one age describe
// one stand only while N pi/4 D^2 agrees with G; where the stem-number
// formula collapses (the spruces at old ages) they part.
inline bool ConsistentReference(int species, double siteClass, double age) {
    const double n = RefStemNumber(species, siteClass, age);
    const double d = RefDiameter(species, siteClass, age) / 100.0;
    const double g = RefBasalArea(species, siteClass, age);
    if (!(n > 0) || !(d > 0) || !(g > 1.0)) return false;
    return std::fabs(n * 0.25 * M_PI * d * d / g - 1.0) <= 0.15;
}

// A reference stem number is usable where the formula has not collapsed:
// defined, above 50 per ha, not rising with age and consistent.
inline bool UsableRefStems(int species, double siteClass, double age) {
    // Sitka spruce's stem numbers keep falling after about 70 years while its
    // basal area stays at 42-46 m2/ha (37 stems per ha at 80 years): they
    // describe no stand.
    if (species == 4 && age > 70) return false;
    const double n = RefStemNumber(species, siteClass, age);
    if (!(n > 50) || n >= VarMax(vN1) || !std::isfinite(n)) return false;
    const double before = RefStemNumber(species, siteClass, age - 1.0);
    if (before > 0 && n > before) return false;
    return ConsistentReference(species, siteClass, age);
}

// A reference diameter is usable when it lies inside the admissible range
// (a clamped value carries no information), does not shrink with age and is
// consistent.
inline bool UsableRefDiameter(int species, double siteClass, double age) {
    const double d = RefDiameter(species, siteClass, age);
    if (!(d > VarMin(vD1)) || d >= VarMax(vD1) || !std::isfinite(d)) return false;
    const double before = RefDiameter(species, siteClass, age - 1.0);
    if (before > 0 && d < before) return false;
    return ConsistentReference(species, siteClass, age);
}

// Common settings of every run: site-index model, total volume, no
// constraints, no keyed-in values.
inline void PrepareRun(int species, double siteClass, int startAge, int endAge) {
    ResetModelState();
    CurSpecies = static_cast<std::uint8_t>(species);
    VolumeDef = 0;
    UseA0Model = false;
    UseUserA0 = false;
    SiteClass = siteClass;
    SiteIndex = SiteIndexOfClass(species, siteClass);
    YieldClass = YieldClassFromSiteClass(species, siteClass);
    GCorrection = 1.0;
    TableStartAge = startAge;
    TableEndAge = endAge;
    MeasureIsBasalArea = true;
    ThinYears.reset();
    ClearEnteredFlags();
    ClearUnenteredValues();
}

// The reference run: from the reference state at RunStartAge, every
// ThinInterval years the stand is thinned (D2/D1 = ReferenceThinRatio)
// back to the reference basal area when it has grown above it. The thinned basal
// area is keyed in row by row, so the projection is the engine's own.
inline void ReferenceRun(int species, double siteClass) {
    const int start = RunStartAge(species, siteClass);
    PrepareRun(species, siteClass, start, LastAge);
    ThinStartAge = start;
    ThinEndAge = LastAge;
    ThinModeStart = ThinModeEnd = ReferenceThinRatio(species);
    GTargetStart = GTargetEnd = 0.0;
    // Each step projects only as far as the next thinning age; the last
    // projection covers the whole run with every thinning in place.
    TableEndAge = std::min(start + ThinInterval, LastAge);
    ProjectTable();
    for (int age = start + ThinInterval; age <= LastAge; age += ThinInterval) {
        const int row = RowOfAge(age);
        const double g1 = StandTable[vG1][row];
        const double target = RefBasalArea(species, siteClass, age);
        TableEndAge = std::min(age + ThinInterval, LastAge);
        if (!(g1 > target) || !Finite(g1)) {
            ProjectStand(age);
            continue;
        }
        ThinYears.set(static_cast<std::size_t>(age));
        StandTable[vG2][row] = g1 - target;
        EnteredFlags[vG2][row] = true;
        ProjectStand(age);
    }
    TableEndAge = LastAge;
    ProjectTable();
}

struct RunFigures {
    double hdMaxErr = 0;  // largest |HD1/HDref - 1| over the ages
    double hdMeanErr = 0; // mean of the same
    double maxMai = 0;    // m3/ha/yr, largest mean annual volume increment
    double yieldClass = 0;
    double maiErr = 0;         // maxMai / yieldClass - 1
    double nMeanErr = 0;       // mean |N3/Nref - 1| at the thinning ages
    double dMeanErr = 0;       // mean |D3/Dref - 1| at the thinning ages
    int nCount = 0;            // ages with a usable reference stem number
    int dCount = 0;            // ages with a usable reference diameter
    int nFirst = 0, nLast = 0; // ages of the first and last usable stem number
    bool finite = true;        // every stand value of every row could be computed
};

// Figures of the table held by the engine after ReferenceRun.
inline RunFigures MeasureReferenceRun(int species, double siteClass) {
    RunFigures f;
    const int start = RunStartAge(species, siteClass);
    int hdCount = 0;
    for (int age = FirstAge; age <= LastAge; ++age) {
        const int row = RowOfAge(age);
        for (int code : {vHD1, vD1, vN1, vG1, vV1, vHD3, vD3, vN3, vG3, vV3})
            if (!Finite(StandTable[code][row]) || !(StandTable[code][row] > 0)) f.finite = false;
        const double ref = RefDomHeight(species, siteClass, age);
        const double hd = StandTable[vHD1][row];
        if (ref > 0) {
            const double e = Finite(hd) ? std::fabs(hd / ref - 1.0) : 1.0;
            f.hdMaxErr = std::max(f.hdMaxErr, e);
            f.hdMeanErr += e;
            ++hdCount;
        }
        const double mai = StandTable[vMeanV][row];
        if (Finite(mai)) f.maxMai = std::max(f.maxMai, mai);
        if ((age - start) % ThinInterval != 0 || age == start) continue;
        if (UsableRefStems(species, siteClass, age)) {
            const double n = StandTable[vN3][row];
            const double e =
                Finite(n) ? std::fabs(n / RefStemNumber(species, siteClass, age) - 1.0) : 1.0;
            f.nMeanErr += e;
            if (f.nCount == 0) f.nFirst = age;
            f.nLast = age;
            ++f.nCount;
        }
        if (UsableRefDiameter(species, siteClass, age)) {
            const double d = StandTable[vD3][row];
            f.dMeanErr +=
                Finite(d) ? std::fabs(d / RefDiameter(species, siteClass, age) - 1.0) : 1.0;
            ++f.dCount;
        }
    }
    if (hdCount > 0) f.hdMeanErr /= hdCount;
    if (f.nCount > 0) f.nMeanErr /= f.nCount;
    if (f.dCount > 0) f.dMeanErr /= f.dCount;
    f.yieldClass = YieldClassFromSiteClass(species, siteClass);
    f.maiErr = f.yieldClass > 0 ? f.maxMai / f.yieldClass - 1.0 : 1.0;
    return f;
}

// Standard thinning regimes: target basal area for broadleaves and conifers,
// diameter ratio at the first and the last regime age.
struct StandardRegime {
    double broadleafG, coniferG; // m2/ha
    double modeStart, modeEnd;
};
inline constexpr StandardRegime StandardRegimes[3] = {
    {35, 45, 0.85, 0.95}, // light
    {25, 35, 0.90, 1.00}, // heavy
    {15, 25, 0.95, 1.00}, // very heavy
};

inline constexpr int UserStartAge = 20;
inline constexpr int UserEndAge = 120;

struct UserTableFigures {
    double minStems = 1e9; // per ha, smallest N1 or N3
    double maxMai = 0;     // m3/ha/yr
    bool volumesInRange = true;
    bool finite = true;
};

// First age of a user table: 20 years, or later where the reference stand
// of the site class is still below 3 m mean height.
inline int UserTableStart(int species, double siteClass) {
    int age = UserStartAge;
    while (age < 60 && !(RefHeight(species, siteClass, age) >= 3.0))
        ++age;
    return age;
}

// Settings of a user table: site class chosen, site index from the reference
// mean height at 50 years.
inline void PrepareUserTable(int species, double siteClass) {
    PrepareRun(species, siteClass, UserTableStart(species, siteClass), UserEndAge);
    SiteAge = 50;
    SiteHg = RefHeight(species, siteClass, 50.0);
    SiteHD = DomHeightFromMean(species, SiteHg);
    SiteIndex = DomHeightAtAge(species, SiteHD, 50.0, 50.0);
}

// One of the standard regimes, thinned every five years from 20 years.
inline void SetStandardRegime(int species, int regime) {
    const StandardRegime& r = StandardRegimes[regime];
    GTargetStart = GTargetEnd = species < 3 ? r.broadleafG : r.coniferG;
    ThinModeStart = r.modeStart;
    ThinModeEnd = r.modeEnd;
    ThinStartAge = 20;
    ThinEndAge = 80;
    ThinYears.reset();
    for (int age = UserStartAge; age <= UserEndAge; age += 5)
        ThinYears.set(static_cast<std::size_t>(age));
}

// A table as a user makes it: a standard regime thinned every five years
// from 20 to 120 years.
inline UserTableFigures UserTable(int species, double siteClass, int regime) {
    const int startAge = UserTableStart(species, siteClass);
    PrepareUserTable(species, siteClass);
    SetStandardRegime(species, regime);
    ProjectTable();
    UserTableFigures f;
    for (int age = startAge; age <= UserEndAge; ++age) {
        const int row = RowOfAge(age);
        for (int code : {vHD1, vHg1, vD1, vN1, vG1, vV1, vF1, vRS1, vHD3, vHg3, vD3, vN3, vG3, vV3,
                         vF3, vRS3, vMeanV})
            if (!Finite(StandTable[code][row])) f.finite = false;
        f.minStems = std::min({f.minStems, StandTable[vN1][row], StandTable[vN3][row]});
        for (int code : {vV1, vV3}) {
            const double v = StandTable[code][row];
            if (!(v >= VarMin(code) && v <= VarMax(code))) f.volumesInRange = false;
        }
        if (Finite(StandTable[vMeanV][row])) f.maxMai = std::max(f.maxMai, StandTable[vMeanV][row]);
    }
    return f;
}

// The table of a user who thins nothing (an empty thinning list), measured
// against the largest reference basal area reached so far. The reference
// tables hold thinned stands only, so the fit has nothing to hold it to; the
// report shows it.
struct UnthinnedFigures {
    double maxRatio = 0; // largest G1 / (largest reference G up to that age)
    int maxRatioAge = 0; // years
    double g = 0, n = 0; // m2/ha and per ha at UserEndAge
    bool finite = true;
};

inline UnthinnedFigures UnthinnedTable(int species, double siteClass) {
    const int startAge = UserTableStart(species, siteClass);
    PrepareUserTable(species, siteClass);
    ProjectTable();
    UnthinnedFigures f;
    double refMax = 0;
    for (int age = startAge; age <= UserEndAge; ++age) {
        const int row = RowOfAge(age);
        for (int code : {vHD1, vD1, vN1, vG1, vV1})
            if (!Finite(StandTable[code][row])) f.finite = false;
        const double ref = RefBasalArea(species, siteClass, age);
        if (Finite(ref)) refMax = std::max(refMax, ref);
        const double g = StandTable[vG1][row];
        if (!(refMax > 0) || !Finite(g)) continue;
        if (g / refMax > f.maxRatio) {
            f.maxRatio = g / refMax;
            f.maxRatioAge = age;
        }
    }
    f.g = StandTable[vG1][RowOfAge(UserEndAge)];
    f.n = StandTable[vN1][RowOfAge(UserEndAge)];
    return f;
}

} // namespace zelvo::calib
