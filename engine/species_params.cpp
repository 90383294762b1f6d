// Zelvo growth model engine: species parameter file and species tables.
#include "engine/species_params.h"

namespace zelvo {

SpecRec SpecTable[NumSpecies];
double SpecPar[NumSpecies][ParRows + 1][ParCols + 1];
double MaxSiteIndex[NumSpecies];
std::string RefTableCitation;

} // namespace zelvo
