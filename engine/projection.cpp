// Zelvo growth model engine: the year-by-year stand projection.
#include "engine/projection.h"

#include <algorithm>
#include <cmath>

#include "engine/growth.h"
#include "engine/site_functions.h"
#include "engine/thinning_solver.h"
#include "engine/volume.h"

namespace zelvo {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int ConstraintPasses = 6;

bool IsEntered(int code, int row) {
    return EnteredFlags[code][row];
}
double& Cell(int code, int row) {
    return StandTable[code][row];
}

// Stores a computed value. A value that is not finite (overflow, a division
// by zero past the guards) is an arithmetic fault: the caller abandons the
// row. Entered values are put back when the row is finished.
bool Put(int code, int row, double value) {
    if (!std::isfinite(value)) return false;
    Cell(code, row) = value;
    return true;
}

// Quadratic mean diameter (cm) from basal area and stem number.
double DiameterOf(double G, double N) {
    if (N > 0 && G > 0) return 100 * std::sqrt(4 / Pi * G / N);
    if (N > 0 && G == 0) return 0;
    return Undefined;
}

double SpacingOf(double Hg, double N) {
    return (Hg > 0 && N > 0) ? 10000 / (Hg * std::sqrt(N)) : Undefined;
}

// Basal area of one tree (m2) of diameter D (cm).
double TreeBasalArea(double D) {
    return D > 0 ? Pi / 4 * (D / 100) * (D / 100) : Undefined;
}

double Product(double a, double b) {
    return (a > 0 && b > 0) ? a * b : Undefined;
}
double Quotient(double a, double b) {
    return (a > 0 && b > 0) ? a / b : Undefined;
}

// Thinned share of the basal area in per cent.
double ThinnedPercent(int row) {
    const double G1 = Cell(vG1, row), G2 = Cell(vG2, row);
    return (G1 > 0 && G2 >= 0) ? G2 * 100 / G1 : Undefined;
}

// A regime value at an age: the start value up to the first thinning age,
// the end value after the last, linear in between. Equal ages take the start
// value, so no interpolation divides by zero.
double Interpolate(int age, double start, double end) {
    if (age <= ThinStartAge) return start;
    if (age > ThinEndAge) return end;
    return start +
           (end - start) * (double(age) - ThinStartAge) / (double(ThinEndAge) - ThinStartAge);
}

bool G1InRegimeRange(double G1) {
    return G1 >= ThinGMin && G1 <= ThinGMax;
}

bool FirstRowDiameterAndStems(int row, int age) {
    const int species = CurSpecies;
    const bool gE = IsEntered(vG1, row), nE = IsEntered(vN1, row), dE = IsEntered(vD1, row);
    if (!gE && !Put(vG1, row, RefBasalArea(species, SiteClass, age))) return false;
    if (!nE && !Put(vN1, row, RefStemNumber(species, SiteClass, age))) return false;
    if (!dE && !Put(vD1, row, RefDiameter(species, SiteClass, age))) return false;
    const double k = TreeBasalArea(Cell(vD1, row));
    if (nE && !gE) {
        if (!Put(vG1, row, Product(k, Cell(vN1, row)))) return false;
    } else if (!nE && (dE || gE)) {
        if (!Put(vN1, row, Quotient(Cell(vG1, row), k))) return false;
    }
    if (!dE) return Put(vD1, row, DiameterOf(Cell(vG1, row), Cell(vN1, row)));
    return true;
}

bool FirstRowHeights(int row, int age) {
    const int species = CurSpecies;
    const bool hdE = IsEntered(vHD1, row), hgE = IsEntered(vHg1, row);
    if (!hdE && !hgE) {
        if (!Put(vHg1, row, RefHeight(species, SiteClass, age))) return false;
    }
    if (!hdE) {
        const double Hg = Cell(vHg1, row);
        return Put(vHD1, row, Hg > 0 ? DomHeightFromMean(species, Hg) : Undefined);
    }
    if (!hgE) {
        const double HD = Cell(vHD1, row);
        return Put(vHg1, row, HD > 0 ? MeanHeightFromDom(species, HD) : Undefined);
    }
    return true;
}

bool FirstRowSpacing(int row) {
    const int heights = int(IsEntered(vHD1, row)) + int(IsEntered(vHg1, row));
    const double RS = Cell(vRS1, row);
    if (!IsEntered(vRS1, row)) return Put(vRS1, row, SpacingOf(Cell(vHg1, row), Cell(vN1, row)));
    if (heights == 2) return true;
    if (heights == 1) {
        // The entered spacing and height fix the stem number.
        const double q = Quotient(10000, Product(Cell(vHg1, row), RS));
        if (!Put(vN1, row, q > 0 ? q * q : Undefined)) return false;
        const bool dE = IsEntered(vD1, row), gE = IsEntered(vG1, row);
        const double N = Cell(vN1, row);
        if (dE && !gE) return Put(vG1, row, Product(TreeBasalArea(Cell(vD1, row)), N));
        if (!dE && gE) return Put(vD1, row, DiameterOf(Cell(vG1, row), N));
        return true;
    }
    const double N = Cell(vN1, row);
    const double Hg = (N > 0 && RS > 0) ? 10000 / (std::sqrt(N) * RS) : Undefined;
    if (!Put(vHg1, row, Hg)) return false;
    return Put(vHD1, row, Hg > 0 ? DomHeightFromMean(CurSpecies, Hg) : Undefined);
}

bool FirstRow(int row, int age) {
    return FirstRowDiameterAndStems(row, age) && FirstRowHeights(row, age) && FirstRowSpacing(row);
}

// A later row grows from the remaining stand of the row before it. HD1, G1
// and N1 always come from the equations, entered or not.
bool LaterRow(int row, double a0) {
    const int species = CurSpecies;
    const double HD = Cell(vHD3, row - 1), G = Cell(vG3, row - 1), N = Cell(vN3, row - 1);
    double HD1 = Undefined, G1 = Undefined, N1 = Undefined;
    if (HD > 0 && G > 0) {
        const double dH = UseA0Model ? HeightIncrementA0(species, HD, G, a0)
                                     : HeightIncrementSI(species, HD, G, SiteIndex);
        const double dG = UseA0Model ? BasalAreaIncrementA0(species, G, HD, a0)
                                     : BasalAreaIncrementSI(species, G, HD, SiteIndex);
        HD1 = dH > Undefined ? HD + dH : Undefined;
        G1 = dG > Undefined ? G + dG : Undefined;
    }
    if (N > 0 && HD > 0) {
        const double dN = UseA0Model ? MortalityA0(species, N, HD) : MortalitySI(species, N, HD);
        N1 = dN > Undefined ? N + dN : Undefined;
    }
    if (!std::isfinite(HD1) || !std::isfinite(G1) || !std::isfinite(N1)) return false;
    Cell(vHD1, row) = HD1;
    Cell(vG1, row) = G1;
    Cell(vN1, row) = N1;
    if (!IsEntered(vD1, row) && !Put(vD1, row, DiameterOf(G1, N1))) return false;
    const double Hg1 = HD1 > 0 ? MeanHeightFromDom(species, HD1) : Undefined;
    if (!IsEntered(vHg1, row) && !Put(vHg1, row, Hg1)) return false;
    if (IsEntered(vRS1, row)) return true;
    return Put(vRS1, row, SpacingOf(Cell(vHg1, row), N1));
}

bool VolumeAndForm(int row) {
    const double D1 = Cell(vD1, row), Hg1 = Cell(vHg1, row), N1 = Cell(vN1, row);
    if (!Put(vV1, row, StandVolume(D1, Hg1, D1, N1))) return false;
    const double V1 = Cell(vV1, row), G1 = Cell(vG1, row);
    const double F1 = (V1 >= 0 && G1 > 0 && Hg1 > 0) ? V1 / (G1 * Hg1) : Undefined;
    return Put(vF1, row, F1);
}

bool NoThinning(int row) {
    for (int c : {vHD2, vHg2, vD2, vF2, vRS2, vD2D1, vD2D3})
        Cell(c, row) = Undefined;
    for (int c : {vN2, vG2, vV2})
        Cell(c, row) = 0;
    for (int c = vHD3; c <= vRS3; ++c)
        Cell(c, row) = Cell(c - vHD3 + vHD1, row);
    return true;
}

bool IsUserSpecified(int row) {
    for (int c : {vD2, vN2, vG2, vV2, vD2D1, vD2D3, vD3, vN3, vG3, vV3, vRS3})
        if (IsEntered(c, row)) return true;
    return false;
}

// The constraint pass to run next, or -1 when none applies.
int BasalAreaMeasureCorrection(int row, ThinRegime& regime) {
    const double V2 = Cell(vV2, row), pct = ThinnedPercent(row);
    const double RS1 = Cell(vRS1, row), RS3 = Cell(vRS3, row);
    if (V2 > ThinVMax) return 1;
    if (pct > ThinPctMax) return 2;
    if (RS3 < RS3Min) return 3;
    if (RS3 > RS3Max && RS3Max > RS1) return 4;
    if (V2 < ThinVMin || pct < ThinPctMin) {
        regime.g = 0;
        return 0;
    }
    return -1;
}

int SpacingMeasureCorrection(int row, ThinRegime& regime) {
    const double V2 = Cell(vV2, row), pct = ThinnedPercent(row);
    const double G1 = Cell(vG1, row), G3 = Cell(vG3, row);
    if (V2 > ThinVMax) return 1;
    if (pct > ThinPctMax) return 2;
    if (G3 < G3Min && G1 > G3Min) return 3;
    if (G3 > G3Max) return 4;
    if (V2 < ThinVMin || pct < ThinPctMin) {
        regime.rsTarget = Cell(vRS1, row);
        return 0;
    }
    return -1;
}

// Thinning of one thinning row; false when the last thinning call failed.
bool ThinningRow(int row, int age) {
    const EnteredThin entered = EnteredThinVars(row);
    const bool userSpecified = IsUserSpecified(row);
    const double G1 = Cell(vG1, row);
    if (!userSpecified && !G1InRegimeRange(G1)) return NoThinning(row);

    ThinRegime regime;
    regime.ratio = Interpolate(age, ThinModeStart, ThinModeEnd);
    if (MeasureIsBasalArea) {
        const double target = Interpolate(age, GTargetStart, GTargetEnd);
        const double g = G1 - target;
        regime.g = (G1InRegimeRange(G1) && g >= 0) ? g : 0;
    } else {
        regime.rsTarget = Interpolate(age, RSTargetStart, RSTargetEnd);
        if (!G1InRegimeRange(G1) || regime.rsTarget < Cell(vRS1, row))
            regime.rsTarget = Cell(vRS1, row);
    }
    bool failed = ThinRow(row, 0, entered, regime);
    if (userSpecified || CheckThinConstraints(row)) return !failed;
    for (int pass = 0; pass < ConstraintPasses; ++pass) {
        const int mode = MeasureIsBasalArea ? BasalAreaMeasureCorrection(row, regime)
                                            : SpacingMeasureCorrection(row, regime);
        if (mode < 0) break;
        failed = ThinRow(row, mode, entered, regime);
        if (CheckThinConstraints(row)) break;
    }
    return !failed;
}

bool IsThinningAge(int age) {
    return age >= 0 && age <= 255 && ThinYears.test(age);
}

// Computes one row; false when an arithmetic fault abandoned it. `solved`
// becomes false when the row's thinning could not be solved.
bool ProjectRow(int row, int age, double a0, bool& solved) {
    solved = true;
    const bool grown = row == RowOfAge(TableStartAge) ? FirstRow(row, age) : LaterRow(row, a0);
    if (!grown || !VolumeAndForm(row)) return false;
    if (!IsThinningAge(age)) return NoThinning(row);
    solved = ThinningRow(row, age);
    return true;
}

} // namespace

