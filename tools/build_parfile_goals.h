// The paths a user takes through the site page, measured on the coefficients
// in memory: does the table pass through the height the user entered, does
// the site index mean the height at 50 years, does a0 stay inside its search
// range, and does total production stay level across the standard regimes.
// Shared by the parameter-file builder (fit and report) and the calibration
// test, so that both judge by one definition.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/build_parfile_runs.h"

namespace zelvo::calib {

// Highest site class a user may choose for the species.
inline double BoundClass(int species) {
    return SiteClassBounds(species).highest;
}

// First age of a table on a user's path: 20 years, or later where the
// reference stand of the site class is still below 3 m mean height.
inline int PathStartAge(int species, double siteClass) {
    return UserTableStart(species, siteClass);
}

// Site settings of a table whose site class and site index are known.
inline void SetPathSite(int species, double siteClass, double siteIndex, int startAge, int endAge) {
    PrepareRun(species, siteClass, startAge, endAge);
    SiteIndex = siteIndex;
}

// Dominant height before thinning at an age of the table in memory.
inline double TableHeightAt(int age) {
    const int row = RowOfAge(age);
    if (row < 1 || row > MaxRows) return Undefined;
    return StandTable[vHD1][row];
}

// --- the floors --------------------------------------------------------------

// What a study of the equations' forms reached per species (fractions): (a)
// worst and median error of the entered heights, and the worst error of the
// site-class and fixed-a0 tables at 50 years, (b) and (c). The fit aims
// below them; where it cannot, the calibration test states what it reaches.
struct Floors {
    double pointWorst, pointMedian, siteIndex;
};
inline constexpr Floors FloorsOf[NumSpecies] = {
    {0.06, 0.025, 0.05}, // beech
    {0.04, 0.025, 0.05}, // oak
    {0.04, 0.025, 0.04}, // ash
    {0.13, 0.065, 0.10}, // Norway spruce
    {0.09, 0.06, 0.08},  // Sitka spruce
    {0.02, 0.01, 0.02},  // Douglas fir
    {0.02, 0.015, 0.02}, // silver fir
};

// --- the grids on which the paths are measured -----------------------------

// Entered heights and site classes of one measurement: heights every
// heightStep metres at ages every ageStep years, site classes up to
// topClass (0: the species' highest).
struct PathGrid {
    double heightStep; // m
    int ageStep;       // years
    double topClass;
};
// Whole metres every 5 years up to the species' highest site class: the
// grid of the goals, fitted and asserted.
inline constexpr PathGrid GoalGrid{1.0, 5, 0.0};
// Even metres every 10 years up to site class 4 for every species (beyond
// silver fir's highest class 3, short of beech's 5 and Norway spruce's 8):
// the grid of the first measurements, kept so that figures stay comparable.
inline constexpr PathGrid CoarseGrid{2.0, 10, 4.0};

inline double TopClass(int species, const PathGrid& grid) {
    return grid.topClass > 0 ? grid.topClass : BoundClass(species);
}

// --- (a) the table passes through the height the user entered -------------

inline constexpr int PointFirstAge = 30, PointLastAge = 80, PointAgeStep = 5; // years
inline constexpr double PointLowestClass = 0.5;

// A dominant height entered at an age, with what the site page derives.
struct SitePoint {
    double height = 0;    // m, dominant height entered
    int age = 0;          // years
    double siteClass = 0; // from the reference mean-height curves
    double siteIndex = 0; // m, through the site-index curve (row 4)
};

// Entered heights of the grid whose site class lies between 0.5 and the
// grid's highest, at ages that the table reaches (a stand still below 3 m
// mean height at 30 or 40 years starts its table later).
inline std::vector<SitePoint> SitePoints(int species, const PathGrid& grid = GoalGrid) {
    std::vector<SitePoint> points;
    for (int age = PointFirstAge; age <= PointLastAge; age += grid.ageStep)
        for (double h = 2.0; h <= 60.0; h += grid.heightStep) {
            const double s = SiteClassFromHeight(species, age, MeanHeightFromDom(species, h));
            if (!(s >= PointLowestClass && s <= TopClass(species, grid))) continue;
            if (PathStartAge(species, s) > age) continue;
            points.push_back({h, age, s, DomHeightAtAge(species, h, age, 50.0)});
        }
    return points;
}

// The table of the "stand height at a given age" source with a standard
// regime; its dominant height at the entered age against the entered one.
inline double PointError(int species, const SitePoint& p, int regime) {
    if (!(p.siteIndex > 0)) return 1.0;
    SetPathSite(species, p.siteClass, p.siteIndex, PathStartAge(species, p.siteClass), p.age);
    YieldClass = YieldClassFromSiteClass(species, p.siteClass);
    SetStandardRegime(species, regime);
    ProjectTable();
    const double hd = TableHeightAt(p.age);
    return Finite(hd) && hd > 0 ? hd / p.height - 1.0 : 1.0;
}

struct ErrorSummary {
    double worst = 0;  // largest |error|
    double median = 0; // median |error|
    double worstSigned = 0;
    int count = 0;
};

inline ErrorSummary Summarise(std::vector<double> errors) {
    ErrorSummary s;
    s.count = static_cast<int>(errors.size());
    if (errors.empty()) return s;
    for (double e : errors)
        if (std::fabs(e) > s.worst) {
            s.worst = std::fabs(e);
            s.worstSigned = e;
        }
    for (double& e : errors)
        e = std::fabs(e);
    std::sort(errors.begin(), errors.end());
    const std::size_t n = errors.size();
    s.median = n % 2 ? errors[n / 2] : 0.5 * (errors[n / 2 - 1] + errors[n / 2]);
    return s;
}

struct PointFigures {
    ErrorSummary all;
    SitePoint worstPoint;
    int worstRegime = 0;
};

inline PointFigures MeasurePoints(int species, const PathGrid& grid = GoalGrid) {
    PointFigures f;
    std::vector<double> errors;
    for (const SitePoint& p : SitePoints(species, grid))
        for (int regime = 0; regime < 3; ++regime) {
            const double e = PointError(species, p, regime);
            if (std::fabs(e) > f.all.worst) {
                f.all.worst = std::fabs(e);
                f.worstPoint = p;
                f.worstRegime = regime;
            }
            errors.push_back(e);
        }
    f.all = Summarise(errors);
    return f;
}

// --- (b) the site index is the height at 50 years --------------------------

inline constexpr double PathClassStep = 0.5;

// Site classes 1 to the grid's highest in steps of 0.5.
inline std::vector<double> GridClasses(int species, const PathGrid& grid = GoalGrid) {
    std::vector<double> classes;
    for (double s = 1.0; s <= TopClass(species, grid) + 1e-9; s += PathClassStep)
        classes.push_back(s);
    return classes;
}

// Those of them whose table reaches 50 years.
inline std::vector<double> PathClasses(int species, const PathGrid& grid = GoalGrid) {
    std::vector<double> classes;
    for (double s : GridClasses(species, grid))
        if (PathStartAge(species, s) < 50) classes.push_back(s);
    return classes;
}

// The site-class source: the site index is the reference dominant height at
// 50 years; the table's dominant height at 50 against it.
inline double SiteClassPathError(int species, double siteClass, int regime) {
    const double si = SiteIndexOfClass(species, siteClass);
    SetPathSite(species, siteClass, si, PathStartAge(species, siteClass), 50);
    SetStandardRegime(species, regime);
    ProjectTable();
    const double hd = TableHeightAt(50);
    return Finite(hd) && hd > 0 ? hd / si - 1.0 : 1.0;
}

// Limit of the site-index curve's error: 5% where the reference tables are
// well founded, 10% for Norway spruce's poorer classes.
inline double SiteCurveLimit(int species, double siteClass) {
    return species == 3 && siteClass > 4.0 ? 0.10 : 0.05;
}

// The site index that the site-index curve gives for a point on a reference
// dominant-height curve at ages 30-80, against that curve's height at 50.
inline double SiteCurveError(int species, double siteClass) {
    const double si = SiteIndexOfClass(species, siteClass);
    double worst = 0;
    for (int age = PointFirstAge; age <= PointLastAge; age += 5) {
        const double hd = RefDomHeight(species, siteClass, age);
        if (!(hd > 0)) continue; // the reference curve starts above 1.3 m mean height
        const double est = DomHeightAtAge(species, hd, age, 50.0);
        const double e = est > 0 ? est / si - 1.0 : 1.0;
        if (std::fabs(e) > std::fabs(worst)) worst = e;
    }
    return worst;
}

struct SiteIndexFigures {
    ErrorSummary table;  // HD at 50 against the site index, every class and regime
    double curve = 0;    // largest site-index curve error relative to its limit
    double curveErr = 0; // that error
    double curveClass = 0;
};

inline SiteIndexFigures MeasureSiteIndex(int species, const PathGrid& grid = GoalGrid) {
    SiteIndexFigures f;
    std::vector<double> errors;
    for (double s : PathClasses(species, grid))
        for (int regime = 0; regime < 3; ++regime)
            errors.push_back(SiteClassPathError(species, s, regime));
    // The curve also for the poorest classes, whose tables start after 50.
    for (double s : GridClasses(species, grid)) {
        const double e = SiteCurveError(species, s);
        if (std::fabs(e) / SiteCurveLimit(species, s) > f.curve) {
            f.curve = std::fabs(e) / SiteCurveLimit(species, s);
            f.curveErr = e;
            f.curveClass = s;
        }
    }
    f.table = Summarise(errors);
    return f;
}

// --- (c) a0 inside its search range ----------------------------------------

struct A0Figures {
    bool inside = true;    // every class's a0 strictly inside the search range
    double roundTrip = 0;  // m, largest |SiteIndexFromA0(a0) - SI|
    ErrorSummary table;    // a0 tables: HD at 50 against SiteIndexFromA0(a0)
    double lowestA0 = 1e9; // a0 of the poorest class
    double highestA0 = 0;  // a0 of the best class
};

// The fixed-a0 path: the site index, the site class and the table all come
// from a0, and the table grows by the a0 equations.
inline double A0PathError(int species, double a0, int regime) {
    const double si = SiteIndexFromA0(species, a0);
    if (!(si > 0)) return 1.0;
    const double hg = MeanHeightFromDom(species, si);
    const double s = SiteClassFromHeight(species, 50.0, hg);
    if (s == Undefined) return 1.0;
    SetPathSite(species, s, si, PathStartAge(species, s), 50);
    UseA0Model = true;
    UseUserA0 = true;
    A0User = a0;
    SetStandardRegime(species, regime);
    ProjectTable();
    const double hd = TableHeightAt(50);
    return Finite(hd) && hd > 0 ? hd / si - 1.0 : 1.0;
}

inline A0Figures MeasureA0(int species, const PathGrid& grid = GoalGrid) {
    A0Figures f;
    const SiteConstants& sc = SiteConstantsOf(species);
    std::vector<double> errors;
    for (double s : GridClasses(species, grid)) {
        const double si = SiteIndexOfClass(species, s);
        const double a0 = A0FromSiteIndex(species, si);
        if (!(a0 > sc.a0Lower && a0 < sc.a0Upper)) f.inside = false;
        f.lowestA0 = std::min(f.lowestA0, a0);
        f.highestA0 = std::max(f.highestA0, a0);
        const double back = SiteIndexFromA0(species, a0);
        f.roundTrip = std::max(f.roundTrip, back > 0 ? std::fabs(back - si) : 1e9);
        if (PathStartAge(species, s) >= 50) continue; // no table reaches 50 years
        for (int regime = 0; regime < 3; ++regime)
            errors.push_back(A0PathError(species, a0, regime));
    }
    f.table = Summarise(errors);
    return f;
}

// --- (d) total production across the standard regimes ----------------------

inline constexpr double ProductionHigh = 1.25, ProductionLow = 0.65;
inline constexpr double LightOverVeryHeavy = 1.5, HeavierExcess = 0.02;
inline constexpr int StemsCheckLastAge = 70; // years
inline constexpr double StemsCheckLimit = 0.25;

// Largest mean annual increment of total production (standing volume and
// every earlier thinning) of a site-class table with a standard regime,
// thinned every five years up to 120 years.
inline double ProductionMai(int species, double siteClass, int regime) {
    return UserTable(species, siteClass, regime).maxMai;
}

struct ProductionFigures {
    double ratio[5][3] = {}; // largest MAI / yield class by site class 1.. and regime
    double lowest = 1e9, highest = 0;
    double lightOverVeryHeavy = 0; // largest over the site classes
    double heavierExcess = -1e9;   // largest MAI(heavier) / MAI(lighter) - 1
    double stemsErr = 0;           // largest |N/Nref - 1| of the reference runs to 70 years
    double stemsClass = 0;
    int stemsAge = 0;
};

// Largest error of the remaining stem number of the reference run in memory
// against the reference table at its thinning ages up to 70 years; the age
// of that error.
struct StemsError {
    double err = 0;
    int age = 0;
};
inline StemsError StemsErrorsTo70(int species, double siteClass) {
    StemsError worst;
    const int start = RunStartAge(species, siteClass);
    for (int age = start + ThinInterval; age <= StemsCheckLastAge; age += ThinInterval) {
        if (!UsableRefStems(species, siteClass, age)) continue;
        const double n = StandTable[vN3][RowOfAge(age)];
        const double e =
            Finite(n) ? std::fabs(n / RefStemNumber(species, siteClass, age) - 1.0) : 1.0;
        if (e > worst.err) worst = {e, age};
    }
    return worst;
}
inline double StemsErrorTo70(int species, double siteClass) {
    return StemsErrorsTo70(species, siteClass).err;
}

inline void MeasureReferenceStems(int species, double siteClass, ProductionFigures& f) {
    ReferenceRun(species, siteClass);
    const StemsError e = StemsErrorsTo70(species, siteClass);
    if (e.err > f.stemsErr) {
        f.stemsErr = e.err;
        f.stemsClass = siteClass;
        f.stemsAge = e.age;
    }
}

inline ProductionFigures MeasureProduction(int species) {
    ProductionFigures f;
    for (int c = 0; c < static_cast<int>(HighestClass(species)); ++c) {
        const double s = 1.0 + c;
        const double yc = YieldClassFromSiteClass(species, s);
        double mai[3];
        for (int regime = 0; regime < 3; ++regime) {
            mai[regime] = ProductionMai(species, s, regime);
            f.ratio[c][regime] = mai[regime] / yc;
            f.lowest = std::min(f.lowest, f.ratio[c][regime]);
            f.highest = std::max(f.highest, f.ratio[c][regime]);
        }
        f.lightOverVeryHeavy = std::max(f.lightOverVeryHeavy, mai[0] / mai[2]);
        f.heavierExcess = std::max({f.heavierExcess, mai[1] / mai[0] - 1.0, mai[2] / mai[1] - 1.0});
        MeasureReferenceStems(species, s, f);
    }
    return f;
}

// --- mortality of the stands a user starts from ----------------------------

// The reference stand of a user's path (site classes 0.5 to the species'
// highest, from the table's first age to 120 years) may lose stems to
// mortality within a year by at most this multiple of the reference table's
// own loss over that year, thinnings included, or 2% where that is smaller:
// young stands on poor sites start with 10 000-20 000 stems per ha, and a
// mortality that follows density steeply would kill them within a year.
inline constexpr double MortalityOverReferenceLoss = 1.5;
inline constexpr double MortalityFloorRate = 0.02; // per year

struct MortalityFigures {
    double ratio = 0; // largest one-year mortality over its allowance
    double rate = 0;  // that mortality, per year
    double siteClass = 0;
    int age = 0;
};

inline MortalityFigures MeasureYoungMortality(int species) {
    MortalityFigures f;
    for (double s = PointLowestClass; s <= BoundClass(species) + 1e-9; s += 0.25)
        for (int age = PathStartAge(species, s); age <= UserEndAge; ++age) {
            const double n = RefStemNumber(species, s, age);
            const double next = RefStemNumber(species, s, age + 1.0);
            const double hd = RefDomHeight(species, s, age);
            if (!(n > 50) || !(next > 0) || !(hd > 0) || !Finite(n)) continue;
            const double allowed =
                std::max(MortalityFloorRate, MortalityOverReferenceLoss * (1.0 - next / n));
            const double m = MortalitySI(species, n, hd);
            const double rate = Finite(m) ? -m / n : 1e9;
            if (rate / allowed > f.ratio) f = {rate / allowed, rate, s, age};
        }
    return f;
}

} // namespace zelvo::calib
