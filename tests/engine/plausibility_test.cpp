// The data ranges and reference envelopes of the species' models. The
// expected values were computed outside the program (python3) from the
// curves' coefficients.
#include "engine/plausibility.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

constexpr int Beech = 0, Oak = 1, Ash = 2, Sitka = 4;

TEST(Plausibility, DataRangeEdgesAreInside) {
    struct Case {
        int code, species;
        double value;
        bool outside;
    };
    const Case cases[] = {
        {vT, Beech, 14, false},         {vT, Beech, 13, true},       {vT, Beech, 211, false},
        {vT, Beech, 212, true},         {vHD1, Beech, 5.08, false},  {vHD3, Beech, 5.07, true},
        {vHD1, Beech, 36.95, false},    {vHD1, Beech, 36.96, true},  {vD1, Oak, 2.19, false},
        {vD3, Oak, 2.18, true},         {vN1, Oak, 35032.12, false}, {vN3, Oak, 35032.2, true},
        {vG1, Oak, 80, true},           {vG3, Oak, 41.18, false},    {vG1, Sitka, 0.17, true},
        {vG1, Sitka, 80.1, false},      {vV1, Beech, 1e6, false},    {vD2, Beech, 500, false},
        {vN1, Beech, Undefined, false}, {vT, 7, 1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutsideDataRange(c.code, c.species, c.value), c.outside)
            << Vars[c.code].englishSymbol << " " << c.value << " species " << c.species;
}

// Mean heights take the species' relation HD = 1.04 Hg + 1: beech's
// dominant heights 5.08..36.95 m are mean heights 3.923..34.567 m.
TEST(Plausibility, MeanHeightRangeFollowsTheHeightRelation) {
    const test::Coef coefficients[] = {{Beech, 5, 1, 1.04}, {Beech, 5, 2, 1.0}};
    test::UseCoefficients(coefficients);
    EXPECT_TRUE(OutsideDataRange(vHg1, Beech, 3.92));
    EXPECT_FALSE(OutsideDataRange(vHg1, Beech, 3.93));
    EXPECT_FALSE(OutsideDataRange(vHg3, Beech, 34.56));
    EXPECT_TRUE(OutsideDataRange(vHg3, Beech, 34.57));
    // Dominant heights 11.399 m at 50 years are mean heights 9.999 m: the
    // lower envelope of beech's site height is 0.9 x 11.71 = 10.539 m.
    EXPECT_TRUE(OutsideReferenceEnvelope(Beech, vHg1, 9.1, 0, 50));  // HD 10.464
    EXPECT_FALSE(OutsideReferenceEnvelope(Beech, vHg1, 9.2, 0, 50)); // HD 10.568
}

TEST(Plausibility, HeightsBySiteHeightAtFifty) {
    struct Case {
        int species;
        double height, age;
        bool outside;
    };
    const Case cases[] = {
        // At 50 years the site height is the height: band 10.539..31.24 m.
        {Beech, 10.5, 50, true},
        {Beech, 10.54, 50, false},
        {Beech, 31.2, 50, false},
        {Beech, 31.3, 50, true},
        // At 40 years the band is 7.836..27.727 m of height.
        {Beech, 7.80, 40, true},
        {Beech, 7.87, 40, false},
        {Beech, 20, 40, false}, // site height 23.84 m
        {Beech, 27.70, 40, false},
        {Beech, 27.76, 40, true},
        {Beech, 33, 40, true},  // 36.14 m
        {Sitka, 38, 60, false}, // the curve has no root there
        {Ash, 0.5, 30, true},   // no curve: every height
        {Beech, Undefined, 40, false},
        {Beech, 20, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutsideReferenceEnvelope(c.species, vHD1, c.height, c.height, c.age), c.outside)
            << c.species << ": " << c.height << " m at " << c.age;
        EXPECT_EQ(OutsideReferenceEnvelope(c.species, vHD3, c.height, c.height, c.age), c.outside);
    }
}

TEST(Plausibility, DiametersAndBasalAreasOverTheDominantHeight) {
    struct Case {
        int species, code;
        double value, hd;
        bool outside;
    };
    const Case cases[] = {
        // Beech at 20 m: diameters 10.3115..47.3431 cm.
        {Beech, vD1, 10.31, 20, true},
        {Beech, vD1, 10.32, 20, false},
        {Beech, vD3, 47.34, 20, false},
        {Beech, vD3, 47.35, 20, true},
        // Oak at 20 m: basal areas 8.2287..41.2172 m2/ha.
        {Oak, vG1, 8.22, 20, true},
        {Oak, vG1, 8.24, 20, false},
        {Oak, vG3, 41.21, 20, false},
        {Oak, vG3, 41.23, 20, true},
        // Beech has no lower basal-area curve: 0.5 m2/ha up to 55.996.
        {Beech, vG1, 0.49, 20, true},
        {Beech, vG1, 0.5, 20, false},
        {Beech, vG1, 55.99, 20, false},
        {Beech, vG1, 56.0, 20, true},
        // Ash has no curves: diameters of 0.8..1.2 cm and no basal area fit.
        {Ash, vD1, 1.0, 20, false},
        {Ash, vD1, 1.25, 20, true},
        {Ash, vG1, 10, 20, true},
        {Ash, vG1, 0.3, 20, true},
        // Without a dominant height nothing is judged.
        {Beech, vD1, 1, Undefined, false},
        {Beech, vG1, 200, 0, false},
        // Stem numbers and ages only by the data range.
        {Beech, vN1, 1e6, 20, false},
        {Beech, vT, 500, 20, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutsideReferenceEnvelope(c.species, c.code, c.value, c.hd, 40), c.outside)
            << Vars[c.code].englishSymbol << " " << c.value << " species " << c.species;
}

} // namespace
