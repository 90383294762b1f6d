// Zelvo growth model engine: tree volume functions. Diameters and heights in m.
#pragma once

#include "engine/model_state.h"

namespace zelvo {

double TopDiameterOf(int volumeDef); // m
double TreeVolume(int volumeDef, int species, double D1, double H, double D); // m3 per tree
double SmallTreeVolume(double H, double D);                                    // m3 per tree
double HeightFromTreeVolume(int volumeDef, int species, double D1, double D, double target); // m

} // namespace zelvo
