// Zelvo growth model engine: the one program-wide model state.
#pragma once

#include <bitset>
#include <cmath>
#include <cstdint>

namespace zelvo {

// Marker of a value that cannot be computed (bit pattern C4EA784379D99DB4).
inline constexpr double Undefined = -1e24;

// A value takes part in arithmetic only when it passes one of these tests.
inline constexpr bool IsPositive(double x) { return x > 0; }
inline constexpr bool IsUsable(double x) { return x >= 0; }

inline constexpr int NumSpecies = 7;
inline constexpr bool KnownSpecies(int species) { return species >= 0 && species < NumSpecies; }

// Undefined (or a non-number) as an argument means the value is missing; it
// must never be taken for a very small number.
inline bool Missing(double x) { return !std::isfinite(x) || x <= Undefined; }
inline constexpr int NumVars = 47;  // variable codes 0..46
inline constexpr int MaxRows = 250; // yearly rows 1..250

// Variable codes of the stand table. Suffix 1: before thinning, 2: the
// thinning, 3: the remaining stand.
enum VarCode : int {
    vT = 0,
    vHD1, vHg1, vD1, vN1, vG1, vV1, vF1, vRS1,
    vHD2, vHg2, vD2, vN2, vG2, vV2, vF2, vRS2,
    vD2D1, vD2D3,
    vHD3, vHg3, vD3, vN3, vG3, vV3, vF3, vRS3,
    vCurHD, vCurHg, vCurD, vCurN, vCurG, vCurV, vCurF, vCurRS,         // 27..34
    vMeanHD, vMeanHg, vMeanD, vMeanN, vMeanG, vMeanV, vMeanF, vMeanRS, // 35..42
    vCumN, vCumG, vCumV,                                               // 43..45
    vIter = 46,
};

struct VarInfo {
    const char* englishLabel;
    const char* danishLabel;
    double min; // admissible range; code 46 has none
    double max;
    const char* englishSymbol;
    const char* danishSymbol;
};

extern const VarInfo Vars[NumVars];
inline double VarMin(int code) { return Vars[code].min; }
inline double VarMax(int code) { return Vars[code].max; }

// StandTable[code][row], rows 1..MaxRows (row 0 unused); row r holds age
// TableStartAge + r - 1.
extern double StandTable[NumVars][MaxRows + 1];
// EnteredFlags[code][row]: the value was keyed in (or accepted) by the user.
extern bool EnteredFlags[NumVars][MaxRows + 1];

// Scalar settings, written by the window, read by the projection.
extern std::uint8_t CurSpecies;  // species code 0..6
extern std::uint8_t VolumeDef;   // 0 total, 1/2/3 merchantable to 5/7/10 cm top
extern double TopDiameter;       // m, top diameter of VolumeDef
extern bool UseA0Model;          // a0-driven increment equations
extern bool UseUserA0;           // A0User replaces A0Estimated
extern double A0Estimated;       // dimensionless growth-rate parameter
extern double A0User;            // dimensionless
extern double SiteIndex;         // m, dominant height at age 50
extern double SiteClass;         // reference-table site class, 1 = best
extern double YieldClass;        // m3/ha/yr
extern double GCorrection;       // factor on every basal-area increment
extern std::int32_t TableStartAge; // years, age of row 1
extern std::int32_t TableEndAge;   // years, age of the last row
extern std::int32_t ThinStartAge;  // years
extern std::int32_t ThinEndAge;    // years
extern std::bitset<256> ThinYears; // ages 0..255 with a thinning
extern bool MeasureIsBasalArea;    // false: intensity as relative spacing
extern double GTargetStart, GTargetEnd;   // m2/ha remaining basal area
extern double RSTargetStart, RSTargetEnd; // % relative spacing
extern double ThinModeStart, ThinModeEnd; // diameter ratio D2/D1
extern double ThinGMin, ThinGMax;     // m2/ha, G1 range for a regime thinning
extern double ThinVMin, ThinVMax;     // m3/ha, bounds of V2
extern double RS3Min, RS3Max;         // %, bounds of RS3
extern double G3Min, G3Max;           // m2/ha, bounds of G3
extern double ThinPctMin, ThinPctMax; // %, bounds of G2/G1

// Site state of the site-quality estimation.
extern std::int32_t SiteAge;   // years, age the site height refers to
extern double SiteHeight;      // m, in the user's height definition
extern double SiteHD;          // m, dominant height at SiteAge
extern double SiteHg;          // m, mean height at SiteAge
extern double SoilCoarseSand;  // %, coarse-sand share of the soil

// Puts the whole model state (table, flags, settings, site state) back to
// the start state: program start, a new table, and every test.
void ResetModelState();

// Row of the stand table that holds an age (may be out of 1..MaxRows).
inline int RowOfAge(int age) { return age - TableStartAge + 1; }

} // namespace zelvo
