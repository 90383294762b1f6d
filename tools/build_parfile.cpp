// Builds ZelvoPar.drc: fits the growth coefficients of the seven species to
// the reference yield tables with the engine's own equations and projection,
// and writes the parameter file and a plain-text fit report.
#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "tools/build_parfile_runs.h"

namespace {

using namespace zelvo;
using namespace zelvo::calib;

struct SpeciesNames {
    const char* danish;
    const char* english;
    const char* scientific;
};
constexpr SpeciesNames Names[NumSpecies] = {
    {"Bøg", "Beech", "Fagus sylvatica"},
    {"Eg", "Oak", "Quercus robur"},
    {"Ask", "Ash", "Fraxinus excelsior"},
    {"Rødgran", "Norway spruce", "Picea abies"},
    {"Sitkagran", "Sitka spruce", "Picea sitchensis"},
    {"Douglasgran", "Douglas fir", "Pseudotsuga menziesii"},
    {"Ædelgran", "Silver fir", "Abies alba"},
};

// Stated assumptions (see the README).
// Row 5: HD = 1.04 Hg + 1.0 m, the dominant trees standing about 1.5 m (young
// stands) to 2.5 m (old stands) above the mean tree.
constexpr double DomSlope = 1.04, DomOffset = 1.0;
// Row 6: HD3 = HD1 (1 + 0.5 (x - 1)^3), x = D3/D1. The dominant trees survive a
// thinning from below, so an ordinary thinning leaves HD unchanged; only a
// drastic thinning from above (x = 0.7) lowers it, by about 1.4%.
constexpr double ThinF = 1.5, ThinG = -1.5;
// Row 7: a0 = p71 (CS + 1)^p72; the exponent by species (none for beech, a
// slight increase for Sitka spruce, a decrease for the others); p71 makes a
// soil of 10% coarse sand give the a0 of site class 2.
constexpr double SoilExponent[NumSpecies] = {0.0, -0.05, -0.05, -0.05, 0.02, -0.05, -0.05};

// Site-index curve start points (b1, b2 / 50^b1, b3); ash starts from beech.
constexpr double SiteCurveStart[NumSpecies][3] = {
    {1.7559, 4.09, 36.709}, {1.627, 0.0, 31.9543},  {1.7559, 4.09, 36.709}, {2.029, 2.39, 32.4984},
    {2.1681, 0.5, 37.9887}, {1.7559, 4.09, 36.709}, {2.1496, 29.0, 20.4787}};

constexpr double ClassStep = 0.25; // site classes of the height fits
constexpr double ProjClassStep = 0.5;
// Fewest stems per ha that a user table may keep (with a margin above 50).
constexpr double MinStems = 60.0;
// The projections make the growth objective rough (a thinning is made or
// not); the subplex method copes with that better than a quadratic model.
constexpr nlopt::algorithm GrowthAlgorithm = nlopt::LN_SBPLX;
// Weight of the squared relative error of the largest mean annual increment
// against those of stem number and diameter. Norway spruce's site classes
// pull its increment different ways (the poorest class follows the other
// family of the reference formulas), so its errors are left freer inside
// their aims and the hinge terms decide.
constexpr double MaiWeight[NumSpecies] = {30.0, 30.0, 30.0, 5.0, 30.0, 30.0, 30.0};
// Weight of a figure's squared excess over its aim (the acceptance limit with
// a margin): the fit trades errors freely inside the aims only.
constexpr double HingeWeight = 300.0;
// Restarts of the subplex method from the best start shape: each restart
// begins with fresh step sizes and so leaves a valley the first run crawled
// along.
constexpr int PolishRounds = 2;

int lastEvaluations = 0;

using Objective = std::function<double(const std::vector<double>&)>;

// Deterministic bounded local minimisation.
double Minimise(nlopt::algorithm alg, std::vector<double>& x, const std::vector<double>& lo,
                const std::vector<double>& hi, const std::vector<double>& step, int maxEval,
                const Objective& f) {
    nlopt::opt opt(alg, static_cast<unsigned>(x.size()));
    opt.set_lower_bounds(lo);
    opt.set_upper_bounds(hi);
    opt.set_initial_step(step);
    opt.set_maxeval(maxEval);
    opt.set_xtol_rel(1e-10);
    opt.set_min_objective(
        [](const std::vector<double>& v, std::vector<double>&, void* data) {
            const double r = (*static_cast<const Objective*>(data))(v);
            return std::isfinite(r) ? r : 1e30;
        },
        const_cast<Objective*>(&f));
    double best = 0;
    try {
        opt.optimize(x, best);
    } catch (const nlopt::roundoff_limited&) {
        best = f(x);
    } catch (const std::exception&) {
        best = f(x);
    }
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::clamp(x[i], lo[i], hi[i]);
    lastEvaluations = opt.get_numevals();
    return best;
}

std::vector<double> ClassGrid(int species, double step) {
    std::vector<double> grid;
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += step)
        grid.push_back(s);
    return grid;
}

