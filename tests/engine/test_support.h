// Shared helpers of the engine tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/model_state.h"
#include "engine/species_params.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace zelvo::test {

// Relative compare with the tolerance stated at each check.
inline ::testing::AssertionResult NearRel(double actual, double expected, double relTol) {
    const double scale = std::max(std::fabs(expected), 1e-300);
    if (std::fabs(actual - expected) <= relTol * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << " expected " << expected
                                         << " (relative tolerance " << relTol << ")";
}

// One coefficient p(row, col) of a species, for fixtures set in memory.
struct Coef {
    int species, row, col;
    double value;
};

// Clears the model state and every coefficient, then sets the fixture's.
template <std::size_t N> void UseCoefficients(const Coef (&fixture)[N]) {
    ResetModelState();
    std::memset(SpecPar, 0, sizeof SpecPar);
    for (const Coef& c : fixture)
        SpecPar[c.species][c.row][c.col] = c.value;
}

// A fresh empty directory below the system's temporary directory.
std::string MakeTempDir();

// Directory of the shipped data files (parameter file etc.).
std::string DataDir();

// A command-line tool run as a user runs it: in `dir`, with `args` as the
// shell splits them; what it printed on each stream and its exit status
// (-1 when it did not exit normally).
struct ToolRun {
    int status;
    std::string out, err;
};
ToolRun RunTool(const std::string& dir, const std::string& tool, const std::string& args);

} // namespace zelvo::test
