// Shared helpers of the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelvo::test {

// Relative compare with the tolerance stated at each check.
inline ::testing::AssertionResult NearRel(double actual, double expected, double relTol) {
    const double scale = std::max(std::fabs(expected), 1e-300);
    if (std::fabs(actual - expected) <= relTol * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << " expected " << expected
                                         << " (relative tolerance " << relTol << ")";
}

// A fresh empty directory below the system's temporary directory.
std::string MakeTempDir();

// Directory of the shipped data files (parameter file etc.).
std::string DataDir();

} // namespace zelvo::test
