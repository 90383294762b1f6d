// Zelvo growth model engine: the thinning of one table row.
#include "engine/thinning_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/growth.h"
#include "engine/volume.h"

namespace zelvo {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double NoDeviation = 1e24; // worse than any evaluated candidate
constexpr int MaxPasses = 200;
constexpr double Close = 0.000001; // a target counts as met within this

// Thinning variables in priority order, which is also the order of the chain.
constexpr int PriorityOrder[18] = {vG2,  vD2D1, vD2,  vN2, vG3,  vN3,  vD3,  vD2D3, vHD3,
                                   vHg3, vV3,   vRS3, vV2, vHg2, vHD2, vRS2, vF2,   vF3};
constexpr int NoPriority = 18;
constexpr int LastChainStep = 17; // F3

// A result that overflowed or lost its meaning is not a value.
double Finite(double x) {
    return std::isfinite(x) ? x : Undefined;
}

// Remaining amount after a thinning: defined only while the thinning does
// not remove more than the stand holds.
double Remainder(double before, double removed) {
    if (before > 0 && removed >= 0 && before > removed) return before - removed;
    if (before == removed && removed >= 0) return 0;
    return Undefined;
}

// One chain step on scratch values s (indexed by variable code); the stand
// before thinning is read from the same array.
void ChainStep(double* s, int code) {
    const int species = CurSpecies;
    double& v = s[code];
    switch (code) {
    case vD2:
        v = (s[vD2D1] > 0 && s[vD1] > 0) ? Finite(s[vD2D1] * s[vD1]) : Undefined;
        break;
    case vN2:
        if (s[vD2] > 0 && s[vG2] > 0)
            v = Finite(s[vG2] / (Pi / 4 * (s[vD2] / 100) * (s[vD2] / 100)));
        else if (s[vD2] > 0 && s[vG2] == 0)
            v = 0;
        else
            v = Undefined;
        break;
    case vG3:
        v = Remainder(s[vG1], s[vG2]);
        break;
    case vN3:
        v = Remainder(s[vN1], s[vN2]);
        break;
    case vD3:
        v = (s[vG3] > 0 && s[vN3] > 0) ? Finite(100 * std::sqrt(4 / Pi * s[vG3] / s[vN3]))
                                       : Undefined;
        break;
    case vD2D3:
        v = (s[vD2] > 0 && s[vD3] > 0) ? Finite(s[vD2] / s[vD3]) : Undefined;
        break;
    case vHD3:
        v = (s[vHD1] > 0 && s[vD3] > 0 && s[vD1] > 0)
                ? Finite(DomHeightAfterThinning(species, s[vHD1], s[vD3], s[vD1]))
                : Undefined;
        break;
    case vHg3:
        v = s[vHD3] > 0 ? Finite(MeanHeightFromDom(species, s[vHD3])) : Undefined;
        break;
    case vV3:
        v = StandVolume(s[vD1], s[vHg3], s[vD3], s[vN3]);
        break;
    case vRS3:
        v = (s[vHg3] > 0 && s[vN3] > 0) ? Finite(10000 / (s[vHg3] * std::sqrt(s[vN3]))) : Undefined;
        break;
    case vV2:
        v = Remainder(s[vV1], s[vV3]);
        break;
    case vHg2:
        v = (s[vV2] > 0 && s[vN2] > 0 && s[vD1] > 0)
                ? Finite(HeightFromTreeVolume(VolumeDef, species, s[vD1] / 100, s[vD2] / 100,
                                              s[vV2] / s[vN2]))
                : Undefined;
        break;
    case vHD2:
        v = s[vHg2] > 0 ? Finite(DomHeightFromMean(species, s[vHg2])) : Undefined;
        break;
    case vRS2:
        v = (s[vHg2] > 0 && s[vN2] > 0) ? Finite(10000 / (s[vHg2] * std::sqrt(s[vN2]))) : Undefined;
        break;
    case vF2:
        v = (s[vV2] >= 0 && s[vG2] > 0 && s[vHg2] > 0) ? Finite(s[vV2] / (s[vG2] * s[vHg2]))
                                                       : Undefined;
        break;
    case vF3:
        v = (s[vV3] >= 0 && s[vG3] > 0 && s[vHg3] > 0) ? Finite(s[vV3] / (s[vG3] * s[vHg3]))
                                                       : Undefined;
        break;
    default:
        break;
    }
}

// Chain steps as bits by priority. A step's inputs come before it in the
// chain; a search runs only the steps its two targets depend on, which gives
// the targets and D3 exactly as the chain run up to the later target would.
using StepSet = unsigned;
constexpr StepSet Bit(int code) {
    for (int p = 0; p < 18; ++p)
        if (PriorityOrder[p] == code) return StepSet(1) << p;
    return 0;
}
constexpr StepSet AllSteps = (StepSet(1) << 18) - 1;

constexpr StepSet DirectInputs(int code) {
    switch (code) {
    case vD2:
        return Bit(vD2D1);
    case vN2:
        return Bit(vD2) | Bit(vG2);
    case vG3:
        return Bit(vG2);
    case vN3:
        return Bit(vN2);
    case vD3:
        return Bit(vG3) | Bit(vN3);
    case vD2D3:
        return Bit(vD2) | Bit(vD3);
    case vHD3:
        return Bit(vD3);
    case vHg3:
        return Bit(vHD3);
    case vV3:
        return Bit(vD3) | Bit(vHg3) | Bit(vN3);
    case vRS3:
        return Bit(vHg3) | Bit(vN3);
    case vV2:
        return Bit(vV3);
    case vHg2:
        return Bit(vV2) | Bit(vN2) | Bit(vD2);
    case vHD2:
        return Bit(vHg2);
    case vRS2:
        return Bit(vHg2) | Bit(vN2);
    case vF2:
        return Bit(vV2) | Bit(vG2) | Bit(vHg2);
    case vF3:
        return Bit(vV3) | Bit(vG3) | Bit(vHg3);
    default:
        return 0;
    }
}

// The steps a variable needs, itself included.
constexpr StepSet StepsOf(int code) {
    if (Bit(code) == 0) return AllSteps;
    StepSet set = Bit(code);
    for (int p = 17; p >= 0; --p) // inputs always have a lower priority
        if (set & (StepSet(1) << p)) set |= DirectInputs(PriorityOrder[p]);
    return set;
}

void RunChain(double* s, StepSet steps) {
    for (int p = 2; p <= LastChainStep; ++p)
        if (steps & (StepSet(1) << p)) ChainStep(s, PriorityOrder[p]);
}

void LoadRow(double* s, int row) {
    for (int c = 0; c < NumVars; ++c)
        s[c] = StandTable[c][row];
}

// One target of the search with its admissible range.
struct Target {
    int code;
    double value;
    double mid; // centre of the admissible range, the deviation's scale
};

double Distance(const Target& t, double x) {
    const double d = 100 * std::fabs(x - t.value);
    return t.mid > 0 ? d / t.mid : d;
}

// The deviation of a candidate whose chain has run the given steps.
double Deviation(const double* s, const Target& a, const Target& b, StepSet steps) {
    double d = Distance(a, s[a.code]) + Distance(b, s[b.code]);
    const bool d3Computed = steps & Bit(vD3);
    if (d3Computed && s[vD3] >= 0 && s[vD1] > 0) d += std::fabs(s[vD3] - s[vD1]) / s[vD1];
    return std::isfinite(d) ? std::min(d, NoDeviation) : NoDeviation;
}

StepSet StepsFor(int X, int Y) {
    return StepsOf(X) | StepsOf(Y);
}

// One free quantity of the thinning: searched in [lo, hi] or fixed.
struct Axis {
    bool searched;
    double lo, hi;
    double fixed;
    bool Inside(double x) const { return x >= lo && x <= hi; }
    double GridPoint(int k) const { return searched ? lo + (hi - lo) * k / 10 : fixed; }
};

Axis AxisFor(int code, int X, int Y, double tx, double ty, double lo, double hi) {
    if (X == code) return {false, lo, hi, tx};
    if (Y == code) return {false, lo, hi, ty};
    return {true, lo, hi, 0};
}

struct Candidate {
    double G2, ratio;
    double deviation;
    double x, y; // values of the two targets
};

void Write(int code, int row, double value) {
    StandTable[code][row] = value;
}

bool SolveWithRegimeRatio(int row, const ThinRegime& regime, int Y, double ty) {
    return SolveThinning(row, vD2D1, Y, regime.ratio, ty);
}

void ThinByBasalArea(int row, double ratio, double G2) {
    Write(vD2D1, row, ratio);
    Write(vG2, row, G2);
    RecomputeThinning(row);
}

// No entry in the row: the regime decides the thinning.
bool RegimeThinning(int row, int mode, const ThinRegime& regime) {
    const double G1 = StandTable[vG1][row];
    switch (mode) {
    case 1:
        return !SolveWithRegimeRatio(row, regime, vV2, ThinVMax);
    case 2:
        ThinByBasalArea(row, regime.ratio, Finite(ThinPctMax / 100 * G1));
        return false;
    default:
        break;
    }
    if (MeasureIsBasalArea) {
        if (mode == 3) return !SolveWithRegimeRatio(row, regime, vRS3, RS3Min);
        if (mode == 4) return !SolveWithRegimeRatio(row, regime, vRS3, RS3Max);
        ThinByBasalArea(row, regime.ratio, regime.g);
        return false;
    }
    if (mode == 3) return !SolveWithRegimeRatio(row, regime, vG3, G3Min);
    if (mode == 4) return !SolveWithRegimeRatio(row, regime, vG3, G3Max);
    return !SolveWithRegimeRatio(row, regime, vRS3, regime.rsTarget);
}

// One entered thinning variable X with its value x.
bool SingleEntryThinning(int row, int X, double x, const ThinRegime& regime) {
    const double D1 = StandTable[vD1][row];
    switch (X) {
    case vD2:
    case vD2D1: {
        double ratio = x;
        if (X == vD2) ratio = D1 > 0 ? Finite(x / D1) : Undefined;
        if (MeasureIsBasalArea) {
            ThinByBasalArea(row, ratio, regime.g);
            return false;
        }
        return !SolveThinning(row, vD2D1, vRS3, ratio, regime.rsTarget);
    }
    case vN2:
    case vV2:
    case vG2:
    case vN3:
    case vG3:
    case vV3:
    case vRS3:
        return !SolveThinning(row, vD2D1, X, regime.ratio, x);
    case vD2D3:
    case vD3:
        if (MeasureIsBasalArea) return !SolveThinning(row, vG2, X, regime.g, x);
        return !SolveThinning(row, X, vRS3, x, regime.rsTarget);
    default:
        return true;
    }
}

} // namespace

