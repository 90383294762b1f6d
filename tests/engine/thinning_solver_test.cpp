// Thinning solver: priorities, bounds, the thinning chain, the grid and
// pattern search and the entry cases of one row.
//
// Expected values come from a separate reimplementation of the chain, the
// beech volume function and the search (python3, double precision) with the
// coefficients of beech_fixture.h.
#include <cmath>

#include "engine/beech_fixture.h"
#include "engine/growth.h"
#include "engine/test_support.h"
#include "engine/thinning_solver.h"

using namespace zelvo;
using zelvo::test::NearRel;

namespace {

constexpr int Row = 1;
constexpr double Pi = 3.14159265358979323846;

class ThinningSolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseBeechOnly();
        // A stand before thinning; V1 is the beech volume of 1024 trees of
        // 20 cm and MeanHeightFromDom(22) m.
        Set(vHD1, 22.0);
        Set(vHg1, 19.902912621359224);
        Set(vD1, 20.0);
        Set(vN1, 1024.0);
        Set(vG1, 32.0);
        Set(vV1, 382.8027497924584);
        for (int c = vHD2; c <= vRS3; ++c)
            Set(c, Undefined);
        Set(vIter, Undefined);
    }
    static void Set(int code, double v) { StandTable[code][Row] = v; }
    static double Get(int code) { return StandTable[code][Row]; }
    static void Enter(int code, double v) {
        Set(code, v);
        EnteredFlags[code][Row] = true;
    }
    static void ExpectRowUnchanged(const double (&before)[NumVars]) {
        for (int c = 0; c < NumVars; ++c)
            EXPECT_EQ(Get(c), before[c]) << "code " << c;
    }
    static void Snapshot(double (&out)[NumVars]) {
        for (int c = 0; c < NumVars; ++c)
            out[c] = Get(c);
    }
};

TEST(ThinVarPriorityTest, OrderInverseAndPairs) {
    const int order[18] = {vG2,  vD2D1, vD2,  vN2, vG3,  vN3,  vD3,  vD2D3, vHD3,
                           vHg3, vV3,   vRS3, vV2, vHg2, vHD2, vRS2, vF2,   vF3};
    for (int p = 0; p < 18; ++p) {
        EXPECT_EQ(ThinVarPriority(order[p]), p);
        EXPECT_EQ(ThinVarOfPriority(p), order[p]);
    }
    EXPECT_EQ(ThinVarPriority(vG1), 18);
    EXPECT_EQ(ThinVarPriority(vT), 18);
    EXPECT_EQ(ThinVarOfPriority(18), vG2);
    EXPECT_EQ(ThinVarOfPriority(-1), vG2);

    struct Case {
        int a, b, first, second;
    } cases[] = {
        {vRS3, vG3, vG3, vRS3}, // G3 has the higher priority
        {vG3, vRS3, vG3, vRS3},
        {vD2D1, vG2, vG2, vD2D1},
        {vG1, vN1, vG1, vN1}, // tie: a first
    };
    for (const Case& c : cases) {
        const VarPair p = OrderThinVars(c.a, c.b);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.second, c.second);
    }
}

TEST_F(ThinningSolverTest, VarBoundsFollowTheRow) {
    struct Case {
        int code;
        double lo, hi;
    } cases[] = {
        {vD2, 8.0, 32.0},
        {vN2, 0, 1024},
        {vN3, 0, 1024},
        {vG2, 0, 32},
        {vG3, 0, 32},
        {vV2, 0, 382.8027497924584},
        {vV3, 0, 382.8027497924584},
        {vD3, 5.0, 80.0},
        {vRS3, 5, 200},
        {vD2D1, 0.4, 1.6},
        {vHD3, 1.3, 55},
    };
    for (const Case& c : cases) {
        const Bounds b = VarBounds(c.code, Row);
        EXPECT_TRUE(NearRel(b.lo, c.lo, 1e-15)) << "code " << c.code;
        EXPECT_TRUE(NearRel(b.hi, c.hi, 1e-15)) << "code " << c.code;
    }
}

