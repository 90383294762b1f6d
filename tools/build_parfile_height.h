// Height stage of the parameter-file builder: the site-index curve (row 4),
// the dominant-height increment (rows 11 and 1) and the relation of dominant
// to mean height (row 5), fitted together along
// the paths a user takes: a height entered at an age must come back in the
// table at that age, the site index must be the height at 50 years, and a0
// must stay inside its search range.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/build_parfile_fit.h"
#include "tools/build_parfile_goals.h"

namespace zelvo::calib {

// Acceptance limits of the reference run's dominant height (fractions): the
// largest error at any age and the mean over ages and site classes. The
// spruces' height curves differ most from one shape.
struct HeightLimits {
    double max, mean;
};
inline HeightLimits ReferenceHeightLimits(int species) {
    if (species == 3) return {0.21, 0.06};
    if (species == 4) return {0.18, 0.06};
    return {0.08, 0.03};
}

// The a0 search range less a small margin, so that A0FromSiteIndex ends
// strictly inside it.
struct A0Window {
    double low, high;
};
inline A0Window A0WindowOf(int species) {
    const SiteConstants& sc = SiteConstantsOf(species);
    const double margin = 0.02 * (sc.a0Upper - sc.a0Lower);
    return {sc.a0Lower + margin, sc.a0Upper - margin};
}

// Row 1 may leave the shape of row 11 a little. A0FromSiteIndex fits a0 so
// that the a0 equation matches the site-index one over the grid of
// IncrementMismatch: a0 = r (p111 + p112 SI), r the projection of row 11's
// shape on row 1's; SiteIndexFromA0 projects back, so a round trip returns
// a site factor smaller by cos2, the squared cosine of the two shapes. Both
// follow from the shapes alone. Powers and exponentials of the height carry
// no free factor, so only equal shapes give cos2 = 1, and a round trip
// within a few centimetres leaves r no lower than about 0.6: the a0 range
// admits a level of height growth 1.3 to 1.7 times that of the shared shape,
// no more.
struct ShapeRelation {
    double r = 1, cos2 = 1;
};
inline ShapeRelation ShapeRelationOf(int species) {
    const SiteConstants& sc = SiteConstantsOf(species);
    double cross = 0, a0Norm = 0, siNorm = 0;
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j) {
            const double hd = i * sc.hdMax / 10, g = j * sc.gMax / 10;
            const double byA0 = HeightIncrementA0(species, hd, g, 1.0);
            const double bySI = std::pow(hd, P(species, 11, 3)) *
                                std::exp(P(species, 11, 4) * hd + P(species, 11, 5) * g);
            cross += byA0 * bySI;
            a0Norm += byA0 * byA0;
            siNorm += bySI * bySI;
        }
    return {cross / a0Norm, cross * cross / (a0Norm * siNorm)};
}

// The a0 that A0FromSiteIndex finds for a site index.
inline double A0OfSiteIndex(int species, double si) {
    return ShapeRelationOf(species).r * (P(species, 11, 1) + P(species, 11, 2) * si);
}

// The a0 rows: the basal-area increment (row 2) equals row 12 at the site
// index whose a0 it is, and the mortality (row 3) equals row 13.
inline void DeriveA0Rows(int species) {
    const double k = P(species, 11, 2), k0 = P(species, 11, 1);
    const double r = ShapeRelationOf(species).r;
    P(species, 2, 1) = P(species, 12, 1) - P(species, 12, 2) * k0 / k;
    P(species, 2, 2) = P(species, 12, 2) / (k * r);
    for (int c = 3; c <= 6; ++c)
        P(species, 2, c) = P(species, 12, c);
    for (int c = 1; c <= 3; ++c)
        P(species, 3, c) = P(species, 13, c);
}

