// Zelvo growth model engine: site-quality conversions and the growth-rate
// parameter a0.
#include "engine/site_functions.h"

#include <cmath>

#include "engine/species_params.h"

namespace zelvo {

namespace {

using coef::P;

// Search ranges of unknown species are not defined: Undefined marks them.
const SiteConstants kSiteConstants[NumSpecies + 1] = {
    {0.006, 0.05, 40, 45, 35, 0.025, 8.9, 5},                 // beech
    {0.02, 0.14, 32, 35, 30, 0.99, 6.1, 4},                   // oak
    {0.02, 0.14, 32, 35, 30, 0.05, 6.1, 4},                   // ash
    {0.001, 0.014, 40, 55, 35, 0.007, 16.4, 7},               // Norway spruce
    {0.007, 0.029, 32, 55, 35, 0.025, 16.5, 4},               // Sitka spruce
    {0.085, 0.15, 40, 55, 40, 0.12, 20.8, 4},                 // Douglas fir
    {0.008, 0.045, 40, 55, 35, 0.045, 16.2, 3},               // silver fir
    {Undefined, Undefined, Undefined, 55, 35, 0.05, 10.0, 4}, // any other code
};

// Mismatches that could not be computed rank behind every real one, so a
// search never settles on them.
double Rank(double f) {
    return f >= 0 ? f : HUGE_VAL;
}

// Bracket refinement shared by A0FromSiteIndex and SiteIndexFromA0: the
// better end becomes the centre of a bracket 1.61 times narrower.
template <typename Mismatch>
double RefineBracket(Mismatch mismatch, double a, double b, double lower, double upper) {
    constexpr int maxIterations = 200;
    double fa = Rank(mismatch(a));
    double fb = Rank(mismatch(b));
    int iterations = 0;
    for (;;) {
        ++iterations;
        const double w = std::fabs(a - b) / 1.61;
        const double c = fa < fb ? a : b;
        a = c - w / 2;
        b = c + w / 2;
        if (a < lower) a = lower;
        if (b > upper) b = upper;
        fa = Rank(mismatch(a));
        fb = Rank(mismatch(b));
        if (w < 1e-6 || std::fabs(fa - fb) < 1e-12 || iterations >= maxIterations) break;
    }
    if (iterations >= maxIterations) return Undefined;
    return fa < fb ? a : b;
}

// Coarse scan: the best point and the one it displaced start the refinement.
struct ScanResult {
    double best, previous;
};

template <typename Mismatch, typename Point>
ScanResult CoarseScan(Mismatch mismatch, Point point, int first, int last, double best,
                      double previous) {
    double bestValue = 1e9;
    for (int i = first; i <= last; ++i) {
        const double x = point(i);
        const double f = Rank(mismatch(x));
        if (f < bestValue) {
            previous = best;
            best = x;
            bestValue = f;
        }
    }
    return {best, previous};
}

bool SolverFault(double v) {
    return !std::isfinite(v) || v == Undefined;
}

// Secant solver of F(x) = target shared by the reference-table inversions.
// The older point kept is the one closer to the target; 100 iterations
// without convergence, a flat secant or a failed evaluation give Undefined.
template <typename Curve> double SolveSecant(Curve curve, double target, double x0, double x1) {
    constexpr int maxIterations = 100;
    if (Missing(target)) return Undefined;
    double f0 = curve(x0);
    double f1 = curve(x1);
    if (SolverFault(f0) || SolverFault(f1)) return Undefined;
    for (int iterations = 1;; ++iterations) {
        const double denominator = f1 - f0;
        if (denominator == 0) return Undefined;
        const double x2 = x1 - (f1 - target) * (x1 - x0) / denominator;
        if (!std::isfinite(x2)) return Undefined;
        const double f2 = curve(x2);
        if (SolverFault(f2)) return Undefined;
        if (iterations >= maxIterations) return Undefined;
        if (std::fabs(target - f2) < 1e-12) return x2;
        if (std::fabs(target - f1) < std::fabs(target - f0)) {
            x0 = x1;
            f0 = f1;
        }
        x1 = x2;
        f1 = f2;
    }
}

struct HeightCurve {
    double A, B, k, e, C;
};

HeightCurve HeightCurveOf(int species, double S) {
    switch (species) {
    case 1:
        return {38.3356, 3.5797, 0.0202 - 0.00048 * S, 1 / (1.057 - 0.0385 * S), -3.6531};
    case 2:
        return {49.0022, 3.0716, 0.0218 - 0.00203 * S, 0.5532197388802832, -10.2248};
    case 3:
        if (S > 3.22999)
            return {45.1666, 2.2115, 0.0246 - 0.00066 * S, 1 / (0.7649 - 0.0627 * S), -1.7816};
        return {41.9491, 4.0557, 0.0266 + 0.00116 * S, 1 / (0.6825 - 0.0656 * S), 0.1155};
    case 4:
        return {41.5284, 4.9054, 0.0463 + 0.00202 * S, 1 / (0.4198 - 0.0502 * S), -0.2416};
    case 5:
        return {56.9578, 4.1799, 0.0247 + 0.000715 * S, 1 / (0.9063 - 0.0469 * S), -3.8542};
    case 6:
        return {49.5162, 4.041, 0.024 - 0.00039 * S, 1 / (0.6529 - 0.0427 * S), -0.3805};
    default:
        return {39.1259, 4.3937, 0.0256 + 0.00102 * S, 1 / (0.5841 - 0.0622 * S), 1.5192};
    }
}

} // namespace

const SiteConstants& SiteConstantsOf(int species) {
    return kSiteConstants[KnownSpecies(species) ? species : NumSpecies];
}

double DomHeightAtAge(int species, double H1, double t1, double t2) {
    if (!KnownSpecies(species) || !(H1 >= 0)) return Undefined;
    // The curve raises both ages to a real power: a non-positive age has no value.
    if (!(t1 > 0) || !(t2 > 0)) return Undefined;
    const double b1 = P(species, 4, 1);
    const double b2 = P(species, 4, 2);
    const double b3 = P(species, 4, 3);
    const double t1b = std::pow(t1, b1);
    const double t2b = std::pow(t2, b1);
    const double Z = H1 - b3;
    const double radicand = Z * Z + 2 * b2 * H1 / t1b;
    if (!(radicand >= 0)) return Undefined;
    const double R = Z + std::sqrt(radicand);
    const double denominator = t1b * (t2b * R + b2);
    if (denominator == 0) return Undefined;
    const double v = H1 * t2b * (t1b * R + b2) / denominator;
    return std::isfinite(v) ? v : Undefined;
}

double IncrementMismatch(int species, double a0, double SI) {
    if (!KnownSpecies(species)) return Undefined;
    const SiteConstants& k = SiteConstantsOf(species);
    double sum = 0;
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j) {
            const double HD = i * k.hdMax / 10;
            const double G = j * k.gMax / 10;
            const double byA0 = HeightIncrementA0(species, HD, G, a0);
            const double bySI = HeightIncrementSI(species, HD, G, SI);
            if (byA0 == Undefined || bySI == Undefined) return Undefined;
            sum += (byA0 - bySI) * (byA0 - bySI);
        }
    const double v = sum / 100;
    return std::isfinite(v) ? v : Undefined;
}