TEST_F(ThinningSolverTest, EnteredThinVarsCountsCodes11To26Only) {
    Enter(vG1, 30);  // before thinning: not a thinning variable
    Enter(vHg2, 18); // code 10: outside 11..26
    Enter(vD2, 17);
    Enter(vRS3, 21);
    Enter(vCurG, 1); // an increment
    const EnteredThin e = EnteredThinVars(Row);
    EXPECT_EQ(e.count, 2);
    EXPECT_TRUE(e.codes.test(vD2));
    EXPECT_TRUE(e.codes.test(vRS3));
    EXPECT_FALSE(e.codes.test(vHg2));
    EXPECT_EQ(e.values[vD2], 17);
    EXPECT_EQ(e.values[vRS3], 21);
}

TEST_F(ThinningSolverTest, ChainMatchesIndependentValues) {
    Set(vG2, 8.0);
    Set(vD2D1, 0.9);
    RecomputeThinning(Row);
    struct Case {
        int code;
        double value, tol;
    } cases[] = {
        {vD2, 18.0, 1e-15},
        {vN2, 314.38013450250935, 1e-13},
        {vG3, 24.0, 1e-15},
        {vN3, 709.6198654974907, 1e-13},
        {vD3, 20.75141891578838, 1e-13},
        {vD2D3, 0.8674105646966142, 1e-13},
        {vHD3, 22.041347486257884, 1e-13},
        {vHg3, 19.94305581190086, 1e-13},
        {vV3, 287.06246407333043, 1e-12},
        {vRS3, 18.823284785133215, 1e-13},
        {vV2, 95.740285719128, 1e-11},
        // The thinned trees' height comes from a secant search that stops
        // within 1e-6 m3 of the tree volume.
        {vHg2, 20.362356025506244, 1e-5},
        {vHD2, 22.473226706271433, 1e-5},
        {vRS2, 27.697745834789927, 1e-5},
        {vF2, 0.5877284386885414, 1e-5},
        {vF3, 0.599754426596843, 1e-12},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(Get(c.code), c.value, c.tol)) << "code " << c.code;
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_EQ(Get(vD2D1), 0.9);
}

TEST_F(ThinningSolverTest, ThinningTheWholeBasalArea) {
    // 1024 trees of exactly 20 cm: taking all of G1 with D2 = D1 takes N1.
    Set(vG1, 1024.0 * (Pi / 4 * 0.2 * 0.2));
    Set(vG2, Get(vG1));
    Set(vD2D1, 1.0);
    RecomputeThinning(Row);
    EXPECT_EQ(Get(vG3), 0.0);
    EXPECT_EQ(Get(vN3), 0.0);
    EXPECT_EQ(Get(vD3), Undefined);

    // Taking more than the stand holds leaves no defined remaining stand.
    Set(vG2, Get(vG1) + 1);
    RecomputeThinning(Row);
    for (int c : {vG3, vN3, vD3, vD2D3, vHD3, vHg3, vV3, vRS3, vV2, vF3})
        EXPECT_EQ(Get(c), Undefined) << "code " << c;
}

TEST_F(ThinningSolverTest, DeviationAddsTheDiameterTermOnlyWhenD3IsComputed) {
    // G2 and D2/D1 are the free quantities themselves: no chain, no D3.
    EXPECT_EQ(ThinningDeviation(Row, vG2, vD2D1, 8.0, 0.9, 8.0, 0.9), 0.0);
    // G3 is computed before D3: still no diameter term.
    EXPECT_NEAR(ThinningDeviation(Row, vD2D1, vG3, 0.9, 24.0, 8.0, 0.9), 0.0, 1e-15);
    // D3 is computed for RS3: |D3 - D1| / D1 is added.
    EXPECT_TRUE(NearRel(ThinningDeviation(Row, vD2D1, vRS3, 0.9, 18.823284785133215, 8.0, 0.9),
                        0.037570945789418886, 1e-11));
    // 100 |G3 - 23| / 16 with the bounds 0..32 of G3.
    EXPECT_TRUE(NearRel(ThinningDeviation(Row, vD2D1, vG3, 0.9, 23.0, 8.0, 0.9), 6.25, 1e-14));
}