double& P(int species, int row, int col) {
    return SpecPar[species][row][col];
}

// Row 4: one site-index curve through the reference dominant heights of every
// site class, whatever the age at which the class is evaluated.
double SiteCurveMismatch(int species, const std::vector<double>& x, double* maxErr) {
    P(species, 4, 1) = x[0];
    P(species, 4, 2) = x[1] * std::pow(50.0, x[0]);
    P(species, 4, 3) = x[2];
    double sum = 0, worst = 0;
    for (double s : ClassGrid(species, ClassStep)) {
        const double si = SiteIndexOfClass(species, s);
        for (int age = 15; age <= 120; age += 5) {
            const double hd = RefDomHeight(species, s, age);
            if (!(hd > 3.0)) continue;
            const double est = DomHeightAtAge(species, hd, age, 50.0);
            const double e = est > 0 ? est / si - 1.0 : 1.0;
            sum += e * e;
            worst = std::max(worst, std::fabs(e));
        }
    }
    if (maxErr) *maxErr = worst;
    return sum;
}

void FitSiteCurve(int species, std::FILE* report) {
    std::vector<double> x(SiteCurveStart[species], SiteCurveStart[species] + 3);
    const std::vector<double> lo{0.5, -2.0, 5.0}, hi{4.0, 300.0, 80.0};
    const std::vector<double> step{0.1, 1.0, 2.0};
    Minimise(nlopt::LN_BOBYQA, x, lo, hi, step, 3000,
             [&](const std::vector<double>& v) { return SiteCurveMismatch(species, v, nullptr); });
    double worst = 0;
    SiteCurveMismatch(species, x, &worst);
    std::fprintf(report,
                 "  Site-index curve (row 4): largest site-index deviation %.1f%% "
                 "(site classes 1-%.0f, ages 15-120 where HD > 3 m)\n",
                 100 * worst, HighestClass(species));
}

// Rows 11 and 1 share their shape, so a0 = p(11,1) + p(11,2) SI exactly.
void SetHeightRows(int species, double k, double offset, double b, double c) {
    P(species, 11, 1) = -k * offset;
    P(species, 11, 2) = k;
    P(species, 11, 3) = b;
    P(species, 11, 4) = c;
    P(species, 11, 5) = 0.0;
    P(species, 1, 3) = b;
    P(species, 1, 4) = c;
    P(species, 1, 5) = 0.0;
}

double A0OfSiteIndex(int species, double si) {
    return P(species, 11, 1) + P(species, 11, 2) * si;
}

// Annual integration of the site-index height increment from the reference
// dominant height at the run's start age; squared relative errors plus a
// term that weighs the largest errors.
double HeightMismatch(int species, const std::vector<double>& x) {
    const double k = std::exp(x[0]);
    SetHeightRows(species, k, x[3], x[1], x[2]);
    double sum = 0;
    int n = 0;
    for (double s : ClassGrid(species, ClassStep)) {
        const double si = SiteIndexOfClass(species, s);
        const int start = RunStartAge(species, s);
        double hd = RefDomHeight(species, s, start);
        for (int age = start + 1; age <= LastAge; ++age) {
            const double inc = HeightIncrementSI(species, hd, 30.0, si);
            if (!(inc >= 0) || !std::isfinite(inc)) return 1e6;
            hd += inc;
            const double ref = RefDomHeight(species, s, age);
            if (!(ref > 0)) continue;
            // The run starts before the judged ages; its first years
            // count for little.
            const double w = age >= FirstAge ? 1.0 : 0.1;
            const double e = hd / ref - 1.0;
            sum += w * (e * e + 400.0 * e * e * e * e);
            ++n;
        }
    }
    // a0 must stay inside the species' search range for the site classes of
    // the reference table.
    const SiteConstants& sc = SiteConstantsOf(species);
    const double siBest = SiteIndexOfClass(species, 1.0);
    const double siPoor = SiteIndexOfClass(species, HighestClass(species));
    double pen = 0;
    auto below = [&](double v, double limit) { return v < limit ? (limit - v) / limit : 0.0; };
    pen += below(sc.a0Upper * 0.98, A0OfSiteIndex(species, siBest));
    pen += below(A0OfSiteIndex(species, siPoor), sc.a0Lower * 1.02);
    return (n > 0 ? sum / n : 1e6) + 10.0 * pen * pen;
}