int ThinVarPriority(int code) {
    for (int p = 0; p < NoPriority; ++p)
        if (PriorityOrder[p] == code) return p;
    return NoPriority;
}

int ThinVarOfPriority(int priority) {
    if (priority < 0 || priority >= NoPriority) return vG2;
    return PriorityOrder[priority];
}

VarPair OrderThinVars(int a, int b) {
    if (ThinVarPriority(b) < ThinVarPriority(a)) return {b, a};
    return {a, b};
}

Bounds VarBounds(int code, int row) {
    const double D1 = StandTable[vD1][row];
    switch (code) {
    case vD2:
        return {VarMin(vD2D1) * D1, VarMax(vD2D1) * D1};
    case vN2:
    case vN3:
        return {0, StandTable[vN1][row]};
    case vG2:
    case vG3:
        return {0, StandTable[vG1][row]};
    case vV2:
    case vV3:
        return {0, StandTable[vV1][row]};
    case vD3:
        return {VarMin(vD2D1) * D1 / VarMax(vD2D3), VarMax(vD2D1) * D1 / VarMin(vD2D3)};
    default:
        return {VarMin(code), VarMax(code)};
    }
}

EnteredThin EnteredThinVars(int row) {
    EnteredThin e;
    for (int c = vD2; c <= vRS3; ++c) {
        if (!EnteredFlags[c][row]) continue;
        ++e.count;
        e.codes.set(c);
        e.values[c] = StandTable[c][row];
    }
    return e;
}

