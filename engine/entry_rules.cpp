// Zelvo growth model engine: keyed-in values, their blocking and checks.
#include "engine/entry_rules.h"

#include <cmath>

namespace zelvo {

namespace {

bool Outside(double x, double lo, double hi) {
    return x < lo || x > hi;
}

// Counts the other keyed-in codes of the before-thinning block. Once three are in, a fourth is
// refused whatever it is. Below that, the two heights exclude each other, any two of D, N and G
// block the third, and N with RS1 blocks a height (and the reverse).
bool BeforeThinBlocked(int v, const std::bitset<NumVars>& e) {
    int others = 0;
    for (int c = vHD1; c <= vRS1; ++c)
        if (c != v && e[c]) ++others;
    if (others > 2) return true;
    switch (v) {
    case vHD1:
        return e[vHg1] || (e[vN1] && e[vRS1]);
    case vHg1:
        return e[vHD1] || (e[vN1] && e[vRS1]);
    case vD1:
        return e[vG1] && e[vN1];
    case vN1:
        return (e[vD1] && e[vG1]) || (e[vHg1] && e[vRS1]) || (e[vHD1] && e[vRS1]);
    case vG1:
        return e[vD1] && e[vN1];
    case vRS1:
        return (e[vHg1] && e[vN1]) || (e[vHD1] && e[vN1]);
    default:
        return false;
    }
}

// Allows at most two codes between vD2 and vRS3 a year: with two already in, any other is blocked.
// A year's thinning is keyed either as removed amounts or as remaining ones, never mixed. Example:
// N2 alone blocks D3, N3, G3, V3 and RS3.
bool ThinningBlocked(int v, const std::bitset<NumVars>& e) {
    int others = 0;
    for (int c = vD2; c <= vRS3; ++c)
        if (c != v && e[c]) ++others;
    if (others > 1) return true;
    // Blocks of the remaining stand and of the thinned trees, used below so that one side excludes
    // the other.
    const bool remaining = e[vD3] || e[vN3] || e[vG3] || e[vV3] || e[vRS3];
    const bool thinned = e[vD2] || e[vN2] || e[vG2] || e[vV2] || e[vD2D1] || e[vD2D3];
    switch (v) {
    case vD2:
        return e[vD2D1] || e[vD2D3] || remaining;
    case vN2:
        return remaining;
    case vG2:
        return e[vV2] || remaining;
    case vV2:
        return e[vG2] || remaining;
    case vD2D1:
        return e[vD2] || e[vD2D3] || remaining;
    case vD2D3:
        return e[vD2] || e[vD2D1] || remaining;
    case vD3:
        return thinned;
    case vN3:
        return thinned || e[vRS3];
    case vG3:
        return thinned || e[vV3];
    case vV3:
        return thinned || e[vG3];
    case vRS3:
        return thinned || e[vN3];
    default:
        return false;
    }
}

// More taken, or more left, than stood before the thinning.
EntryRejection Impossible(EntryGrid grid, int v, int row, double x) {
    // A before-thinning value that is not usable never refuses; only a value above a usable one
    // does.
    auto above = [row, x](int before) {
        const double b = StandTable[before][row];
        return IsUsable(b) && x > b;
    };
    if (grid == EntryGrid::Thinning) {
        if ((v == vN2 && above(vN1)) || (v == vG2 && above(vG1)) || (v == vV2 && above(vV1)))
            return EntryRejection::ThinningExceeds;
    } else if (grid == EntryGrid::Remaining) {
        // A remaining spacing below the spacing before thinning is refused, like counts above it.
        const double rs1 = StandTable[vRS1][row];
        if ((v == vN3 && above(vN1)) || (v == vG3 && above(vG1)) || (v == vV3 && above(vV1)) ||
            (v == vRS3 && IsUsable(rs1) && x < rs1))
            return EntryRejection::MoreToRemain;
    }
    return EntryRejection::None;
}

// g1Overruled is judged for every code; the other flags only for the codes that bear on them.
EntryWarnings ConstraintWarnings(int v, int row, double x) {
    EntryWarnings w;
    const double g1 = StandTable[vG1][row];
    const double v1 = StandTable[vV1][row];
    w.g1Overruled = IsUsable(g1) && Outside(g1, ThinGMin, ThinGMax);
    if (v == vV2) w.v2 = Outside(x, ThinVMin, ThinVMax);
    // The field v2 also covers a keyed V3, through the removed volume V1 - V3. Example: V1 = 300,
    // V3 = 220 checks 80 against ThinVMin..ThinVMax.
    if (v == vV3 && IsUsable(v1)) w.v2 = Outside(v1 - x, ThinVMin, ThinVMax);
    if (IsPositive(g1)) {
        // The share removed, in percent of G1. Example: G1 = 30, G2 = 6 gives 20; G3 = 24 also
        // gives 20.
        if (v == vG2) w.g2g1 = Outside(100 * x / g1, ThinPctMin, ThinPctMax);
        if (v == vG3) w.g2g1 = Outside(100 * (g1 - x) / g1, ThinPctMin, ThinPctMax);
    }
    // Without MeasureIsBasalArea the basal area after thinning is checked; with it, only RS3 is.
    if (!MeasureIsBasalArea) {
        if (v == vG2 && IsUsable(g1)) w.g3 = Outside(g1 - x, G3Min, G3Max);
        if (v == vG3) w.g3 = Outside(x, G3Min, G3Max);
    } else if (v == vRS3) {
        w.rs3 = Outside(x, RS3Min, RS3Max);
    }
    return w;
}

} // namespace

bool IsAssignable(int code) {
    switch (code) {
    case vHD1:
    case vHg1:
    case vD1:
    case vN1:
    case vG1:
    case vRS1:
    case vD2:
    case vN2:
    case vG2:
    case vV2:
    case vD2D1:
    case vD2D3:
    case vD3:
    case vN3:
    case vG3:
    case vV3:
    case vRS3:
        return true;
    default:
        return false;
    }
}

bool EntryBlockedBy(int code, const std::bitset<NumVars>& entered) {
    // A computed code is never reported blocked; codes outside both blocks are never blocked
    // either.
    if (!IsAssignable(code)) return false;
    if (code >= vHD1 && code <= vRS1) return BeforeThinBlocked(code, entered);
    if (code >= vD2 && code <= vRS3) return ThinningBlocked(code, entered);
    return false;
}

std::bitset<NumVars> EnteredInRow(int row) {
    std::bitset<NumVars> e;
    // A row outside 1..MaxRows gives an empty set, so nothing in it is blocked.
    if (row < 1 || row > MaxRows) return e;
    for (int c = 0; c < NumVars; ++c)
        e[c] = EnteredFlags[c][row];
    return e;
}

bool EntryBlocked(int code, int row) {
    return EntryBlockedBy(code, EnteredInRow(row));
}

EntryCounts CountEntries() {
    EntryCounts n;
    for (int c = 0; c < NumVars; ++c)
        for (int r = 1; r <= MaxRows; ++r)
            if (EnteredFlags[c][r]) ++(IsThinEntryCode(c) ? n.thin : n.other);
    return n;
}

EntryVerdict CheckTableEntry(EntryGrid grid, int code, int row, double value) {
    EntryVerdict verdict;
    // Code and row bounds and a non-finite value are checked before any table access, so
    // Impossible and ConstraintWarnings only ever read rows 1..MaxRows.
    if (code < 0 || code >= vIter || row < 1 || row > MaxRows || !std::isfinite(value) ||
        Outside(value, VarMin(code), VarMax(code))) {
        verdict.rejection = EntryRejection::OutOfRange;
        return verdict;
    }
    verdict.rejection = Impossible(grid, code, row, value);
    // A refused value gets no warnings, and the before-thinning grid never gets any.
    if (verdict.rejection == EntryRejection::None && grid != EntryGrid::BeforeThinning)
        verdict.warnings = ConstraintWarnings(code, row, value);
    return verdict;
}

} // namespace zelvo
