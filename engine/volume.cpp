// Zelvo growth model engine: tree volume functions. Diameters and heights in m.
#include "engine/volume.h"

#include <cmath>
#include <numbers>

namespace zelvo {

namespace {

// Definitions 0 to 3 are accepted: 0 is total volume, and 1 to 3 are the merchantable volumes
// whose top diameters TopDiameterOf gives. MerchantableVolume indexes kMerch by def - 1, so this
// range keeps that index inside the table's three columns.
bool KnownDefinition(int def) {
    return def >= 0 && def <= 3;
}

constexpr double BreastHeight = 1.3; // m

double TotalVolume(int species, double D1, double H, double D) {
    // The negated comparisons also reject NaN. H must exceed breast height so that H -
    // BreastHeight is positive and the logarithm in R is defined; for example, H = 2.6 gives R =
    // ln 2 ≈ 0.693.
    if (!(D > 0) || !(H > BreastHeight) || !(D1 > 0)) return Undefined;
    const double lnD = std::log(D);
    const double lnH = std::log(H);
    const double R = std::log(H / (H - BreastHeight));
    // Q is zero at D = 2 m, where several species divide by Q or Q squared. The check returns
    // Undefined for every species, including those whose formula has no Q term.
    const double Q = 1 - D / 2;
    if (Q == 0) return Undefined;
    const double D1sq = D1 * D1;
    double L;
    switch (species) {
    // Only this species uses ln D1 and its square; it has no R term.
    case 0: {
        const double lnD1 = std::log(D1);
        L = 0.467065 + 2.100761 * lnD + 0.715347 * lnH + 0.235416 * lnD1 + 0.064329 * lnD1 * lnD1 +
            0.002777;
        break;
    }
    case 1:
        L = -0.172852 + 2.084477 * lnD + 0.801886 * lnH + 1.07969 * R + 0.280564 * D1 + 0.003174;
        break;
    case 2:
        L = -1.088694 + 2.002341 * lnD + 1.022051 * lnH + 2.174706 * R + 0.697865 * D1 -
            0.614073 * D1sq + 0.002518;
        break;
    case 3:
        L = -1.753576 + 1.775814 * lnD + 1.136852 * lnH + 0.524851 * R + 0.725722 * D1 -
            1.108216 * D1sq + 0.001411 / (Q * Q);
        break;
    case 4:
        L = -2.713511 + 1.759844 * lnD + 1.44207 * lnH + 1.917824 * R + 0.252296 * D1 -
            0.813636 * D1sq + 0.00175 / (Q * Q);
        break;
    case 5:
        L = -1.202507 + 1.832615 * lnD + 0.991312 * lnH + 0.259585 * D1sq + 0.00216 / Q;
        break;
    // Any species code other than 0 to 5 takes these coefficients.
    default:
        L = -3.05886 + 1.789127 * lnD + 1.459622 * lnH + 4.226077 * R + 1.564662 * D1 -
            2.573884 * D1sq + 0.001046 / (Q * Q);
        break;
    }
    // L is the logarithm of the tree's volume. An exp that overflows to infinity is returned as
    // Undefined.
    const double v = std::exp(L);
    return std::isfinite(v) ? v : Undefined;
}

// Coefficients of the merchantable-volume function; a zero stands for a term
// the function of that species and top diameter does not have.
struct MerchCoef {
    // e is the power of Q in the divisor of the s term: 1 uses Q, and any other value uses Q
    // squared.
    double b0, bD, bH, bU, bK, bW, c1, c2, s;
    int e;
};

// [species][top diameter 5, 7, 10 cm]
const MerchCoef kMerch[NumSpecies][3] = {
    {
        // beech
        {-0.674491, 2.137268, 0.957545, 0.668822, 0, 0.855764, 0, 0.175118, 0.002036, 1},
        {-0.825426, 2.181697, 0.994047, 0.957453, 0, 1.008783, 0, 0.148965, 0.001925, 1},
        {-0.865663, 2.158306, 0.98676, 0.608793, 0, 0.843249, 0, 0.157324, 0.001848, 1},
    },
    {
        // oak
        {-0.7128, 2.10968, 0.919557, 0.688118, 0, 0.816693, 0.675413, -0.390777, 0.001714, 2},
        {-0.855221, 2.125952, 0.94509, 0.794239, 0, 0.991454, 0.728208, -0.388666, 0.00163, 2},
        {-1.078952, 1.97802, 0.988531, 0, 0, 0.850331, 0.482206, 0, 0.001546, 2},
    },
    {
        // ash
        {-1.348665, 1.991887, 1.098804, 0.429361, 0, 0.955966, 0.258224, 0, 0.001704, 1},
        {-1.515177, 1.99115, 1.125761, 0.558633, 0, 1.070868, 0.297575, 0, 0.001774, 1},
        {-1.757332, 1.999106, 1.18868, 0.621417, 0, 1.088072, 0.228857, 0, 0.001726, 1},
    },
    {
        // Norway spruce
        {-1.968223, 1.573607, 1.157948, -1.685292, 0.973479, 0.906558, 0.244828, 0, 0.001306, 2},
        {-2.115425, 1.490901, 1.197033, -2.376159, 1.695886, 1.056454, 0.236993, 0, 0.001331, 2},
        {-2.386383, 1.361796, 1.285676, -3.366831, 2.544124, 1.064439, 0.186363, 0, 0.001465, 2},
    },
    {
        // Sitka spruce
        {-2.384499, 1.513453, 1.274685, -1.339713, 0, 0.323825, 0.114545, 0, 0.001682, 2},
        {-2.595419, 1.505677, 1.348035, -0.771222, 0, 0.77781, 0, 0, 0.001642, 2},
        {-2.766047, 1.576879, 1.403924, 0, 0, 0.983722, 0, 0, 0.001723, 2},
    },
    {
        // Douglas fir
        {-1.423267, 1.800541, 1.036478, 0, 0, 1.022298, 0, 0.240247, 0.002183, 1},
        {-1.429517, 1.791862, 1.033283, 0, 0, 0.957605, 0, 0.275505, 0.002252, 1},
        {-1.171972, 1.800845, 0.952246, 0, 0, 1.016504, 0, 0.365047, 0.002434, 1},
    },
    {
        // silver fir
        {-1.836165, 1.786329, 1.158275, 0, 0, 0, 1.036908, -1.640849, 0.001053, 2},
        {-1.864909, 1.803636, 1.168073, 0, 0, 0, 1.174249, -1.91471, 0.001037, 2},
        {-1.941558, 1.755337, 1.179995, 0, 0, 0.808134, 0.96566, -1.44801, 0.00105, 2},
    },
};

// Called only with def 1 to 3 and a known species, which TreeVolume checks first. Because D > t
// here, r < 1 and h < 1, so C = 1 - r² and 1 - h²r⁴ stay positive. For example, t = 0.07 and D =
// 0.14 give r = 0.5 and C = 0.75; H = 26 gives h = 0.95 and h²r⁴ ≈ 0.056.
double MerchantableVolume(int def, int species, double D1, double H, double D) {
    const double t = TopDiameterOf(def);
    if (!(H > BreastHeight) || !(D1 > 0) || !(D > 0)) return Undefined;
    // This return comes before the table lookup; D equal to t also gives 0.
    if (!(D > t)) return 0; // the mean tree is thinner than the top diameter
    const MerchCoef& c = kMerch[species][def - 1];
    const double r = t / D;                  // top to breast-height diameter
    const double h = (H - BreastHeight) / H; // share of the stem above breast height
    const double r2 = r * r;
    const double Q = 1 - D / 2;
    const double Qe = c.e == 1 ? Q : Q * Q;
    const double C = 1 - r2;
    if (Qe == 0) return Undefined;
    double L = c.b0 + c.bD * std::log(D) + c.bH * std::log(H) + c.c1 * D1 + c.c2 * D1 * D1 +
               c.s / (C * Qe);
    // A zero coefficient marks a term the function does not have, so these terms are skipped
    // rather than added as zero.
    if (c.bU != 0) L += c.bU * std::log(1 + std::pow(r * h, 1.5));
    if (c.bK != 0) L += c.bK * std::log(1 + r2 * h);
    if (c.bW != 0) L += c.bW * std::log(1 - h * h * (r2 * r2));
    const double v = std::exp(L);
    return std::isfinite(v) ? v : Undefined;
}

} // namespace

// Diameters are in metres; definitions 1 to 3 map to 5, 7 and 10 cm.
double TopDiameterOf(int volumeDef) {
    switch (volumeDef) {
    case 1:
        return 0.05;
    case 2:
        return 0.07;
    case 3:
        return 0.10;
    default:
        return 0; // total volume; unknown definitions have no top diameter
    }
}

// For example, H = 2 and D = 0.02 give (0.0008 + 1.3 × 0.04 × 0.06) × π/12 ≈ 0.00103 m³.
double SmallTreeVolume(double H, double D) {
    if (!(D > 0) || !(H > BreastHeight)) return Undefined;
    return (H * D * D + BreastHeight * (D + 0.02) * (2 * D + 0.02)) * std::numbers::pi / 12;
}

// Trees under 3 m are handled before the species check, so their total volume comes from
// SmallTreeVolume for any species; their merchantable volume is 0. An unknown species or
// definition gives 0, not Undefined.
double TreeVolume(int volumeDef, int species, double D1, double H, double D) {
    if (Missing(H)) return Undefined;
    if (H < 3) return volumeDef == 0 ? SmallTreeVolume(H, D) : 0;
    if (!KnownSpecies(species) || !KnownDefinition(volumeDef)) return 0;
    if (volumeDef == 0) return TotalVolume(species, D1, H, D);
    return MerchantableVolume(volumeDef, species, D1, H, D);
}

// Finds by secant steps the height at which TreeVolume equals target, starting from 10 and 30 m.
// It gives Undefined when a volume is undefined, the secant is flat, 100 rounds pass, or the steps
// stall away from a root.
double HeightFromTreeVolume(int volumeDef, int species, double D1, double D, double target) {
    if (!KnownSpecies(species) || !KnownDefinition(volumeDef)) return Undefined;
    if (!(target > 0) || Missing(target)) return Undefined;
    // Both diameters must exceed the top diameter, else the merchantable volume would be 0 for
    // every height.
    const double least = TopDiameterOf(volumeDef) + 0.000001;
    if (!(D1 >= least && D1 < 9.9 && D >= least && D < 9.9)) return Undefined;

    const auto f = [&](double H) { return TreeVolume(volumeDef, species, D1, H, D) - target; };
    constexpr int maxIterations = 100;
    double x0 = 10, x1 = 30;
    double f0 = f(x0), f1 = f(x1);
    for (int iterations = 1;; ++iterations) {
        // Since target is positive, an undefined volume makes f equal to Undefined minus target,
        // which this test catches.
        if (!std::isfinite(f0) || !std::isfinite(f1) || f0 <= Undefined || f1 <= Undefined)
            return Undefined;
        const double denominator = f1 - f0;
        if (denominator == 0) return Undefined;
        double x2 = x1 - f1 * (x1 - x0) / denominator;
        if (!std::isfinite(x2)) return Undefined;
        if (x2 <= 1.300001) {
            // Below breast height the volume has no meaning: bisect instead,
            // keeping both points for the convergence test.
            x2 = (x1 + x0) / 2;
        } else {
            // The point with the smaller residual is kept as x0, so the next secant uses the new
            // point and the better of the two before it.
            if (std::fabs(f1) < std::fabs(f0)) {
                x0 = x1;
                f0 = f1;
            }
            x1 = x2;
            f1 = f(x1);
        }
        if (iterations >= maxIterations) return Undefined;
        // Convergence means a volume within 0.000001 m³ of target. A stalled search is accepted
        // only within 0.1 % of target; for 0.5 m³, that is 0.0005.
        if (std::fabs(f1) < 0.000001) return x1;
        // The steps also stall when no height reaches the target (the secant
        // closes in on its start point): that is no root, and a height of
        // about 10 m must not be reported as if it were one.
        if (std::fabs(x2 - x0) < 1e-9) return std::fabs(f1) <= 1e-3 * target ? x1 : Undefined;
        // Only after a bisection does x1 still differ from x2: the midpoint then replaces x1 while
        // x0 stays.
        if (x1 != x2) {
            x1 = x2;
            f1 = f(x1);
        }
    }
}

} // namespace zelvo