TEST_F(ThinningSolverTest, TargetOutsideItsRangeChangesNothing) {
    double before[NumVars];
    Snapshot(before);
    EXPECT_FALSE(SolveThinning(Row, vD2D1, vN3, 0.9, 1025.0)); // N3 above N1
    ExpectRowUnchanged(before);
    EXPECT_FALSE(SolveThinning(Row, vD2D1, vG3, 1.7, 20.0)); // ratio above 1.6
    ExpectRowUnchanged(before);

    Enter(vN3, 2000.0);
    Snapshot(before);
    const ThinRegime regime{4.0, 20.0, 0.9};
    EXPECT_TRUE(ThinRow(Row, 0, EnteredThinVars(Row), regime)); // failed
    ExpectRowUnchanged(before);
}

TEST_F(ThinningSolverTest, BothFreeQuantitiesGivenIsASinglePoint) {
    EXPECT_TRUE(SolveThinning(Row, vG2, vD2D1, 8.0, 0.9));
    EXPECT_EQ(Get(vIter), 1.0);
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_EQ(Get(vD2D1), 0.9);
    EXPECT_TRUE(NearRel(Get(vV3), 287.06246407333043, 1e-12));
}

TEST_F(ThinningSolverTest, ThreeEntriesUseTheFirstTwoInCodeOrder) {
    Enter(vG2, 8.0);   // 13
    Enter(vD2D1, 0.9); // 17
    Enter(vN3, 100.0); // 22: ignored as a target
    const ThinRegime regime{4.0, 20.0, 0.7};
    EXPECT_FALSE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    EXPECT_EQ(Get(vIter), 1.0);
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_EQ(Get(vD2D1), 0.9);
    EXPECT_TRUE(NearRel(Get(vN3), 709.6198654974907, 1e-13));
}

// Pass counts and results of the same search done independently: the grid,
// then passes with the step shrinking by 0.618, neighbours G2+, G2-, ratio+,
// ratio- around the best point at the start of the pass.
TEST_F(ThinningSolverTest, SearchMatchesIndependentImplementation) {
    struct Case {
        int X, Y;
        double tx, ty;
        bool ok;
        int passes;
        double G2, ratio;
    } cases[] = {
        {vD2D1, vRS3, 0.9, 20.0, true, 31, 10.090970161328164, 0.9},
        {vD2D1, vV2, 0.95, 60.0, true, 37, 4.897551048187616, 0.95},
        {vD2D1, vG3, 0.9, 20.0, true, 32, 11.999999243594745, 0.9},
        // Two searched quantities: the compass steps stall beside the
        // solution after 201 passes; three Newton steps then meet both
        // targets (G2 = G1 - G3; the ratio follows from N3 and is checked
        // through the targets below).
        {vG3, vN3, 25.0, 800.0, true, 204, 7.0, std::nan("")},
        // Unreachable pair: the best point found is written.
        {vG3, vN3, 10.0, 1024.0, false, 201, 22.0, 1.6},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message()
                     << "targets " << c.X << "=" << c.tx << ", " << c.Y << "=" << c.ty);
        EXPECT_EQ(SolveThinning(Row, c.X, c.Y, c.tx, c.ty), c.ok);
        EXPECT_EQ(Get(vIter), c.passes);
        EXPECT_TRUE(NearRel(Get(vG2), c.G2, 1e-9));
        if (!std::isnan(c.ratio)) {
            EXPECT_TRUE(NearRel(Get(vD2D1), c.ratio, 1e-12));
        }
        if (c.ok) {
            EXPECT_NEAR(Get(c.X), c.tx, 1e-6);
            EXPECT_NEAR(Get(c.Y), c.ty, 1e-6);
        }
    }
}