double StandVolume(double D1, double Hg, double D, double N) {
    if (N > 0 && D / 100 > TopDiameter && Hg > 0 && D1 > 0) {
        const double tree = TreeVolume(VolumeDef, CurSpecies, D1 / 100, Hg, D / 100);
        return tree >= 0 ? Finite(tree * N) : Undefined;
    }
    if (N >= 0 && D > 0 && Hg > 0) return 0;
    return Undefined;
}

void RecomputeThinning(int row) {
    double s[NumVars];
    LoadRow(s, row);
    RunChain(s, AllSteps);
    for (int p = 2; p <= LastChainStep; ++p)
        Write(PriorityOrder[p], row, s[PriorityOrder[p]]);
}

double ThinningDeviation(int row, int X, int Y, double tx, double ty, double G2, double ratio) {
    const Bounds b1 = VarBounds(X, row), b2 = VarBounds(Y, row);
    const Target a{X, tx, (b1.lo + b1.hi) / 2}, b{Y, ty, (b2.lo + b2.hi) / 2};
    double s[NumVars];
    LoadRow(s, row);
    s[vG2] = G2;
    s[vD2D1] = ratio;
    const StepSet steps = StepsFor(X, Y);
    RunChain(s, steps);
    return Deviation(s, a, b, steps);
}