bool CheckThinConstraints(int row) {
    const double V2 = Cell(vV2, row), G2 = Cell(vG2, row), pct = ThinnedPercent(row);
    if (!(std::fabs(V2) <= 1e-9 || V2 >= ThinVMin) || !(V2 <= ThinVMax)) return false;
    if (MeasureIsBasalArea) {
        const double RS3 = Cell(vRS3, row);
        if (!(RS3 >= RS3Min)) return false;
        if (!(RS3 <= RS3Max || Cell(vRS1, row) > RS3Max)) return false;
    } else {
        const double G3 = Cell(vG3, row);
        if (!(G3 >= G3Min || Cell(vG1, row) < G3Min)) return false;
        if (!(G3 <= G3Max)) return false;
    }
    return (std::fabs(G2) < 1e-9 || pct >= ThinPctMin) && pct <= ThinPctMax;
}

bool ProjectStand(int fromAge) {
    TopDiameter = TopDiameterOf(VolumeDef);
    bool ok = true;
    const double a0 = UseUserA0 ? A0User : A0Estimated;
    const int firstAge = std::max(fromAge, TableStartAge);
    const int lastAge = std::min(TableEndAge, TableStartAge + MaxRows - 1);
    for (int age = firstAge; age <= lastAge; ++age)
        Cell(vT, RowOfAge(age)) = age;
    for (int age = firstAge; age <= lastAge; ++age) {
        const int row = RowOfAge(age);
        double entered[NumVars];
        for (int c = 0; c < NumVars; ++c) {
            entered[c] = Cell(c, row);
            // Nothing of an earlier projection may survive in a computed cell.
            if (c != vT && !IsEntered(c, row)) Cell(c, row) = Undefined;
        }
        bool solved = true;
        ProjectRow(row, age, a0, solved);
        if (!solved) ok = false;
        // The user's values stand in the finished row, whatever the chain
        // computed with meanwhile; later rows grow HD1, G1 and N1 regardless.
        const bool later = row != RowOfAge(TableStartAge);
        for (int c = 1; c < NumVars; ++c) {
            if (!IsEntered(c, row)) continue;
            if (later && (c == vHD1 || c == vG1 || c == vN1)) continue;
            Cell(c, row) = entered[c];
        }
    }
    ComputeIncrements(fromAge);
    return ok;
}

