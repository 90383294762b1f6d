// Zelvo growth model engine: increment equations, height relations and the
// reference yield tables.
#include "engine/growth.h"

#include <cmath>

#include "engine/species_params.h"

namespace zelvo {

namespace {

using coef::P;

double FiniteOrUndefined(double x) {
    return std::isfinite(x) ? x : Undefined;
}

// The three equations of one increment model (a0 or site index) share their
// shape; only the rows and the rate term differ.
double HeightIncrement(int species, int row, double rate, double HD, double G) {
    const double v = rate * std::pow(HD, P(species, row, 3)) *
                     std::exp(P(species, row, 4) * HD + P(species, row, 5) * G);
    return FiniteOrUndefined(v);
}

double BasalAreaIncrement(int species, int row, double rate, double G, double HD) {
    const double v =
        GCorrection * rate * std::pow(G, P(species, row, 3)) *
        std::exp(P(species, row, 4) * G + P(species, row, 5) * std::pow(HD, P(species, row, 6)));
    return FiniteOrUndefined(v);
}

double Mortality(int species, int row, double N, double HD) {
    const double n100 = N / 100.0;
    const double v = -100.0 * P(species, row, 1) * std::pow(n100, P(species, row, 2)) *
                     std::exp(P(species, row, 3) * HD * std::sqrt(n100));
    return FiniteOrUndefined(v);
}

bool AllUsable(double a, double b, double c) {
    return a >= 0 && b >= 0 && c >= 0;
}

// The reference-table formulas are empirical fits; outside their data they
// can take logarithms of non-positive numbers or overflow. Such a fault is
// remembered and turns the whole result into Undefined.
struct FaultGuard {
    bool fault = false;
    double Check(double x) {
        if (!std::isfinite(x)) fault = true;
        return x;
    }
    double Ln(double x) {
        if (!(x > 0)) fault = true;
        return Check(std::log(x));
    }
    double Pow(double base, double e) { return Check(std::pow(base, e)); }
    double Exp(double x) { return Check(std::exp(x)); }
    double Div(double num, double den) {
        if (den == 0) fault = true;
        return Check(num / den);
    }
    double Result(double x) {
        Check(x);
        return fault ? Undefined : x;
    }
};

constexpr double NorwaySpruceSwitch = 3.22999; // site class where the two curves meet

bool UpperNorwaySpruceCurve(int species, double S) {
    return species == 3 && S > NorwaySpruceSwitch;
}

double RefDiameterFormula(int species, double S, double T) {
    FaultGuard g;
    double v;
    switch (species) {
    case 1: // oak
        v = g.Pow(T, 0.9602 - 0.0762 * S) * (0.1332 * S + 0.7355) * g.Exp(0.00062 * S * T) +
            (-4.2722 - 0.6402 * S);
        break;
    case 2: // ash
        v = g.Pow(T, 0.9792 - 0.00067 * g.Ln(S)) * (0.9828 - 0.101 * S) * g.Exp(0.00006 * S * T) +
            (-3.4006 - 0.5142 * S);
        break;
    case 3: // Norway spruce
        if (UpperNorwaySpruceCurve(species, S))
            v = g.Pow(T, 0.8883 - 0.0749 * S) * (1.1715 - 0.0102 * S) * g.Exp(0.00198 * S * T) +
                (1.8066 - 0.4763 * S);
        else
            v = g.Pow(T, 1.3092 - 0.091 * S) * (0.00651 * S + 0.2524) * g.Exp(0.00197 * S * T) +
                (0.1598 - 0.00912 * S);
        break;
    case 4: // Sitka spruce
        v = g.Pow(T, 1.1994 - 0.0359 * g.Ln(S)) * (0.0572 * S + 0.4285) * g.Exp(-0.00302 * S * T) +
            (-2.2607 - 3.0155 * S);
        break;
    case 5: // Douglas fir
        v = T * (0.031 * g.Ln(S) + 0.9519) + (6.2132 * S - 21.0505) +
            g.Ln(T) * (6.4266 - 2.9807 * S);
        break;
    case 6: // silver fir
        v = g.Pow(T, 0.4742 - 0.0547 * S) * (1.3637 * S + 12.5516) * g.Exp(0.00065 * S * T) +
            (2.4205 * S - 45.0878);
        break;
    default: // beech, and any unknown code
        v = (0.44 * S - 4.803) +
            (0.694 - 0.0924 * S) * g.Pow(T, 0.9661 - 0.00087 * g.Ln(S)) * g.Exp(0.00045 * S * T);
        break;
    }
    return g.Result(v);
}

// RefBasalArea = (1 - k exp(-T u)) (A + B S) exp(-T w)
double RefBasalAreaFormula(int species, double S, double T) {
    FaultGuard g;
    double k, u, ab, w;
    switch (species) {
    case 1:
        k = 0.7305, u = 0.0672 - 0.00788 * S, ab = 17.4685 - 0.1959 * S, w = 0.000212 * S - 0.00112;
        break;
    case 2:
        k = 1.3959, u = 0.1187 - 0.0152 * S, ab = 11.6974 - 0.4531 * S, w = 0.000603 * S - 0.00263;
        break;
    case 3:
        if (UpperNorwaySpruceCurve(species, S))
            k = 1.4334, u = 0.1573 - 0.0657 * g.Ln(S), ab = 35.7999 - 2.7552 * S,
            w = -0.00159 - 0.00033 * S;
        else
            k = 0.5051, u = 0.0077 * S + 0.0186, ab = 42.3708 - 4.3864 * S,
            w = 0.00303 - 0.00111 * S;
        break;
    case 4:
        k = 11.1076, u = 0.2302 - 0.085 * g.Ln(S), ab = 33.9109 - 0.34 * S,
        w = 0.00104 * S - 0.00423;
        break;
    case 5:
        k = 1.9042, u = 0.0837 - 0.00124 * S, ab = 49.4947 - 3.9516 * S, w = 0.00594 - 0.00076 * S;
        break;
    case 6:
        k = 1.3814, u = 0.0493 - 0.00375 * S, ab = 50.1368 + 3.4724 * S, w = 0.000804 * S - 0.00043;
        break;
    default:
        k = 1.2768, u = 0.0685 - 0.0077 * S, ab = 23.5097 - 0.3353 * S, w = 0.000315 * S - 0.00212;
        break;
    }
    return g.Result((1.0 - k * g.Exp(-T * u)) * ab * g.Exp(-T * w));
}

// RefStemNumber = A / X^y + B
double RefStemNumberFormula(int species, double S, double T) {
    FaultGuard g;
    double X, y, A, B;
    switch (species) {
    case 1:
        X = g.Ln(T) * (-8.2854 - 4.8293 * S) + T * (0.2084 * S + 5.4213);
        y = 2.0146 - 0.0681 * S, A = 13431172, B = 21.5953;
        break;
    case 2:
        X = g.Ln(T) * (0.00338 - 0.0119 * S) + T * (0.0149 - 0.00089 * S);
        y = 1.9494 - 0.0942 * g.Ln(S), A = 61.1326, B = -12.8942;
        break;
    case 3:
        if (UpperNorwaySpruceCurve(species, S)) {
            X = g.Ln(T) * (0.2221 - 0.0165 * S) + T * (0.000469 * S + 0.000478);
            y = 0.1628 * S + 2.2565, A = 679.6, B = -493.4;
        } else {
            X = g.Ln(T) * (0.2766 - 0.0381 * S) + T * (0.00144 * S + 0.000979);
            y = 5.6675 - 1.4451 * g.Ln(S), A = 683.3, B = -199.4;
        }
        break;
    case 4:
        X = T * (0.00183 - 0.00035 * S);
        y = 0.2837 * g.Ln(S) + 2.5276 - 0.2671 * S, A = 1.077, B = -96.5978;
        break;
    case 5:
        X = g.Ln(T) * (0.1391 - 0.0244 * S) + T * (0.000994 * S + 0.00588);
        y = 4.1686 - 0.4126 * g.Ln(S), A = 74.3079, B = 3.8055;
        break;
    case 6:
        X = T * (0.0158 - 0.00216 * S);
        y = 3.0832 - 0.2555 * S, A = 128.7, B = 161.3;
        break;
    default:
        X = T * (0.0496 - 0.00657 * S) + (0.0214 * S - 0.1177) * g.Ln(T);
        y = 1.7207 + 0.2158 * g.Ln(S), A = 1647.2, B = -8.3463;
        break;
    }
    return g.Result(g.Div(A, g.Pow(X, y)) + B);
}

// Shared frame of the reference-table entry points: clamp the site class,
// evaluate, then bring a computed value into the variable's range. A fault
// stays Undefined: clamping it would invent a value.
template <typename Formula>
double RefValue(Formula formula, int species, double S, double T, int varCode, double belowMin) {
    if (Missing(S) || Missing(T)) return Undefined;
    const SiteClassRange range = SiteClassBounds(species);
    if (S < range.lowest) S = range.lowest;
    if (S > range.highest) S = range.highest;
    if (S <= 0.001) S = 0.001;
    const double v = formula(species, S, T);
    if (v == Undefined) return Undefined;
    if (v > VarMax(varCode)) return VarMax(varCode);
    if (v < VarMin(varCode)) return belowMin;
    return v;
}

} // namespace

double HeightIncrementA0(int species, double HD, double G, double a0) {
    if (!KnownSpecies(species) || !AllUsable(HD, G, a0)) return Undefined;
    return HeightIncrement(species, 1, a0, HD, G);
}

double BasalAreaIncrementA0(int species, double G, double HD, double a0) {
    if (!KnownSpecies(species) || !AllUsable(G, HD, a0)) return Undefined;
    return BasalAreaIncrement(species, 2, P(species, 2, 1) + P(species, 2, 2) * a0, G, HD);
}

double MortalityA0(int species, double N, double HD) {
    if (!KnownSpecies(species) || !AllUsable(N, HD, 0)) return Undefined;
    return Mortality(species, 3, N, HD);
}

double HeightIncrementSI(int species, double HD, double G, double SI) {
    if (!KnownSpecies(species) || !AllUsable(HD, G, SI)) return Undefined;
    return HeightIncrement(species, 11, P(species, 11, 1) + P(species, 11, 2) * SI, HD, G);
}

double BasalAreaIncrementSI(int species, double G, double HD, double SI) {
    if (!KnownSpecies(species) || !AllUsable(G, HD, SI)) return Undefined;
    return BasalAreaIncrement(species, 12, P(species, 12, 1) + P(species, 12, 2) * SI, G, HD);
}

double MortalitySI(int species, double N, double HD) {
    if (!KnownSpecies(species) || !AllUsable(N, HD, 0)) return Undefined;
    return Mortality(species, 13, N, HD);
}

double MeanHeightFromDom(int species, double HD) {
    if (!KnownSpecies(species) || !(HD >= 0)) return Undefined;
    const double linear = (HD - P(species, 5, 2)) / P(species, 5, 1);
    if (!std::isfinite(linear)) return Undefined;
    return HD <= linear ? HD : linear;
}

double DomHeightFromMean(int species, double Hg) {
    if (!KnownSpecies(species) || !(Hg >= 0)) return Undefined;
    const double linear = P(species, 5, 1) * Hg + P(species, 5, 2);
    if (!std::isfinite(linear)) return Undefined;
    return linear > Hg ? linear : Hg;
}

double DomHeightAfterThinning(int species, double HD1, double D3, double D1) {
    if (!KnownSpecies(species) || !(HD1 >= 0) || !(D3 >= 0) || !(D1 > 0)) return Undefined;
    const double x = D3 / D1;
    const double f = P(species, 6, 1);
    const double g = P(species, 6, 2);
    // Written relative to x = 1 so that an unchanged diameter (D2 = D1)
    // leaves the dominant height exactly as it was.
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double factor = 1.0 + f * (x - 1.0) + g * (x2 - 1.0) - g * (x3 - 1.0) / 3.0;
    return FiniteOrUndefined(HD1 * factor);
}

SiteClassRange SiteClassBounds(int species) {
    switch (species) {
    case 0:
        return {1.0, 5.0};
    case 3:
        return {1.0, 8.0};
    case 6:
        return {1.0, 3.0};
    default:
        return {1.0, 4.0};
    }
}

double RefDiameter(int species, double siteClass, double age) {
    return RefValue(RefDiameterFormula, species, siteClass, age, vD1, VarMin(vD1));
}

double RefBasalArea(int species, double siteClass, double age) {
    // A stand on the table always has some basal area; a negative fitted
    // value is read as the smallest one worth projecting.
    return RefValue(RefBasalAreaFormula, species, siteClass, age, vG1, VarMin(vG1) + 1.0);
}

double RefStemNumber(int species, double siteClass, double age) {
    return RefValue(RefStemNumberFormula, species, siteClass, age, vN1, VarMin(vN1));
}

HeightAndBasalArea ProjectInterval(int species, int years, double HD, double G, double a0) {
    for (int year = 0; year < years; ++year) {
        const double dH = HeightIncrementA0(species, HD, G, a0);
        const double dG = BasalAreaIncrementA0(species, G, HD, a0);
        if (dH == Undefined || dG == Undefined) return {Undefined, Undefined};
        HD += dH;
        G += dG;
    }
    return {HD, G};
}

namespace {

// Basal area left after the inventory's thinning; the balance
// G before = G after + thinned G fills in a missing one.
double StartBasalArea(const InventoryRec& r) {
    if (r.GAfter >= 0) return r.GAfter;
    if (r.GBefore >= 0 && r.GThinned >= 0 && r.GBefore >= r.GThinned) return r.GBefore - r.GThinned;
    return Undefined;
}

double ObservedBasalArea(const InventoryRec& r) {
    if (r.GBefore >= 0) return r.GBefore;
    if (r.GAfter >= 0 && r.GThinned >= 0) return r.GAfter + r.GThinned;
    return Undefined;
}

int LeadingInventories(const InventorySeries& series) {
    int n = 0;
    while (n < MaxInventories && series.rec[n].age > 0)
        ++n;
    return n;
}

} // namespace

double FitA0Objective(int species, double a0, const InventorySeries& series) {
    const int n = LeadingInventories(series);
    double sum = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const InventoryRec& from = series.rec[k];
        const InventoryRec& to = series.rec[k + 1];
        const double G0 = StartBasalArea(from);
        const double G1 = ObservedBasalArea(to);
        // Without the values to compare, no a0 can be judged better than another.
        if (!(from.HD >= 0) || !(to.HD >= 0) || G0 == Undefined || G1 == Undefined)
            return Undefined;
        // A projection that fails leaves Undefined in HD and G: the squared
        // deviation is then enormous, so such an a0 never wins the fit.
        const HeightAndBasalArea p = ProjectInterval(species, to.age - from.age, from.HD, G0, a0);
        sum += (to.HD - p.HD) * (to.HD - p.HD) + (G1 - p.G) * (G1 - p.G);
    }
    return sum;
}

} // namespace zelvo
