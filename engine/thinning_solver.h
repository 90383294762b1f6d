// Zelvo growth model engine: the thinning of one table row.
#pragma once

#include <bitset>

#include "engine/model_state.h"

namespace zelvo {

int ThinVarPriority(int code);
int ThinVarOfPriority(int priority);
struct VarPair {
    int first;
    int second;
};
VarPair OrderThinVars(int a, int b);
struct Bounds {
    double lo;
    double hi;
};
Bounds VarBounds(int code, int row);

struct EnteredThin {
    int count = 0;
    std::bitset<NumVars> codes; // entered codes among 11..26
};
EnteredThin EnteredThinVars(int row);

// Regime values of the row being thinned.
struct ThinRegime {
    double g = 0;             // m2/ha thinned basal area of the regime
    double rsTarget = 0;      // % ThinRSTarget
    double ratio = 0;         // D2/D1 ThinRatio
};

// Modes: 0 the regime's target, 1 V2 at ThinVMax, 2 G2/G1 at ThinPctMax,
// 3 remaining-stand limit at its minimum, 4 at its maximum.
// Returns true when the thinning failed.
bool ThinRow(int row, int mode, const EnteredThin& entered, const ThinRegime& regime);
bool SolveThinning(int row, int X, int Y, double tx, double ty); // true on success
void RecomputeThinning(int row); // the full chain on the table, from G2 and D2/D1
bool HigherPriorityAmountIsZero(int code, int row);

} // namespace zelvo
