// Zelvo growth model engine: the thinning of one table row.
#pragma once

#include <bitset>

#include "engine/model_state.h"

namespace zelvo {

// Priority of the thinning variables (0 first); it is also the order in which
// the thinning chain computes them. Codes without a priority give 18.
int ThinVarPriority(int code);
// Inverse of ThinVarPriority; numbers outside 0..17 give G2.
int ThinVarOfPriority(int priority);
struct VarPair {
    int first;
    int second;
};
// The code of higher priority first; a first on a tie.
VarPair OrderThinVars(int a, int b);
struct Bounds {
    double lo;
    double hi;
};
// Admissible range of a thinning variable in one row.
Bounds VarBounds(int code, int row);

struct EnteredThin {
    int count = 0;
    std::bitset<NumVars> codes; // entered codes among 11..26
    // The entered values as they stood before the row was thinned: the
    // search works on the table cells, so the targets are kept here.
    double values[NumVars] = {};
};
EnteredThin EnteredThinVars(int row);

// Regime values of the row being thinned.
struct ThinRegime {
    double g = 0;        // m2/ha thinned basal area of the regime
    double rsTarget = 0; // % ThinRSTarget
    double ratio = 0;    // D2/D1 ThinRatio
};

// Modes: 0 the regime's target, 1 V2 at ThinVMax, 2 G2/G1 at ThinPctMax,
// 3 remaining-stand limit at its minimum, 4 at its maximum.
// Returns true when the thinning failed.
bool ThinRow(int row, int mode, const EnteredThin& entered, const ThinRegime& regime);
// Searches G2 and D2/D1 so that variable X takes tx and Y takes ty, writes the
// result with the full chain and the pass count (code 46). True on success;
// a target outside its admissible range changes nothing.
bool SolveThinning(int row, int X, int Y, double tx, double ty);
// Sum of the normalised distances of X and Y from their targets (plus the
// D3 tie-breaker) for one candidate thinning; evaluates the chain only as far
// as the two targets need. Reads the stand before thinning from the row.
double ThinningDeviation(int row, int X, int Y, double tx, double ty, double G2, double ratio);
// The full chain on the table, from G2 and D2/D1 of the row.
void RecomputeThinning(int row);
bool HigherPriorityAmountIsZero(int code, int row);

// Volume of a stand part (m3/ha): the mean tree's volume times the stem
// number; 0 when the mean tree is thinner than the top diameter. D1 and D in cm.
double StandVolume(double D1, double Hg, double D, double N);

} // namespace zelvo