// Row 5, HD = p51 Hg + p52: the dominant trees stand p52 + (p51 - 1) Hg
// above the mean tree, kept within what foresters measure: 1 to 2.2 m in a
// young stand (3 m mean height), 1 to 3.4 m in an old one (35 m). A larger
// offset lifts the small heights of young stands, where the power of the
// height increment is steepest, and so lets it follow the reference curves
// better.
inline constexpr double DomSlopeLow = 1.0, DomSlopeHigh = 1.04;  // p51
inline constexpr double DomOffsetLow = 1.0, DomOffsetHigh = 2.0; // p52, m

// The best site class whose a0 must lie inside the a0 window: 0.5, so that
// even a site better than the reference table's best class has its a0;
// site class 1 for Sitka spruce (class 0.5's site index lies above its
// site-index search bound anyway) and Douglas fir (the ratio of the a0
// range's ends, 1.76, is less than the growth rates of classes 0.5 and 4
// need: holding class 0.5 inside costs its entered heights 2.5% instead of
// 1.8%).
inline constexpr double A0BestClassOf[NumSpecies] = {0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 0.5};

// The height parameters: x0..x2 the site-index curve (b1, b2 / 50^b1, b3);
// x3 the a0 of the best site class A0BestClassOf as a fraction of the a0
// window; x4, x5 the shape of row 11 (p113, p114); x6 the a0 of the
// species' poorest site class as a fraction of the way from the window's
// low end to that best a0; x7, x8 row 1's departure from that shape
// (p13 - p113, p14 - p114); x9, x10 row 5 (p52, p51). The a0 of every site class from
// that best one to the poorest thus lies inside the window by construction.
inline void SetHeightParameters(int species, const std::vector<double>& x) {
    P(species, 4, 1) = x[0];
    P(species, 4, 2) = x[1] * std::pow(50.0, x[0]);
    P(species, 4, 3) = x[2];
    P(species, 5, 1) = x[10];
    P(species, 5, 2) = x[9];
    P(species, 11, 3) = x[4];
    P(species, 11, 4) = x[5];
    P(species, 11, 5) = 0.0;
    P(species, 1, 3) = x[4] + x[7];
    P(species, 1, 4) = x[5] + x[8];
    P(species, 1, 5) = 0.0;
    const double r = ShapeRelationOf(species).r;
    const A0Window w = A0WindowOf(species);
    const double aBest = w.low + x[3] * (w.high - w.low);
    const double aPoor = w.low + x[6] * (aBest - w.low);
    const double siBest = SiteIndexOfClass(species, A0BestClassOf[species]);
    const double siPoor = SiteIndexOfClass(species, BoundClass(species));
    const double k = (aBest - aPoor) / (r * (siBest - siPoor));
    P(species, 11, 1) = aBest / r - k * siBest;
    P(species, 11, 2) = k;
}

// Dominant height at an age of a table started from the reference stand of a
// site class, grown by the site-index height increment alone (the standard
// regimes' thinnings from below leave it practically unchanged).
inline double GrownHeight(int species, double siteClass, int startAge, int age, double si) {
    double hd = RefDomHeight(species, siteClass, startAge);
    for (int a = startAge; a < age && hd > 0; ++a) {
        const double inc = HeightIncrementSI(species, hd, 30.0, si);
        hd = inc >= 0 ? hd + inc : Undefined;
    }
    return hd;
}

struct HeightFigures {
    std::vector<double> point; // errors of the entered heights, (a)
    double siteIndex = 0;      // largest error at 50 years of site classes 1 and poorer, (b)
    double curve = 0;          // largest site-index curve error relative to its limit, (b)
    double refMax = 0;         // reference run: largest height error, any age and class
    double refMean = 0;        // mean over the site classes of the mean error
    double a0Path = 0;         // largest error of the fixed-a0 tables at 50 years, (c)
    double roundTrip = 0;      // m, largest site-index change of a round trip through a0
};

inline constexpr double HeightClassStep = 0.25;