// Largest error of the round trip A0FromSiteIndex then SiteIndexFromA0 over
// the site indices whose a0 lies inside the species' search range (the
// engine's search scans site indices up to 32 m).
double RoundTripError(int species) {
    const SiteConstants& sc = SiteConstantsOf(species);
    double worst = 0;
    for (double si = 2.0; si <= 32.0; si += 0.25) {
        const double a0 = A0FromSiteIndex(species, si);
        if (!(a0 > sc.a0Lower && a0 < sc.a0Upper)) continue;
        worst = std::max(worst, std::fabs(SiteIndexFromA0(species, a0) - si));
    }
    return worst;
}

void FitHeightIncrement(int species) {
    std::vector<double> best;
    double bestVal = 1e300;
    bool bestRoundTrip = false;
    // A few fixed starts along the shape family, each refined; the best one
    // whose a0 leads back to its site index is kept.
    for (double b : {0.3, 0.8, 1.3, 1.8}) {
        // x3: the site index at which the rate would reach zero, kept below
        // half the poorest class's site index.
        const double siLow = 0.5 * SiteIndexOfClass(species, HighestClass(species));
        std::vector<double> x{std::log(0.002), b, -0.06, 0.0};
        const std::vector<double> lo{std::log(1e-6), -0.5, -0.5, -60.0};
        const std::vector<double> hi{std::log(1.0), 4.0, 0.05, siLow};
        const double v =
            Minimise(nlopt::LN_BOBYQA, x, lo, hi, {0.5, 0.2, 0.02, 2.0}, 2000,
                     [&](const std::vector<double>& v) { return HeightMismatch(species, v); });
        // A0FromSiteIndex reads rows 1 and 11 only.
        HeightMismatch(species, x);
        const bool roundTrip = RoundTripError(species) <= 0.005;
        if ((roundTrip && !bestRoundTrip) || (roundTrip == bestRoundTrip && v < bestVal)) {
            bestVal = v;
            best = x;
            bestRoundTrip = roundTrip;
        }
    }
    HeightMismatch(species, best);
    if (!bestRoundTrip) std::printf("  no height shape passes the a0 round trip\n");
}

// Rows 12 and 13 from a parameter vector:
// x0 = ln of the site factor at the middle site index, x1 = its relative
// slope, x2 = p(12,3), x3 = p(12,4), x4 = p(12,5), x5 = p(12,6),
// x6 = ln p(13,1), x7 = p(13,2), x8 = p(13,3).
struct GrowthScale {
    double siMid, siLow;
};

void SetGrowthRows(int species, const GrowthScale& g, const std::vector<double>& x) {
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
    // The a0 rows are the same equations with SI = (a0 - p(11,1)) / p(11,2).
    const double k = P(species, 11, 2), k0 = P(species, 11, 1);
    P(species, 2, 1) = P(species, 12, 1) - P(species, 12, 2) * k0 / k;
    P(species, 2, 2) = P(species, 12, 2) / k;
    for (int c = 3; c <= 6; ++c)
        P(species, 2, c) = P(species, 12, c);
    for (int c = 1; c <= 3; ++c)
        P(species, 3, c) = P(species, 13, c);
}

// Acceptance limits of the growth figures; the fit aims inside them by Margin.
constexpr double MaiLimit[NumSpecies] = {0.05, 0.05, 0.05, 0.07, 0.13, 0.05, 0.05};
constexpr double StemsLimit = 0.15, HeavyLimit = 0.25, Margin = 0.8;

// Norway spruce's heavy regime on site class 3 limits how far its reference
// runs can rise towards the yield class; its aim lies closer to the limit.
double HeavyMargin(int species) {
    return species == 3 ? 0.96 : Margin;
}

double Hinge(double v, double limit) {
    return v > limit ? (v - limit) * (v - limit) : 0.0;
}

double GrowthMismatch(int species, const GrowthScale& g, const std::vector<double>& x) {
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
    }
    // User tables: every standard regime keeps a stand of trees with
    // admissible volumes; the heavy one stays near the yield class.
    for (double s : ClassGrid(species, 1.0)) {
        for (int regime = 0; regime < 3; ++regime) {
            const UserTableFigures u = UserTable(species, s, regime);
            if (!u.finite) sum += 10.0;
            if (!u.volumesInRange) sum += 10.0;
            if (u.minStems < MinStems)
                sum += HingeWeight * (MinStems - u.minStems) / MinStems * (MinStems - u.minStems) /
                       MinStems;
            if (regime != 1) continue;
            const double yc = YieldClassFromSiteClass(species, s);
            const double e = yc > 0 ? u.maxMai / yc - 1.0 : 0.0;
            sum += HingeWeight * Hinge(std::fabs(e), HeavyMargin(species) * HeavyLimit);
        }
    }
    return sum;
}

