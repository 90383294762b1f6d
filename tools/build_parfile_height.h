// Height stage of the parameter-file builder: the site-index curve (row 4)
// and the dominant-height increment (rows 11 and 1), fitted together along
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

// Rows 11 and 1 share their shape, so a0 = p(11,1) + p(11,2) SI exactly and
// the a0 and site-index models are one model.
inline void SetHeightRows(int species, double k, double offset, double b, double c) {
    P(species, 11, 1) = -k * offset;
    P(species, 11, 2) = k;
    P(species, 11, 3) = b;
    P(species, 11, 4) = c;
    P(species, 11, 5) = 0.0;
    P(species, 1, 3) = b;
    P(species, 1, 4) = c;
    P(species, 1, 5) = 0.0;
}

inline double A0OfSiteIndex(int species, double si) {
    return P(species, 11, 1) + P(species, 11, 2) * si;
}

// The height parameters: x0..x2 the site-index curve (b1, b2 / 50^b1, b3);
// x3 the a0 of the best site class the user can reach (0.5) as a fraction of
// the a0 window; x4, x5 the shape (p(11,3), p(11,4)); x6 the a0 of the
// species' poorest site class as a fraction of the way from the window's low
// end to that best a0. The a0 of every site class a user can choose thus
// lies inside the window by construction.
inline void SetHeightParameters(int species, const std::vector<double>& x) {
    P(species, 4, 1) = x[0];
    P(species, 4, 2) = x[1] * std::pow(50.0, x[0]);
    P(species, 4, 3) = x[2];
    const A0Window w = A0WindowOf(species);
    const double aBest = w.low + x[3] * (w.high - w.low);
    const double aPoor = w.low + x[6] * (aBest - w.low);
    const double siBest = SiteIndexOfClass(species, PointLowestClass);
    const double siPoor = SiteIndexOfClass(species, BoundClass(species));
    const double k = (aBest - aPoor) / (siBest - siPoor);
    SetHeightRows(species, k, siBest - aBest / k, x[4], x[5]);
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
    double curve = 0;          // largest site-index curve error relative to its limit, (b)
    double refMax = 0;         // reference run: largest height error, any age and class
    double refMean = 0;        // mean over the site classes of the mean error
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

inline HeightFigures MeasureHeights(int species) {
    HeightFigures f;
    MeasurePointGrid(species, f);
    MeasureReferenceHeights(species, f);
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

// Worst error of the entered heights plus their root mean square: the fit
// lowers the worst case without giving up the typical one. The site-index
// curve keeps within 90% of its limit and the reference runs within 95%
// (largest error) and 90% (mean error) of theirs: the integration here
// leaves out the thinnings' tiny effect on the height, which the reference
// runs include.
inline double HeightObjective(int species, const std::vector<double>& x) {
    SetHeightParameters(species, x);
    const HeightFigures f = MeasureHeights(species);
    double worst = 0, squares = 0;
    for (double e : f.point) {
        worst = std::max(worst, std::fabs(e));
        squares += e * e;
    }
    const double rms = std::sqrt(squares / std::max<std::size_t>(1, f.point.size()));
    const HeightLimits lim = ReferenceHeightLimits(species);
    return worst + rms + 1000.0 * Hinge(std::fabs(TypicalRunError(species)), 0.005) +
           100.0 * Hinge(f.curve, CurveAim(species)) + 1000.0 * Hinge(f.refMax, 0.95 * lim.max) +
           1000.0 * Hinge(f.refMean, 0.9 * lim.mean);
}

// Largest error of the round trip A0FromSiteIndex then SiteIndexFromA0 over
// the site indexes of the site classes a user can choose.
inline double RoundTripError(int species) {
    double worst = 0;
    for (double s = 1.0; s <= BoundClass(species) + 1e-9; s += HeightClassStep) {
        const double si = SiteIndexOfClass(species, s);
        const double back = SiteIndexFromA0(species, A0FromSiteIndex(species, si));
        worst = std::max(worst, back > 0 ? std::fabs(back - si) : 1e9);
    }
    return worst;
}

// Start: the site-index curve of the earlier fits, a0 of the best class near
// the top of the window, a moderate shape.
inline constexpr double SiteCurveStart[NumSpecies][3] = {
    {1.7559, 4.09, 36.709}, {1.627, 0.0, 31.9543},  {1.7559, 4.09, 36.709}, {2.029, 2.39, 32.4984},
    {2.1681, 0.5, 37.9887}, {1.7559, 4.09, 36.709}, {2.1496, 29.0, 20.4787}};
inline constexpr int HeightGlobalEvaluations = 20000, HeightPolishEvaluations = 3000;

inline void FitHeight(int species) {
    const double* c = SiteCurveStart[species];
    std::vector<double> x{c[0], c[1], c[2], 0.9, 1.5, -0.15, 0.3};
    const std::vector<double> lo{0.5, -2.0, 5.0, 0.0, -0.5, -0.5, 0.0};
    const std::vector<double> hi{4.0, 300.0, 80.0, 1.0, 4.0, 0.05, 0.999};
    const std::vector<double> step{0.1, 1.0, 2.0, 0.05, 0.2, 0.02, 0.05};
    const double v =
        MinimiseGlobally(x, lo, hi, step, HeightGlobalEvaluations, 3, HeightPolishEvaluations,
                         [&](const std::vector<double>& y) { return HeightObjective(species, y); });
    SetHeightParameters(species, x);
    std::printf("  height fit: objective %.6g\n", v);
}

} // namespace zelvo::calib