// Newton's method with a difference Jacobian from the best point of the
// pattern search. Returns the number of steps it took to meet both targets
// (best then holds that point), or 0 when it did not meet them.
template <class Evaluate>
int PolishBothAxes(Candidate& best, const Axis& gAxis, const Axis& rAxis, double tx, double ty,
                   Evaluate& evaluate) {
    constexpr int MaxSteps = 50;
    const double hg = 1e-7 * (gAxis.hi - gAxis.lo), hr = 1e-7 * (rAxis.hi - rAxis.lo);
    Candidate at = best;
    for (int step = 1; step <= MaxSteps; ++step) {
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || at.x <= Undefined || at.y <= Undefined) return 0;
        const Candidate cg = evaluate(at.G2 + hg, at.ratio);
        const Candidate cr = evaluate(at.G2, at.ratio + hr);
        const double a = (cg.x - at.x) / hg, b = (cr.x - at.x) / hr;
        const double c = (cg.y - at.y) / hg, d = (cr.y - at.y) / hr;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0) return 0;
        const double ex = tx - at.x, ey = ty - at.y;
        double dg = (d * ex - b * ey) / det, dr = (a * ey - c * ex) / det;
        bool moved = false;
        for (int halving = 0; halving < 20 && !moved; ++halving, dg /= 2, dr /= 2) {
            const double g = at.G2 + dg, r = at.ratio + dr;
            if (!gAxis.Inside(g) || !rAxis.Inside(r)) continue;
            const Candidate next = evaluate(g, r);
            if (!std::isfinite(next.x) || !std::isfinite(next.y) || next.x <= Undefined || next.y <= Undefined)
                continue;
            at = next;
            moved = true;
        }
        if (!moved) return 0;
        if (std::fabs(at.x - tx) < Close && std::fabs(at.y - ty) < Close) {
            best = at;
            return step;
        }
    }
    return 0;
}

