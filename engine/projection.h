// Zelvo growth model engine: the year-by-year stand projection.
#pragma once

#include "engine/model_state.h"

namespace zelvo {

bool ProjectTable();             // true when every thinning could be solved
bool ProjectStand(int fromAge);
void ClearUnenteredValues();
void ClearEnteredFlags();
bool CheckThinConstraints(int row);
void ComputeIncrements(int fromAge);

} // namespace zelvo
