// Growth stage of the parameter-file builder: the basal-area increment and
// the mortality (rows 12 and 13, and rows 2 and 3 through a0), fitted by
// projections with the engine's own ProjectTable: reference runs against the
// reference yield tables, and user tables with the standard regimes whose
// total production must not swing with the regime.
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/build_parfile_fit.h"
#include "tools/build_parfile_goals.h"
#include "tools/build_parfile_height.h"

namespace zelvo::calib {

inline constexpr double ProjClassStep = 0.5;
// Fewest stems per ha that a user table may keep (the acceptance limit 60
// with a small margin).
inline constexpr double MinStems = 62.0;
// The projections make the growth objective rough (a thinning is made or
// not); the subplex method copes with that better than a quadratic model.
inline constexpr nlopt::algorithm GrowthAlgorithm = nlopt::LN_SBPLX;
// Weight of the squared relative error of the largest mean annual increment
// against those of stem number and diameter. Norway spruce's site classes
// pull its increment different ways (the poorest class follows the other
// family of the reference formulas), so its errors are left freer inside
// their aims and the hinge terms decide.
inline constexpr double MaiWeight[NumSpecies] = {30.0, 30.0, 30.0, 5.0, 30.0, 30.0, 30.0};
// Weight of a figure's squared excess over its aim (the acceptance limit with
// a margin): the fit trades errors freely inside the aims only.
inline constexpr double HingeWeight = 300.0;
// Restarts of the subplex method from the best start shape: each restart
// begins with fresh step sizes and so leaves a valley the first run crawled
// along.
inline constexpr int PolishRounds = 2;
inline constexpr int GrowthGlobalEvaluations = 30000;
inline constexpr int GrowthPolishEvaluations = 2000;

inline std::vector<double> ClassGrid(int species, double step) {
    std::vector<double> grid;
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += step)
        grid.push_back(s);
    return grid;
}

// Rows 12 and 13 from a parameter vector:
// x0 = ln of the site factor at the middle site index, x1 = its relative
// slope, x2 = p(12,3), x3 = p(12,4), x4 = p(12,5), x5 = p(12,6),
// x6 = ln p(13,1), x7 = p(13,2), x8 = p(13,3).
struct GrowthScale {
    double siMid, siLow;
};

inline void SetGrowthRows(int species, const GrowthScale& g, const std::vector<double>& x) {
    const double level = std::exp(x[0]);
    const double slope = x[1]; // relative change per relative change of SI
    P(species, 12, 1) = level * (1.0 - slope);
    P(species, 12, 2) = level * slope / g.siMid;
    P(species, 12, 3) = x[2];
    P(species, 12, 4) = x[3];
    P(species, 12, 5) = x[4];
    P(species, 12, 6) = x[5];
    P(species, 13, 1) = std::exp(x[6]);
    P(species, 13, 2) = x[7];
    P(species, 13, 3) = x[8];
    DeriveA0Rows(species);
}

// Acceptance limits of the growth figures; the fit aims inside them by Margin.
inline constexpr double MaiLimit[NumSpecies] = {0.05, 0.05, 0.05, 0.07, 0.13, 0.05, 0.05};
inline constexpr double StemsLimit = 0.15, Margin = 0.8;
// The production aims lie this far inside their limits.
inline constexpr double ProductionAimMargin = 0.02;
// Norway spruce's light regime on site class 3 presses hardest against the
// upper production limit (its reference runs pull the other way): its aim
// lies further inside.
inline double HighAimMargin(int species) {
    return species == 3 ? 0.04 : ProductionAimMargin;
}

// User tables with the standard regimes: every one keeps a stand of trees
// with admissible volumes; total production stays near the yield class and
// falls only a little from the light to the very heavy regime.
inline double ProductionMismatch(int species) {
    double sum = 0;
    for (double s : ClassGrid(species, 1.0)) {
        const double yc = YieldClassFromSiteClass(species, s);
        double mai[3];
        for (int regime = 0; regime < 3; ++regime) {
            const UserTableFigures u = UserTable(species, s, regime);
            if (!u.finite) sum += 10.0;
            if (!u.volumesInRange) sum += 10.0;
            if (u.minStems < MinStems)
                sum += HingeWeight * (MinStems - u.minStems) / MinStems * (MinStems - u.minStems) /
                       MinStems;
            mai[regime] = u.maxMai;
            const double r = yc > 0 ? u.maxMai / yc : 0.0;
            sum += HingeWeight * (Hinge(r, ProductionHigh - HighAimMargin(species)) +
                                  Hinge(ProductionLow + ProductionAimMargin, r));
        }
        if (!(mai[2] > 0) || !(mai[1] > 0)) {
            sum += 10.0;
            continue;
        }
        sum += HingeWeight * Hinge(mai[0] / mai[2], LightOverVeryHeavy - ProductionAimMargin);
        sum +=
            HingeWeight * (Hinge(mai[1] / mai[0] - 1.0, 0.0) + Hinge(mai[2] / mai[1] - 1.0, 0.0));
    }
    return sum;
}

