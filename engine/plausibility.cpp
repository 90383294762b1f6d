// Zelvo growth model engine: the data ranges and reference envelopes of the
// species' growth models.
#include "engine/plausibility.h"

#include "engine/growth.h"
#include "engine/model_state.h"

#include <cmath>

namespace zelvo {

namespace {

// Both ends are inclusive: Outside flags only values strictly below lo or strictly above hi.
struct Range {
    double lo, hi;
};

// Inclusive ranges of the data behind each species' model.
struct DataRange {
    Range age;       // years
    Range domHeight; // m
    Range diameter;  // cm
    Range stems;     // per ha
    Range basalArea; // m2/ha
};

// Indexed by species code 0..6 in that order, with each row's fields in DataRange order.
constexpr DataRange Data[NumSpecies] = {
    {{14, 211}, {5.08, 36.95}, {0.5, 90.57}, {0.49, 24720.45}, {0.21, 73.58}},
    {{11, 184}, {4.38, 33.08}, {2.19, 91.88}, {13.89, 35032.12}, {4.46, 41.18}},
    {{10, 100}, {5, 40}, {5, 100}, {10, 20000}, {2, 50}},
    {{14, 104}, {6.28, 29.82}, {3.46, 65.44}, {4.2, 26503.7}, {0.55, 64.41}},
    {{16, 105}, {6.66, 40.4}, {4.93, 66.43}, {4.37, 9513.52}, {0.18, 80.1}},
    {{11, 120}, {6.89, 42.02}, {6.73, 87.15}, {8.51, 5175.14}, {0.63, 62.66}},
    {{20, 124}, {6.47, 36.54}, {6.72, 60.63}, {3.71, 3921.82}, {0.29, 85.4}},
};

// The reference curves: site-height curve (P0..P2 with the band Slow..Shigh),
// diameter band over the dominant height (Q0..Q3), basal-area band (R0..R3).
struct Envelope {
    double p0, p1, p2, sLow, sHigh;
    double q0, q1, q2, q3;
    double r0, r1, r2, r3;
};

// Indexed by species code like Data, with each row's thirteen numbers in Envelope field order.
constexpr Envelope Curves[NumSpecies] = {
    {1.7559, 3968.565, 36.709, 11.71, 28.4, 1.3564, -0.006, 2.4751, -0.006, 0, 0, 90.565, -132.622},
    {1.627, 1.0, 31.9543, 11.09, 25.0, 0.6901, -0.0104, 1.4994, -0.0104, 14.385, -67.083, 47.381,
     -64.3373},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2.029, 6650.961, 32.4984, 9.87, 30.3, 1.3075, -0.0065, 2.3143, -0.0065, 0, 0, 80.8332,
     -69.0551},
    {2.1681, -1891.73, 37.9887, 14.35, 30.0, 1.8161, -0.005, 2.3211, -0.005, 0, 0, 91.3968,
     -62.6448},
    {1.7559, 3968.565, 36.709, 20.27, 31.06, 1.764, -0.006, 2.0877, -0.006, 30.804, -117.995,
     62.2168, -79.3536},
    {2.1496, 131056.3, 20.4787, 5.99, 36.49, 1.9368, -0.0057, 2.2905, -0.0057, 45.6667, -110.712,
     100.0034, -127.18},
};

bool Outside(double x, Range r) {
    return x < r.lo || x > r.hi;
}

// The site height (dominant height at 50 years) of height H at age t;
// not finite when the curve cannot be evaluated.
double SiteHeight(const Envelope& e, double H, double t) {
    const double tb = std::pow(t, e.p0);
    const double fiftyB = std::pow(50.0, e.p0);
    const double u = H - e.p2;
    // When p1 is negative, the root's argument can fall below zero; the result is then NaN, which
    // HeightOutside treats as not outside.
    const double R = u + std::sqrt(u * u + 2 * e.p1 * H / tb);
    // At t = 50, tb equals fiftyB and the fraction cancels, so the result is H itself.
    return H * fiftyB * (tb * R + e.p1) / (tb * (fiftyB * R + e.p1));
}

// A height or age at or below zero is never flagged. The band is widened by 10% on each side; for
// species 0 only site heights below 0.9·11.71 = 10.54 m or above 1.1·28.4 = 31.24 m are flagged.
bool HeightOutside(const Envelope& e, double H, double t) {
    if (!IsPositive(H) || !IsPositive(t)) return false;
    const double S = SiteHeight(e, H, t);
    return std::isfinite(S) && S > 0 && (S < 0.9 * e.sLow || S > 1.1 * e.sHigh);
}

bool DiameterOutside(const Envelope& e, double x, double hd) {
    const double lo = std::exp(e.q0 - 10 * e.q1 * hd);
    const double hi = std::exp(e.q2 - 10 * e.q3 * hd);
    return lo > 0 && hi > 0 && std::isfinite(lo) && std::isfinite(hi) &&
           (x < 0.8 * lo || x > 1.2 * hi);
}

// For species 0, r0 = 0 makes lo zero. At hd = 20, hi = 90.565·exp(-0.6631) ≈ 46.67, so the lo ==
// 0 branch flags basal areas below 0.5 or above 56.0 m2/ha. Any other sign combination flags
// nothing.
bool BasalAreaOutside(const Envelope& e, double x, double hd) {
    const double lo = e.r0 * std::exp(e.r1 / (10 * hd));
    const double hi = e.r2 * std::exp(e.r3 / (10 * hd));
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    if (lo > 0 && hi > 0) return x < 0.8 * lo || x > 1.2 * hi;
    if (lo == 0) return x < 0.5 || x > 1.2 * hi;
    return false;
}

} // namespace

// An unknown species or a missing value returns false before any table is read.
bool OutsideDataRange(int code, int species, double value) {
    if (!KnownSpecies(species) || Missing(value)) return false;
    const DataRange& d = Data[species];
    switch (code) {
    case vT:
        return Outside(value, d.age);
    case vHD1:
    case vHD3:
        return Outside(value, d.domHeight);
    case vHg1:
    case vHg3: {
        // No data range exists for mean height, so the dominant-height bounds are converted into
        // mean heights; the value is not flagged if either conversion comes back missing.
        const Range mean = {MeanHeightFromDom(species, d.domHeight.lo),
                            MeanHeightFromDom(species, d.domHeight.hi)};
        return !Missing(mean.lo) && !Missing(mean.hi) && Outside(value, mean);
    }
    case vD1:
    case vD3:
        return Outside(value, d.diameter);
    case vN1:
    case vN3:
        return Outside(value, d.stems);
    case vG1:
    case vG3:
        return Outside(value, d.basalArea);
    default:
        return false;
    }
}

// For the dominant-height codes, the row's hd is tested rather than value.
bool OutsideReferenceEnvelope(int species, int code, double value, double hd, double age) {
    if (!KnownSpecies(species) || Missing(value)) return false;
    const Envelope& e = Curves[species];
    switch (code) {
    case vHD1:
    case vHD3:
        return HeightOutside(e, hd, age);
    case vHg1:
    case vHg3:
        // A mean height is first converted to a dominant height so that the same site-height curve
        // can be applied.
        return HeightOutside(e, DomHeightFromMean(species, value), age);
    case vD1:
    case vD3:
        // A positive hd is required because the envelope curves are evaluated at hd, and
        // BasalAreaOutside divides by it.
        return IsPositive(hd) && DiameterOutside(e, value, hd);
    case vG1:
    case vG3:
        return IsPositive(hd) && BasalAreaOutside(e, value, hd);
    default:
        return false;
    }
}

} // namespace zelvo
