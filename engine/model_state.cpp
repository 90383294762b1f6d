// Zelvo growth model engine: the one program-wide model state.
#include "engine/model_state.h"

#include <algorithm>

namespace zelvo {

// One entry per variable code, in the order of VarCode, so that Vars[code] describes that code; an
// entry inserted or moved shifts every later code. Each entry holds the English label, the Danish
// label, the admissible min and max, and the English and Danish symbols. Rates of stem number
// (mortality) have ranges at or below zero because they count stems lost. The last entry's bounds,
// Undefined and -Undefined, span every finite value from -1e24 to 1e24.
const VarInfo Vars[NumVars] = {
    {"Age (years), T", "Alder (år), T", 0, 300, "T", "T"},
    {"Dom. height before thinning (m), HD1", "Overhøjde før tynding (m), HD1", 1.3, 55, "HD1", "HD1"},
    {"Height before thinning (m), Hg1", "Højde før tynding (m), Hg1", 1.3, 55, "Hg1", "Hg1"},
    {"Diameter before thinning (cm), D1", "Diameter før tynding (cm), D1", 1, 200, "D1", "D1"},
    {"Stem number before thinning (/ha), N1", "Stamtal før tynding (/ha), N1", 0, 25000, "N1", "N1"},
    {"Basal area before thinning (m2/ha), G1", "Grundflade før tynding (m2/ha), G1", 0, 100, "G1", "G1"},
    {"Volume before thinning (m3/ha), V1", "Vedmasse før tynding (m3/ha), V1", 0, 1500, "V1", "V1"},
    {"Form factor before thinning, F1", "Formtal før tynding, F1", 0.1, 1, "F1", "F1"},
    {"Rel. spacing before thinning (%), RS1", "Rel. træafst., før tynding (%), RTA1", 5, 200, "RS1", "RTA1"},
    {"Dom. height, thinned trees (m), HD2", "Overhøjde i tyndingen (m), HD2", 1.3, 55, "HD2", "HD2"},
    {"Height, thinned trees (m), Hg2", "Højde i tyndingen (m), Hg2", 1.3, 55, "Hg2", "Hg2"},
    {"Diameter, thinned trees (cm), D2", "Diameter i tyndingen (cm), D2", 1, 200, "D2", "D2"},
    {"Stem number, thinned trees (/ha), N2", "Stamtal i tyndingen (/ha), N2", 0, 25000, "N2", "N2"},
    {"Thinned basal area (m2/ha), G2", "Grundflade i tyndingen (m2/ha), G2", 0, 100, "G2", "G2"},
    {"Thinned volume (m3/ha), V2", "Vedmasse i tyndingen (m3/ha), V2", 0, 1500, "V2", "V2"},
    {"Form factor, thinned trees, F2", "Formtal i tyndingen, F2", 0.1, 1, "F2", "F2"},
    {"Rel. spacing, thinned trees (%), RS2", "Rel. træafst., tynding (%), RTA2", 5, 4000, "RS2", "RTA2"},
    {"Diameter ratio, D2/D1", "Udhugningsforhold, D2/D1", 0.4, 1.6, "D2/D1", "D2/D1"},
    {"Diameter ratio, D2/D3", "Udhugningsforhold, D2/D3", 0.4, 1.6, "D2/D3", "D2/D3"},
    {"Dom. height of remaining stand (m), HD3", "Overhøjde i blivende bestand (m), HD3", 1.3, 55, "HD3", "HD3"},
    {"Height of remaining stand (m), Hg3", "Højde i blivende bestand (m), Hg3", 1.3, 55, "Hg3", "Hg3"},
    {"Diameter of remaining stand (cm), D3", "Diameter i blivende bestand (cm), D3", 1, 200, "D3", "D3"},
    {"Stem number of remaining stand (/ha), N3", "Stamtal i blivende bestand (/ha), N3", 0, 25000, "N3", "N3"},
    {"Basal area of remaining stand (m2/ha), G3", "Grundflade i blivende bestand (m2/ha), G3", 0, 100, "G3", "G3"},
    {"Volume of remaining stand (m3/ha), V3", "Vedmasse i blivende bestand (m3/ha), V3", 0, 1500, "V3", "V3"},
    {"Form factor of remaining stand, F3", "Formtal i blivende bestand, F3", 0.1, 1, "F3", "F3"},
    {"Rel. spacing of rem. stand (%), RS3", "Rel. træafst., blivende bestand (%), RTA3", 5, 200, "RS3", "RTA3"},
    {"Current dom. height incr. (m/yr), dHD/dt", "Løbende overhøjdetilvækst (m/år), dHD/dt", 0, 2, "dHD/dt", "dHD/dt"},
    {"Current height incr. (m/yr), dHg/dt", "Løbende højdetilvækst (m/år), dHg/dt", 0, 2, "dHg/dt", "dHg/dt"},
    {"Current diameter incr. (cm/yr), dD/dt", "Løbende diametertilvækst (cm/år), dD/dt", 0, 2, "dD/dt", "dD/dt"},
    {"Current mortality (/ha/yr), dN/dt", "Løbende dødelighed (/ha/år), dN/dt", -400, 0, "dN/dt", "dN/dt"},
    {"Current basal area incr. (m2/ha/yr), dG/dt", "Løbende grundfladetilv. (m2/ha/år), dG/dt", 0, 4, "dG/dt", "dG/dt"},
    {"Current volume incr. (m3/ha/yr), dV/dt", "Løbende vedmassetilvækst (m3/ha/år), dV/dt", 0, 60, "dV/dt", "dV/dt"},
    {"Current form factor incr. (/yr), dF/dt", "Løbende formtalstilvækst (/år), dF/dt", -0.2, 0.2, "dF/dt", "dF/dt"},
    {"Current change of rel. spacing (%/yr), dRS/dt", "Løb. ændring i rel. træafst. (%/år), dRT/dt", -5, 5, "dRS/dt", "dRT/dt"},
    {"Average dom. height incr. (m/yr), dHD/dt", "Gnsn. overhøjdetilvækst (m/år), dHD/dt", 0, 1.5, "mdHD/dt", "mdHD/dt"},
    {"Average height increment (m/yr), dHg/dt", "Gnsn. højdetilvækst (m/år), dHg/dt", 0, 1.5, "mdHg/dt", "mdHg/dt"},
    {"Average diameter increment (cm/yr), dD/dt", "Gnsn. diametertilvækst (cm/år), dD/dt", 0, 1.5, "mdD/dt", "mdD/dt"},
    {"Average mortality (/ha/yr), dN/dt", "Gnsn. dødelighed (/ha/år), dN/dt", -200, 0, "mdN/dt", "mdN/dt"},
    {"Average basal area incr. (m2/ha/yr), dG/dt", "Gnsn. grundfladetilv. (m2/ha/år), dG/dt", 0, 3, "mdG/dt", "mdG/dt"},
    {"Average volume increment (m3/ha/yr), dV/dt", "Gnsn. vedmassetilvækst (m3/ha/år), dV/dt", 0, 40, "mdV/dt", "mdV/dt"},
    {"Average form factor incr. (/yr), dF/dt", "Gnsn. formtalstilvækst (/år), dF/dt", -0.15, 0.15, "mdF/dt", "mdF/dt"},
    {"Avg. change of rel. spacing (%/yr), mdR/dt", "Gnsn. ændring af rel. træafst. (%/år), dRT/dt", -3, 3, "mdR/dt", "mdR/dt"},
    {"Cumulative mortality (/ha), dNtot", "Akkumuleret dødelighed (/ha), dNtot", -10000, 0, "dNtot", "dNtot"},
    {"Cum. basal area incr. (m2/ha), dGtot", "Akkum. grundfladetilv. (m2/ha), dGtot", 0, 150, "dGtot", "dGtot"},
    {"Cum. volume incr. (m3/ha), dVtot", "Akkum. vedmassetilv. (m3/ha), dVtot", 0, 2500, "dVtot", "dVtot"},
    // The iteration count has no admissible range.
    {"No variable specified!?", "Ingen variabel specificeret!?", Undefined, -Undefined, "???", "???"},
};

// Sized MaxRows + 1 so that rows are indexed 1..MaxRows directly. With the defaults, TableStartAge
// 20 and age 80 give RowOfAge(80) = 80 - 20 + 1 = row 61.
double StandTable[NumVars][MaxRows + 1];
// Same shape as StandTable and indexed the same way, so a flag and its value always share
// [code][row].
bool EnteredFlags[NumVars][MaxRows + 1];

// Held in a byte; the header gives 0..6, and KnownSpecies in the header accepts only that range.
std::uint8_t CurSpecies;
std::uint8_t VolumeDef;
double TopDiameter;
bool UseA0Model;
bool UseUserA0;
// Used by the projection only when UseUserA0 is false; otherwise A0User takes its place.
double A0Estimated;
double A0User;
double SiteIndex;
double SiteClass;
double YieldClass;
// 1.0 after a reset, so basal-area increments are unscaled until the user changes it.
double GCorrection;
std::int32_t TableStartAge;
std::int32_t TableEndAge;
std::int32_t ThinStartAge;
std::int32_t ThinEndAge;
// Indexed by age, not by row, so an age above 255 cannot be marked as a thinning age.
std::bitset<256> ThinYears;
// Chooses which of the target pairs below the regime uses: GTarget when true, RSTarget when false.
bool MeasureIsBasalArea;
// Each Start/End pair is a regime value at ThinStartAge and ThinEndAge.
double GTargetStart, GTargetEnd;
double RSTargetStart, RSTargetEnd;
double ThinModeStart, ThinModeEnd;
// Each Min/Max pair below bounds the outcome of a regime thinning; the reset values of ±10000 lie
// beyond every admissible range in Vars, so by default none of them restricts anything.
double ThinGMin, ThinGMax;
double ThinVMin, ThinVMax;
double RS3Min, RS3Max;
double G3Min, G3Max;
double ThinPctMin, ThinPctMax;

// The site-quality estimation reads these; they are separate from the stand table and its rows.
std::int32_t SiteAge;
double SiteHeight;
double SiteHD;
double SiteHg;
double SoilCoarseSand;

// The table and flags are zero-filled, so every cell starts unentered with value 0 (not Undefined)
// until a projection writes it. The defaults make the table and the thinning period cover the same
// ages, 20 to 80, which is 61 rows.
void ResetModelState() {
    // Row 0 of each column is cleared as well, although no age maps to it.
    for (auto& column : StandTable) std::fill(std::begin(column), std::end(column), 0.0);
    for (auto& column : EnteredFlags) std::fill(std::begin(column), std::end(column), false);
    CurSpecies = 0;
    VolumeDef = 0;
    TopDiameter = 0;
    UseA0Model = false;
    UseUserA0 = false;
    // Both a0 values start equal, so toggling UseUserA0 alone changes nothing until one of them is
    // edited.
    A0Estimated = 0.01;
    A0User = 0.01;
    SiteIndex = 15.0;
    SiteClass = 2.0;
    YieldClass = 7.0;
    GCorrection = 1.0;
    TableStartAge = 20;
    TableEndAge = 80;
    ThinStartAge = 20;
    ThinEndAge = 80;
    // No age is marked, so a projection run straight after a reset thins in no row.
    ThinYears.reset();
    MeasureIsBasalArea = true;
    // Equal start and end values make the interpolated target the same at every age.
    GTargetStart = GTargetEnd = 25.0;
    RSTargetStart = RSTargetEnd = 15.0;
    // A diameter ratio D2/D1 below 1 means the thinned trees are on average thinner than the stand
    // before thinning; the regime moves from 0.9 to 1.0 over the thinning period.
    ThinModeStart = 0.9;
    ThinModeEnd = 1.0;
    ThinGMin = ThinVMin = RS3Min = G3Min = ThinPctMin = -10000;
    ThinGMax = ThinVMax = RS3Max = G3Max = ThinPctMax = 10000;
    SiteAge = 20;
    SiteHeight = 8.0;
    // The dominant height at SiteAge starts above the mean height, as a dominant height must.
    SiteHD = 8.0;
    SiteHg = 7.0;
    SoilCoarseSand = 10.0;
}

namespace {
// The state holds its defaults before any window or test touches it.
const bool stateInitialised = (ResetModelState(), true);
} // namespace

} // namespace zelvo