double A0FromSiteIndex(int species, double SI) {
    if (!KnownSpecies(species) || !(SI > 0) || Missing(SI)) return Undefined;
    const SiteConstants& k = SiteConstantsOf(species);
    const auto mismatch = [&](double a0) { return IncrementMismatch(species, a0, SI); };
    // The scan's step is the upper bound / 29, so its last point is
    // lower + upper; only the refinement keeps to the range.
    const ScanResult scan = CoarseScan(
        mismatch, [&](int i) { return k.a0Lower + i * k.a0Upper / 29; }, 0, 29, 0.0001, 0.0002);
    return RefineBracket(mismatch, scan.best, scan.previous, k.a0Lower, k.a0Upper);
}

double SiteIndexFromA0(int species, double a0) {
    if (!KnownSpecies(species) || !(a0 > 0) || Missing(a0)) return Undefined;
    const SiteConstants& k = SiteConstantsOf(species);
    const auto mismatch = [&](double SI) { return IncrementMismatch(species, a0, SI); };
    // The scan covers the whole search range: the refinement alone moves
    // less than 1 m from the best whole metre, so a scan that stopped short
    // would leave good sites unreachable.
    const int top = static_cast<int>(k.siUpper);
    const ScanResult scan = CoarseScan(
        mismatch, [](int s) { return double(s); }, 2, top, 1.0, 2.0);
    return RefineBracket(mismatch, scan.best, scan.previous, 1.3, k.siUpper);
}