TEST_F(ThinningSolverTest, RegimeModes) {
    const ThinRegime regime{8.0, 20.0, 0.9};
    const EnteredThin none = EnteredThinVars(Row);

    EXPECT_FALSE(ThinRow(Row, 0, none, regime)); // thinned basal area g, no search
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_EQ(Get(vD2D1), 0.9);
    EXPECT_TRUE(NearRel(Get(vN3), 709.6198654974907, 1e-13));
    EXPECT_EQ(Get(vIter), Undefined);

    ThinPctMax = 10;
    EXPECT_FALSE(ThinRow(Row, 2, none, regime)); // 10 % of G1
    EXPECT_TRUE(NearRel(Get(vG2), 3.2, 1e-15));

    ThinVMax = 60;
    EXPECT_FALSE(ThinRow(Row, 1, none, regime)); // V2 at its maximum
    EXPECT_NEAR(Get(vV2), 60.0, 1e-6);
    EXPECT_EQ(Get(vD2D1), 0.9);

    RS3Min = 20;
    EXPECT_FALSE(ThinRow(Row, 3, none, regime));
    EXPECT_NEAR(Get(vRS3), 20.0, 1e-6);

    MeasureIsBasalArea = false;
    EXPECT_FALSE(ThinRow(Row, 0, none, regime)); // spacing target 20 %
    EXPECT_NEAR(Get(vRS3), 20.0, 1e-6);
    G3Max = 26;
    EXPECT_FALSE(ThinRow(Row, 4, none, regime));
    EXPECT_NEAR(Get(vG3), 26.0, 1e-6);
}

TEST_F(ThinningSolverTest, SingleEntries) {
    const ThinRegime regime{8.0, 20.0, 0.7};

    Enter(vD2D1, 0.9); // the regime's basal area with the entered ratio
    EXPECT_FALSE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_EQ(Get(vD2D1), 0.9);
    EXPECT_TRUE(NearRel(Get(vN2), 314.38013450250935, 1e-13));

    SetUp();
    Enter(vD2, 18.0); // D2 gives the ratio
    EXPECT_FALSE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    EXPECT_EQ(Get(vD2D1), 0.9);
    EXPECT_EQ(Get(vG2), 8.0);

    SetUp();
    Enter(vG3, 20.0); // the regime's ratio, G3 searched
    EXPECT_FALSE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    EXPECT_EQ(Get(vD2D1), 0.7);
    EXPECT_NEAR(Get(vG3), 20.0, 1e-6);

    SetUp();
    Enter(vD3, 21.0); // basal-area measure: the regime's G2, ratio searched
    EXPECT_FALSE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    EXPECT_EQ(Get(vG2), 8.0);
    EXPECT_NEAR(Get(vD3), 21.0, 1e-6);

    SetUp();
    Enter(vF2, 0.5); // not a quantity a single entry can fix
    double before[NumVars];
    Snapshot(before);
    EXPECT_TRUE(ThinRow(Row, 0, EnteredThinVars(Row), regime));
    ExpectRowUnchanged(before);
}

TEST_F(ThinningSolverTest, HigherPriorityAmountIsZero) {
    Set(vG2, 0.0);
    Set(vN2, 0.0);
    Set(vV2, 0.0);
    Set(vN3, 1024);
    Set(vG3, 32);
    Set(vV3, 380);
    EXPECT_FALSE(HigherPriorityAmountIsZero(vG2, Row)); // priority 0
    EXPECT_TRUE(HigherPriorityAmountIsZero(vD2, Row));  // after G2
    EXPECT_TRUE(HigherPriorityAmountIsZero(vHD2, Row));

    Set(vG2, 5.0);                                      // only N2 (priority 3) stays zero
    EXPECT_FALSE(HigherPriorityAmountIsZero(vD2, Row)); // priority 2
    EXPECT_FALSE(HigherPriorityAmountIsZero(vN2, Row)); // itself does not count
    EXPECT_TRUE(HigherPriorityAmountIsZero(vD3, Row));

    Set(vN2, 0.00009); // below VarMin + 0.0001
    EXPECT_TRUE(HigherPriorityAmountIsZero(vD3, Row));
    Set(vN2, Undefined); // a missing value is not a zero amount
    EXPECT_FALSE(HigherPriorityAmountIsZero(vD3, Row));
    Set(vV2, 0.0); // V2 comes late (priority 12)
    EXPECT_FALSE(HigherPriorityAmountIsZero(vRS3, Row));
    EXPECT_TRUE(HigherPriorityAmountIsZero(vHg2, Row));
}

} // namespace