inline double GrowthMismatch(int species, const GrowthScale& g, const std::vector<double>& x) {
    SetGrowthRows(species, g, x);
    double sum = 0;
    for (double s : ClassGrid(species, ProjClassStep)) {
        ReferenceRun(species, s);
        const RunFigures f = MeasureReferenceRun(species, s);
        if (!f.finite) sum += 10.0;
        // Stem number and diameter are judged on site classes 1-3. Norway
        // spruce's poorer classes follow the other family of the reference
        // formulas, whose stems the fit need not chase at the cost of the
        // increment.
        const double standWeight = (species == 3 && s > 3.0) ? 0.0 : 1.0;
        sum += MaiWeight[species] * f.maiErr * f.maiErr +
               standWeight * (f.nMeanErr * f.nMeanErr + f.dMeanErr * f.dMeanErr);
        sum += HingeWeight * Hinge(std::fabs(f.maiErr), Margin * MaiLimit[species]);
        if (s <= 3.0)
            sum += HingeWeight * (Hinge(f.nMeanErr, Margin * StemsLimit) +
                                  Hinge(f.dMeanErr, Margin * StemsLimit));
        sum += HingeWeight * Hinge(StemsErrorTo70(species, s), Margin * StemsCheckLimit);
    }
    // Young dense stands must not die off within a year.
    sum += HingeWeight * Hinge(MeasureYoungMortality(species).ratio, 0.9);
    return sum + ProductionMismatch(species);
}

inline void FitGrowth(int species) {
    GrowthScale g{SiteIndexOfClass(species, 0.5 * (1.0 + HighestClass(species))),
                  0.5 * SiteIndexOfClass(species, SiteClassBounds(species).highest)};
    // The factor (p121 + p122 SI) stays positive down to half the site index
    // of the reference table's poorest site class: slope < siMid / (siMid - siLow).
    const double maxSlope = 0.95 * g.siMid / (g.siMid - g.siLow);
    std::vector<double> x{std::log(1.0), 0.8, 0.5, -0.02, -0.3, 0.5, std::log(0.003), 1.0, 0.02};
    // The increment saturates with G (p124 <= 0), so a dense stand cannot
    // grow without bound.
    std::vector<double> lo{std::log(1e-3), 0.0, 0.05, -0.2, -3.0, 0.2, std::log(1e-6), 0.3, 0.0};
    std::vector<double> hi{std::log(50.0), maxSlope, 3.0, 0.0, 0.0, 2.5, std::log(1.0), 2.5, 0.2};
    if (species == 3) {
        // Norway spruce's reference run on poor sites loses too many stems to
        // mortality and so falls short of its yield class; mortality there
        // must follow height more than stem number, which needs a smaller
        // p(13,1) and room for a larger p(13,2).
        lo[6] = std::log(1e-10);
        hi[7] = 4.0;
    }
    const std::vector<double> step{0.5, 0.2, 0.2, 0.01, 0.2, 0.2, 0.5, 0.2, 0.01};
    // The level of the basal-area increment first, on a fixed grid.
    double bestLevel = x[0], bestVal = 1e300;
    for (double level = std::log(0.05); level <= std::log(20.0); level += 0.25) {
        x[0] = level;
        const double v = GrowthMismatch(species, g, x);
        if (v < bestVal) {
            bestVal = v;
            bestLevel = level;
        }
    }
    x[0] = bestLevel;
    // A few fixed shapes of the response to density and height (p123 to
    // p126), each refined; the best is kept.
    std::vector<double> best = x;
    double bestFit = 1e300;
    const double shapes[3][4] = {
        {x[2], x[3], x[4], x[5]}, {1.0, -0.03, -1.0, 0.5}, {0.5, -0.01, -0.5, 0.8}};
    for (const auto& shape : shapes) {
        std::vector<double> y = x;
        for (int i = 0; i < 4; ++i)
            y[2 + i] = shape[i];
        const double v =
            Minimise(GrowthAlgorithm, y, lo, hi, step, 1500,
                     [&](const std::vector<double>& v) { return GrowthMismatch(species, g, v); });
        std::printf("  growth fit: objective %.6g (start %.6g) after %d evaluations\n", v, bestVal,
                    lastEvaluations);
        if (v < bestFit) {
            bestFit = v;
            best = y;
        }
    }
    // The local searches end in valleys of the rough objective; a seeded
    // global search (controlled random search) over the whole box, whose
    // population includes the best point so far, finds better ones, and
    // subplex restarts polish the result.
    std::vector<double> y = best;
    const double v = MinimiseGlobally(
        y, lo, hi, step, GrowthGlobalEvaluations, PolishRounds, GrowthPolishEvaluations,
        [&](const std::vector<double>& v) { return GrowthMismatch(species, g, v); });
    std::printf("  global growth search and restarts: objective %.6g (local %.6g)\n", v, bestFit);
    if (v < bestFit) {
        bestFit = v;
        best = y;
    }
    std::printf("  growth parameters:");
    for (double p : best)
        std::printf(" %.5g", p);
    std::printf("\n");
    SetGrowthRows(species, g, best);
}

} // namespace zelvo::calib