double A0FromSoil(int species, double coarseSandPct) {
    if (!KnownSpecies(species) || Missing(coarseSandPct)) return Undefined;
    const double base = coarseSandPct + 1;
    if (!(base > 0)) return Undefined;
    const double v = P(species, 7, 1) * std::pow(base, P(species, 7, 2));
    return std::isfinite(v) ? v : Undefined;
}

double FitGrowthParameter(const InventorySeries& series, int species) {
    if (!KnownSpecies(species)) return Undefined;
    const auto objective = [&](double a0) { return FitA0Objective(species, a0, series); };
    double bestX = 0.0001;
    double best = 1e12;
    // The scan adds its step, as the search always has.
    for (double x = 0.0001; x <= 1.0; x += 0.05) {
        const double f = objective(x);
        if (f < best) {
            best = f;
            bestX = x;
        }
    }
    // Pattern search. A worse value than the previous one turns and shrinks
    // the search; so does a value equal to both the previous and the best
    // one, so that an objective that is flat everywhere cannot keep it
    // walking. A plateau above the best (the a0 values where the projection
    // fails, all with the same huge deviation) is walked through instead:
    // turning there on every step would trap the search in it. The step cap
    // is a last safeguard.
    constexpr long maxSteps = 1000000;
    double step = 0.05;
    double direction = 1;
    double previous = best;
    double x = bestX;
    for (long steps = 0; step >= 1e-6 && steps < maxSteps; ++steps) {
        x += step * direction;
        const double f = objective(x);
        if (f < best) {
            best = f;
            bestX = x;
        } else if (f > previous || (f == previous && f == best)) {
            step /= 2.3;
            direction = -direction;
        }
        previous = f;
    }
    return bestX;
}

double RefHeight(int species, double siteClass, double age) {
    if (Missing(siteClass) || Missing(age)) return Undefined;
    const HeightCurve c = HeightCurveOf(species, siteClass);
    const double v = (c.A - c.B * siteClass) * std::pow(1 - std::exp(-c.k * age), c.e) + c.C;
    return std::isfinite(v) ? v : Undefined;
}

double AgeAtRefHeight(int species, double siteClass, double height) {
    return SolveSecant([&](double t) { return RefHeight(species, siteClass, t); }, height, 15, 25);
}

double SiteClassFromYieldClass(int species, double yieldClass) {
    if (Missing(yieldClass)) return Undefined;
    const double y = yieldClass <= 0.001 ? 0.001 : yieldClass;
    switch (species) {
    case 1:
        return 0.0097 * y * y + 7.5258 - 0.9122 * y;
    case 2:
        return 2.54627 - 0.40076 * y + 11.64624 / y;
    case 3:
        if (y < 12.2563646069316) return 94.032945 / y - 4.442182;
        return 5.355545 - 0.245697 * y + 10.856284 / y;
    case 4:
        return 3.622654 - 0.133496 * y + 9.464715 / y;
    case 5:
        return 9.526772 - 0.362205 * y;
    case 6:
        return -0.366643 - 0.051548 * y + 52.037855 / y;
    default:
        return 5.154351 - 0.428144 * y + 5.886266 / y;
    }
}

double YieldClassFromSiteClass(int species, double siteClass) {
    return SolveSecant([&](double y) { return SiteClassFromYieldClass(species, y); }, siteClass, 5,
                       15);
}

double SiteClassFromHeight(int species, double age, double Hg) {
    return SolveSecant([&](double s) { return RefHeight(species, s, age); }, Hg, 1, 4);
}

double YieldClassFromHeight(int species, double age, double Hg) {
    const double siteClass = SiteClassFromHeight(species, age, Hg);
    if (siteClass == Undefined) return Undefined;
    return YieldClassFromSiteClass(species, siteClass);
}

} // namespace zelvo