// (a) on a grid of site classes and ages: the entered height is the
// reference dominant height of the class at that age.
inline void MeasurePointGrid(int species, HeightFigures& f) {
    for (double s = PointLowestClass; s <= BoundClass(species) + 1e-9; s += HeightClassStep) {
        const int start = PathStartAge(species, s);
        for (int age = PointFirstAge; age <= PointLastAge; age += PointAgeStep) {
            if (start > age) continue;
            const double entered = RefDomHeight(species, s, age);
            const double si = DomHeightAtAge(species, entered, age, 50.0);
            const double hd = si > 0 ? GrownHeight(species, s, start, age, si) : Undefined;
            f.point.push_back(hd > 0 ? hd / entered - 1.0 : 1.0);
            if (age == 50 && s >= 1.0)
                f.siteIndex = std::max(f.siteIndex, std::fabs(f.point.back()));
        }
        if (s >= 1.0)
            f.curve = std::max(f.curve,
                               std::fabs(SiteCurveError(species, s)) / SiteCurveLimit(species, s));
    }
}

// The reference runs' dominant height (site classes 1 to the highest judged
// class, from the run's start age, judged over FirstAge-LastAge).
inline void MeasureReferenceHeights(int species, HeightFigures& f) {
    int classes = 0;
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        const int start = RunStartAge(species, s);
        const double si = SiteIndexOfClass(species, s);
        double hd = RefDomHeight(species, s, start), sum = 0;
        int n = 0;
        for (int age = start + 1; age <= LastAge; ++age) {
            const double inc = HeightIncrementSI(species, hd, 30.0, si);
            hd = inc >= 0 ? hd + inc : 0.0;
            if (age < FirstAge) continue;
            const double e = std::fabs(hd / RefDomHeight(species, s, age) - 1.0);
            f.refMax = std::max(f.refMax, e);
            sum += e;
            ++n;
        }
        f.refMean += sum / n;
        ++classes;
    }
    f.refMean /= classes;
}

// (c) The fixed-a0 table of each site class, grown by the a0 height
// increment, against the site index that SiteIndexFromA0 gives for its a0;
// and the round trip's largest change, at the top of the a0 search range.
inline void MeasureA0Paths(int species, HeightFigures& f) {
    const ShapeRelation rel = ShapeRelationOf(species);
    const double k0 = P(species, 11, 1), k = P(species, 11, 2);
    for (double s = 1.0; s <= BoundClass(species) + 1e-9; s += PathClassStep) {
        const int start = PathStartAge(species, s);
        if (start >= 50) continue;
        const double si = SiteIndexOfClass(species, s);
        const double a0 = rel.r * (k0 + k * si);
        const double back = (rel.cos2 * (k0 + k * si) - k0) / k;
        double hd = RefDomHeight(species, s, start);
        for (int a = start; a < 50 && hd > 0; ++a) {
            const double inc = HeightIncrementA0(species, hd, 30.0, a0);
            hd = inc >= 0 ? hd + inc : Undefined;
        }
        f.a0Path = std::max(f.a0Path, hd > 0 ? std::fabs(hd / back - 1.0) : 1.0);
    }
    f.roundTrip = (1.0 - rel.cos2) * SiteConstantsOf(species).a0Upper / (rel.r * k);
}

inline HeightFigures MeasureHeights(int species) {
    HeightFigures f;
    MeasurePointGrid(species, f);
    MeasureReferenceHeights(species, f);
    MeasureA0Paths(species, f);
    return f;
}

// The typical run of the program: beech, 20 m dominant height at 40 years.
// Its table must pass within 1% of that height; the fit aims at 0.5%.
inline double TypicalRunError(int species) {
    if (species != 0) return 0.0;
    const double si = DomHeightAtAge(species, 20.0, 40.0, 50.0);
    const double s = SiteClassFromHeight(species, 40.0, MeanHeightFromDom(species, 20.0));
    const double hd = si > 0 && s != Undefined
                          ? GrownHeight(species, s, PathStartAge(species, s), 40, si)
                          : Undefined;
    return hd > 0 ? hd / 20.0 - 1.0 : 1.0;
}

