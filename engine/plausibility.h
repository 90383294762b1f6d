// Zelvo growth model engine: whether a table value lies where the growth
// model of its species is backed by data. The tables show such values in a
// colour of their own; nothing is refused or changed.
#pragma once

namespace zelvo {

// True when the value lies outside the range of the data the species'
// model rests on: age (T), dominant and mean heights, diameters, stem
// numbers and basal areas before thinning and of the remaining stand.
// Every other variable, and a missing value, is never outside.
bool OutsideDataRange(int code, int species, double value);

// True when the value lies outside the envelope of the species' reference
// curves: heights by their site height at age 50, diameters and basal areas
// by curves over the dominant height `hd` of the row. `age` is the row's
// age. A computation that fails (or a missing input) gives false.
bool OutsideReferenceEnvelope(int species, int code, double value, double hd, double age);

} // namespace zelvo