void FitGrowth(int species) {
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
    // Norway spruce: the local searches above end in valleys of the rough
    // objective that keep its poorest site class well below its yield class.
    // A seeded global search (controlled random search) over the whole box,
    // from the shape of an earlier fit, finds a better valley; longer
    // restarts then polish it.
    int polishRounds = PolishRounds, polishEvaluations = 1500;
    if (species == 3) {
        std::vector<double> y{-5.7455, 0.95886, 2.5266, -0.044183, -0.16163,
                              0.69575, -19.287, 2.6865, 0.11606};
        nlopt::srand(1);
        const double v =
            Minimise(nlopt::GN_CRS2_LM, y, lo, hi, step, 20000,
                     [&](const std::vector<double>& v) { return GrowthMismatch(species, g, v); });
        std::printf("  global growth search: objective %.6g after %d evaluations\n", v,
                    lastEvaluations);
        if (v < bestFit) {
            bestFit = v;
            best = y;
        }
        polishRounds = 3;
        polishEvaluations = 3000;
    }
    for (int round = 0; round < polishRounds; ++round) {
        std::vector<double> y = best;
        const double v =
            Minimise(GrowthAlgorithm, y, lo, hi, step, polishEvaluations,
                     [&](const std::vector<double>& v) { return GrowthMismatch(species, g, v); });
        std::printf("  growth restart: objective %.6g after %d evaluations\n", v, lastEvaluations);
        if (v < bestFit) {
            bestFit = v;
            best = y;
        }
    }
    SetGrowthRows(species, g, best);
}

void SetFixedRows(int species) {
    P(species, 5, 1) = DomSlope;
    P(species, 5, 2) = DomOffset;
    P(species, 6, 1) = ThinF;
    P(species, 6, 2) = ThinG;
}

void SetSoilRow(int species) {
    const double a0 = A0OfSiteIndex(species, SiteIndexOfClass(species, 2.0));
    P(species, 7, 2) = SoilExponent[species];
    P(species, 7, 1) = a0 / std::pow(11.0, SoilExponent[species]);
}

void ReportSpecies(int species, std::FILE* out) {
    const SiteConstants& sc = SiteConstantsOf(species);
    const double k = P(species, 11, 2), k0 = P(species, 11, 1);
    std::fprintf(out,
                 "  a0 = %.6g + %.6g x SI; the a0 search range %.3f-%.3f covers SI %.1f-%.1f "
                 "m; site classes 1-%.0f have SI %.1f-%.1f m\n",
                 k0, k, sc.a0Lower, sc.a0Upper, (sc.a0Lower - k0) / k, (sc.a0Upper - k0) / k,
                 HighestClass(species), SiteIndexOfClass(species, HighestClass(species)),
                 SiteIndexOfClass(species, 1.0));
    std::fprintf(out,
                 "  Reference run (from the reference state at the start age, thinned every %d "
                 "years to the reference basal area, D2/D1 = %.2f; figures over ages %d-%d):\n",
                 ThinInterval, ReferenceThinRatio(species), FirstAge, LastAge);
    std::fprintf(out,
                 "    class  start  HD max%%  HD mean%%  max MAI  yield cl.  MAI err%%  N err%%  "
                 "D err%%  N usable ages\n");
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        ReferenceRun(species, s);
        const RunFigures f = MeasureReferenceRun(species, s);
        std::fprintf(out, "    %5.1f  %5d  %6.1f  %7.1f  %7.2f  %9.2f  %8.1f  %6.1f  %6.1f  ", s,
                     RunStartAge(species, s), 100 * f.hdMaxErr, 100 * f.hdMeanErr, f.maxMai,
                     f.yieldClass, 100 * f.maiErr, 100 * f.nMeanErr, 100 * f.dMeanErr);
        if (f.nCount > 0)
            std::fprintf(out, "%d-%d\n", f.nFirst, f.nLast);
        else
            std::fprintf(out, "none\n");
        if (!f.finite) std::fprintf(out, "    (some values could not be computed)\n");
    }
    // Not fitted: the reference tables hold thinned stands only (see the
    // README).
    std::fprintf(out, "  Unthinned tables (site class path, no thinning, ages 20-120; not fitted; "
                      "G/ref G: basal area against the largest reference basal area so far):\n");
    std::fprintf(out, "    class  largest G/ref G  at age  G at 120  N at 120  finite\n");
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        const UnthinnedFigures u = UnthinnedTable(species, s);
        std::fprintf(out, "    %5.1f  %15.2f  %6d  %8.1f  %8.0f  %s\n", s, u.maxRatio,
                     u.maxRatioAge, u.g, u.n, u.finite ? "yes" : "NO");
    }
    std::fprintf(out, "  User tables (site class path, thinned every 5 years, ages 20-120):\n");
    std::fprintf(out, "    class  regime       min N  max MAI  MAI/yield cl.  volumes  finite\n");
    const char* regimes[3] = {"light", "heavy", "very heavy"};
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        for (int r = 0; r < 3; ++r) {
            const UserTableFigures u = UserTable(species, s, r);
            std::fprintf(out, "    %5.1f  %-10s  %6.0f  %7.2f  %13.2f  %-7s  %s\n", s, regimes[r],
                         u.minStems, u.maxMai, u.maxMai / YieldClassFromSiteClass(species, s),
                         u.volumesInRange ? "ok" : "OUT", u.finite ? "yes" : "NO");
        }
    }
}

