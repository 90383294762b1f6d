// Believable growth coefficients for beech (species 0), shared by the
// projection, solver and command-line tests. The expected values of those
// tests were derived from these numbers outside the program.
#pragma once

#include <cstring>
#include <vector>

#include "engine/model_state.h"
#include "engine/species_params.h"

namespace zelvo::test {

struct Coefficient {
    int row, column;
    double value;
};

// One line per equation row of the parameter file.
// clang-format off
inline constexpr Coefficient BeechCoefficients[] = {
    {1, 3, 0.5}, {1, 4, -0.06}, {1, 5, -0.002},                                    // HD incr., a0
    {2, 1, 0.05}, {2, 2, 0.8}, {2, 3, 0.5}, {2, 4, -0.02}, {2, 5, -0.01}, {2, 6, 1.0}, // G incr., a0
    {3, 1, 0.00168}, {3, 2, 1.5}, {3, 3, 0.01},                                    // mortality, a0
    {4, 1, 1.3}, {4, 2, 3000}, {4, 3, 20},                                         // site curve
    {5, 1, 1.03}, {5, 2, 1.5},                                                     // HD from Hg
    {6, 1, 0.1}, {6, 2, -0.05},                                                    // HD after thinning
    {7, 1, 0.3}, {7, 2, -0.05},                                                    // a0 from soil
    {11, 1, 0.0}, {11, 2, 0.012}, {11, 3, 0.5}, {11, 4, -0.06}, {11, 5, -0.002},   // HD incr., SI
    {12, 1, 0.05}, {12, 2, 0.01}, {12, 3, 0.5}, {12, 4, -0.02}, {12, 5, -0.01}, {12, 6, 1.0}, // G, SI
    {13, 1, 0.00168}, {13, 2, 1.5}, {13, 3, 0.01},                                 // mortality, SI
};
// clang-format on

inline void SetBeechCoefficients() {
    for (const Coefficient& c : BeechCoefficients)
        SpecPar[0][c.row][c.column] = c.value;
    SpecTable[0].loaded = true;
}

// A fresh model state whose only coefficients are beech's.
inline void UseBeechOnly() {
    ResetModelState();
    std::memset(SpecPar, 0, sizeof SpecPar);
    SetBeechCoefficients();
}

inline std::vector<ParRecord> BeechRecords() {
    std::vector<ParRecord> records;
    for (const Coefficient& c : BeechCoefficients)
        records.push_back({0, c.row, c.column, c.value, "Bøg", "Beech", "Fagus sylvatica"});
    return records;
}

} // namespace zelvo::test