bool SolveThinning(int row, int X, int Y, double tx, double ty) {
    const Bounds b1 = VarBounds(X, row), b2 = VarBounds(Y, row);
    if (!(tx >= b1.lo && tx <= b1.hi) || !(ty >= b2.lo && ty <= b2.hi)) return false;
    const Target a{X, tx, (b1.lo + b1.hi) / 2}, b{Y, ty, (b2.lo + b2.hi) / 2};

    const double G1 = StandTable[vG1][row];
    const Axis gAxis = AxisFor(vG2, X, Y, tx, ty, 0, G1);
    const Axis rAxis = AxisFor(vD2D1, X, Y, tx, ty, VarMin(vD2D1), VarMax(vD2D1));
    const StepSet steps = StepsFor(X, Y);

    double s[NumVars];
    LoadRow(s, row);
    auto evaluate = [&](double G2, double ratio) {
        s[vG2] = G2;
        s[vD2D1] = ratio;
        RunChain(s, steps);
        return Candidate{G2, ratio, Deviation(s, a, b, steps), s[X], s[Y]};
    };

    Candidate best{};
    bool first = true;
    const int gPoints = gAxis.searched ? 9 : 1;
    const int rPoints = rAxis.searched ? 9 : 1;
    for (int i = 1; i <= gPoints; ++i) {
        for (int j = 1; j <= rPoints; ++j) {
            const Candidate c = evaluate(gAxis.GridPoint(i), rAxis.GridPoint(j));
            if (first || c.deviation < best.deviation) best = c;
            first = false;
        }
    }

    // Each pass shrinks the step and tries the neighbours of the best point
    // as it stood when the pass began; a step is a share of each quantity's
    // own search range, so both axes shrink alike.
    double step = 0.27;
    int passes = 0;
    auto tryPoint = [&](const Axis& axis, double moved, double G2, double ratio) {
        if (!axis.Inside(moved)) return;
        const Candidate c = evaluate(G2, ratio);
        if (c.deviation < best.deviation) best = c;
    };
    for (;;) {
        step *= 0.618;
        ++passes;
        const double g0 = best.G2, r0 = best.ratio;
        if (gAxis.searched) {
            const double d = step * (gAxis.hi - gAxis.lo);
            tryPoint(gAxis, g0 + d, g0 + d, r0);
            tryPoint(gAxis, g0 - d, g0 - d, r0);
        }
        if (rAxis.searched) {
            const double d = step * (rAxis.hi - rAxis.lo);
            tryPoint(rAxis, r0 + d, g0, r0 + d);
            tryPoint(rAxis, r0 - d, g0, r0 - d);
        }
        const bool met = std::fabs(best.x - tx) < Close && std::fabs(best.y - ty) < Close;
        if (best.deviation < 1e-24 || passes > MaxPasses || met) break;
    }

    bool solved = passes <= MaxPasses;
    if (!solved && gAxis.searched && rAxis.searched) {
        // With both quantities free, the solution of two remaining-stand
        // targets (say a measured G3 and N3) lies in a narrow diagonal valley
        // that steps along the axes cannot follow; finish the search there.
        const int more = PolishBothAxes(best, gAxis, rAxis, tx, ty, evaluate);
        if (more > 0) {
            passes += more;
            solved = true;
        }
    }

    Write(vG2, row, best.G2);
    Write(vD2D1, row, best.ratio);
    RecomputeThinning(row);
    Write(vIter, row, passes);
    return solved;
}

bool ThinRow(int row, int mode, const EnteredThin& entered, const ThinRegime& regime) {
    if (entered.count == 0) return RegimeThinning(row, mode, regime);
    if (entered.count == 1) {
        for (int c = vD2; c <= vRS3; ++c)
            if (entered.codes.test(c))
                return SingleEntryThinning(row, c, entered.values[c], regime);
        return true;
    }
    int firstTwo[2] = {-1, -1};
    int found = 0;
    for (int c = vD2; c <= vRS3 && found < 2; ++c)
        if (entered.codes.test(c)) firstTwo[found++] = c;
    if (found < 2) return true;
    const VarPair p = OrderThinVars(firstTwo[0], firstTwo[1]);
    return !SolveThinning(row, p.first, p.second, entered.values[p.first],
                          entered.values[p.second]);
}

bool HigherPriorityAmountIsZero(int code, int row) {
    const int priority = ThinVarPriority(code);
    if (priority == 0) return false;
    constexpr int Amounts[6] = {vN2, vG2, vV2, vN3, vG3, vV3};
    for (int amount : Amounts) {
        if (ThinVarPriority(amount) >= priority) continue;
        if (std::fabs(StandTable[amount][row]) < VarMin(amount) + 0.0001) return true;
    }
    return false;
}

} // namespace zelvo