void ReportCoefficients(int species, std::FILE* out) {
    std::fprintf(out, "  Coefficients:\n");
    for (int r : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13}) {
        std::fprintf(out, "    row %2d:", r);
        for (int c = 1; c <= ParCols; ++c)
            std::fprintf(out, " %13.6g", P(species, r, c));
        std::fprintf(out, "\n");
    }
}

void ReportUsableReference(int species, std::FILE* out) {
    std::fprintf(out, "  Reference values used (site classes 1-%.0f):\n", HighestClass(species));
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        int hFirst = 0;
        for (int age = 1; age <= 120 && hFirst == 0; ++age)
            if (RefDomHeight(species, s, age) > 0) hFirst = age;
        int gFirst = 0;
        for (int age = 1; age <= 120 && gFirst == 0; ++age)
            if (RefBasalArea(species, s, age) > 1.0) gFirst = age;
        int nLast = 0, dLast = 0;
        for (int age = FirstAge; age <= LastAge; ++age) {
            if (UsableRefStems(species, s, age)) nLast = age;
            if (UsableRefDiameter(species, s, age)) dLast = age;
        }
        std::fprintf(out,
                     "    class %.0f: mean height > 1.3 m from age %d; basal area above its "
                     "1 m2/ha clamp from age %d; stem number usable to age %d; diameter to "
                     "age %d\n",
                     s, hFirst, gFirst, nLast, dLast);
    }
}

std::vector<ParRecord> Records() {
    std::vector<ParRecord> records;
    for (int s = 0; s < NumSpecies; ++s)
        for (int r = 1; r <= ParRows; ++r)
            for (int c = 1; c <= ParCols; ++c)
                records.push_back({static_cast<std::uint8_t>(s), r, c, SpecPar[s][r][c],
                                   Names[s].danish, Names[s].english, Names[s].scientific});
    return records;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "data";
    // A second argument fits that species only (0-6), leaving the others zero:
    // for trying a change quickly, never for the shipped file.
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;
    const std::filesystem::path parPath = outDir / ParameterFileName;
    const std::filesystem::path reportPath = outDir / "ZelvoPar-fit.txt";
    std::FILE* report = std::fopen(reportPath.string().c_str(), "w");
    if (!report) {
        std::fprintf(stderr, "build-parfile: cannot write %s\n", reportPath.string().c_str());
        return 1;
    }
    std::fprintf(report, "Fit of ZelvoPar.drc to the reference yield tables "
                         "(written by build-parfile)\n");
    for (int s = 0; s < NumSpecies; ++s) {
        for (int r = 1; r <= ParRows; ++r)
            for (int c = 1; c <= ParCols; ++c)
                SpecPar[s][r][c] = 0.0;
        if (only >= 0 && s != only) continue;
        std::fprintf(report, "\n%s (%s)\n", Names[s].english, Names[s].scientific);
        SetFixedRows(s);
        FitSiteCurve(s, report);
        FitHeightIncrement(s);
        SetSoilRow(s);
        FitGrowth(s);
        ReportCoefficients(s, report);
        ReportSpecies(s, report);
        ReportUsableReference(s, report);
        std::printf("%s done\n", Names[s].english);
        std::fflush(stdout);
    }
    const bool closed = std::fclose(report) == 0;
    if (!closed || !WriteParameterFile(parPath.string(), Records())) {
        std::fprintf(stderr, "build-parfile: cannot write %s\n", parPath.string().c_str());
        return 1;
    }
    std::printf("wrote %s and %s\n", parPath.string().c_str(), reportPath.string().c_str());
    return 0;
}
