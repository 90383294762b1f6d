// Zelvo growth model engine: which values the user may key into the table,
// which keyed-in values leave no room for another in the same year, and the
// checks a keyed-in table value must pass before it is kept.
#pragma once

#include <bitset>

#include "engine/model_state.h"

namespace zelvo {

// The variables a user may key in: the stand before thinning (first year
// only), the thinning and the remaining stand. All others are computed.
bool IsAssignable(int code);

// True when the entries already made in a year determine `code`: the three
// of D, N and G are tied by the basal area, a height by the other height,
// and a thinning is given either by what is removed or by what remains,
// with at most two values a year. `entered` holds the year's keyed-in codes.
bool EntryBlockedBy(int code, const std::bitset<NumVars>& entered);
// The same for a row of the stand table, read from EnteredFlags.
bool EntryBlocked(int code, int row);
// The keyed-in codes of a row.
std::bitset<NumVars> EnteredInRow(int row);

// Keyed-in values of the model state: the thinning (codes 9..26, any year)
// and all others (the stand before thinning of the first year).
struct EntryCounts {
    int other = 0;
    int thin = 0;
};
EntryCounts CountEntries();
inline bool IsThinEntryCode(int code) {
    return code >= vHD2 && code <= vRS3;
}

// The grid a value is keyed into.
enum class EntryGrid { BeforeThinning, Thinning, Remaining };

// Why a keyed-in value is refused.
enum class EntryRejection {
    None,
    OutOfRange,      // outside VarMin..VarMax
    ThinningExceeds, // more thinned than stood before thinning
    MoreToRemain,    // more remaining than stood before thinning
};

// The constraints a kept value breaks; each is told to the user.
struct EntryWarnings {
    bool g1Overruled = false; // G1 of the year lies outside the G1 constraint
    bool v2 = false;          // thinned volume outside its bounds
    bool g2g1 = false;        // thinned share of the basal area outside its bounds
    bool g3 = false;          // basal area after thinning outside its bounds
    bool rs3 = false;         // relative spacing after thinning outside its bounds
    bool Any() const { return g1Overruled || v2 || g2g1 || g3 || rs3; }
};

struct EntryVerdict {
    EntryRejection rejection = EntryRejection::None;
    EntryWarnings warnings; // only for a value that is kept
};

// Checks `value` keyed in for `code` in `row` against its admissible range
// and, in the thinning grids, against the stand before thinning of the row
// and the constraints. A stand value that could not be computed is no
// ground for a refusal or a warning.
EntryVerdict CheckTableEntry(EntryGrid grid, int code, int row, double value);

} // namespace zelvo