bool ProjectTable() {
    return ProjectStand(TableStartAge);
}

void ClearUnenteredValues() {
    for (int c = 0; c < NumVars; ++c)
        for (int r = 1; r <= MaxRows; ++r)
            if (!EnteredFlags[c][r]) StandTable[c][r] = c == vIter ? Undefined : 0;
}

void ClearEnteredFlags() {
    for (auto& column : EnteredFlags)
        std::fill(std::begin(column), std::end(column), false);
}

void ComputeIncrements(int /*fromAge*/) {
    // The running sums need every row from the first, and the row before
    // fromAge gets a new current increment, so all rows are recomputed.
    const int lastRow = std::min(RowOfAge(TableEndAge), MaxRows);
    if (lastRow < 1) return;
    double sum[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int r = 1; r <= lastRow; ++r) {
        const double age = Cell(vT, r);
        for (int i = 0; i < 8; ++i) {
            const double first = Cell(vHD1 + i, 1);
            const bool isN = vHD1 + i == vN1;
            double mean = Undefined;
            if (sum[i] > Undefined && age > 0 && (isN || first >= 0))
                mean = ((isN ? 0 : first) + sum[i]) / age;
            if (!IsEntered(vMeanHD + i, r)) Cell(vMeanHD + i, r) = mean;

            double current = Undefined;
            if (r < lastRow) {
                const double next = Cell(vHD1 + i, r + 1), after = Cell(vHD3 + i, r);
                if (next >= 0 && after >= 0) current = next - after;
            }
            if (!IsEntered(vCurHD + i, r)) Cell(vCurHD + i, r) = current;
            if (i == vN1 - vHD1 && !IsEntered(vCumN, r)) Cell(vCumN, r) = sum[i];
            if (i == vG1 - vHD1 && !IsEntered(vCumG, r))
                Cell(vCumG, r) = (sum[i] > Undefined && first >= 0) ? first + sum[i] : Undefined;
            if (i == vV1 - vHD1 && !IsEntered(vCumV, r))
                Cell(vCumV, r) = (sum[i] > Undefined && first >= 0) ? first + sum[i] : Undefined;
            sum[i] = (sum[i] > Undefined && current > Undefined) ? sum[i] + current : Undefined;
        }
    }
}

} // namespace zelvo