// Aim of the site-index curve's largest error relative to its limit. One
// curve of this form cannot follow both families of Norway spruce's
// reference heights (site classes up to 3.23 and above): at best it misses
// by 2.1 times the limits (10.5% on site class 1 at 80 years, 21% on site
// class 8), so its aim lies just above that.
inline double CurveAim(int species) {
    return species == 3 ? 2.2 : 0.9;
}

// Aim of the round trip's largest change (the goal allows 0.05 m; the
// engine's search stops up to half a bracket from the best a0).
inline constexpr double RoundTripAim = 0.03; // m

// Worst error of the entered heights, of the site index at 50 years and of
// the fixed-a0 tables, each relative to its floor, plus the root mean square
// of the first: the fit lowers the worst case without giving up the typical
// one. The site-index curve keeps within 90% of its limit and the reference
// runs within 95% (largest error) and 90% (mean error) of theirs: the
// integration here leaves out the thinnings' tiny effect on the height,
// which the reference runs include.
inline double HeightObjective(int species, const std::vector<double>& x) {
    SetHeightParameters(species, x);
    const HeightFigures f = MeasureHeights(species);
    const Floors& floor = FloorsOf[species];
    double worst = std::max(f.a0Path, f.siteIndex) / floor.siteIndex, squares = 0;
    for (double e : f.point) {
        worst = std::max(worst, std::fabs(e) / floor.pointWorst);
        squares += e * e;
    }
    const double rms = std::sqrt(squares / std::max<std::size_t>(1, f.point.size()));
    const HeightLimits lim = ReferenceHeightLimits(species);
    return worst + rms / floor.pointWorst +
           1e5 * (Hinge(std::fabs(TypicalRunError(species)), 0.005) +
                  Hinge(f.refMax, 0.95 * lim.max) + Hinge(f.refMean, 0.9 * lim.mean) +
                  Hinge(f.roundTrip, RoundTripAim)) +
           1e4 * Hinge(f.curve, CurveAim(species));
}

// Start: the site-index curve of the earlier fits, a0 of the best class near
// the top of the window, a moderate shape.
inline constexpr double SiteCurveStart[NumSpecies][3] = {
    {1.7559, 4.09, 36.709}, {1.627, 0.0, 31.9543},  {1.7559, 4.09, 36.709}, {2.029, 2.39, 32.4984},
    {2.1681, 0.5, 37.9887}, {1.7559, 4.09, 36.709}, {2.1496, 29.0, 20.4787}};
inline constexpr int HeightGlobalEvaluations = 20000, HeightPolishEvaluations = 3000;
// The global search may settle in a poor valley for one seed; a second one
// guards against that.
inline constexpr unsigned long HeightSeeds = 2;

inline void FitHeight(int species) {
    const double* c = SiteCurveStart[species];
    const std::vector<double> start{c[0], c[1], c[2], 0.9, 1.5, -0.15, 0.3, 0.0, 0.0, 1.0, 1.04};
    const std::vector<double> lo{0.5, -2.0, 5.0,  0.0,          -0.5,       -0.5,
                                 0.0, -2.0, -0.3, DomOffsetLow, DomSlopeLow};
    const std::vector<double> hi{4.0,   300.0, 80.0, 1.0,           4.0,         0.05,
                                 0.999, 2.0,   0.3,  DomOffsetHigh, DomSlopeHigh};
    const std::vector<double> step{0.1, 1.0, 2.0, 0.05, 0.2, 0.02, 0.05, 0.1, 0.01, 0.2, 0.01};
    std::vector<double> x = start;
    double best = 1e300;
    for (unsigned long seed = 1; seed <= HeightSeeds; ++seed) {
        std::vector<double> y = start;
        const double v = MinimiseGlobally(
            y, lo, hi, step, HeightGlobalEvaluations, 3, HeightPolishEvaluations,
            [&](const std::vector<double>& z) { return HeightObjective(species, z); }, seed);
        std::printf("  height fit, seed %lu: objective %.6g\n", seed, v);
        if (v < best) {
            best = v;
            x = y;
        }
    }
    SetHeightParameters(species, x);
}

} // namespace zelvo::calib
