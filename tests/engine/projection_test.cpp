// Stand projection: a whole small table against independently derived
// values, the thinning decisions, entered values, increments and faults.
//
// The expected numbers of the small table were computed with a separate
// python3 reimplementation of the beech reference tables, the site-index
// increment equations, the height relation, the thinning chain and the beech
// volume function, using the coefficients of beech_fixture.h.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/beech_fixture.h"
#include "engine/projection.h"
#include "engine/test_support.h"
#include "engine/thinning_solver.h"

using namespace zelvo;
using zelvo::test::NearRel;

// Counts every allocation of the test program, to show that a projection
// makes none.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class ProjectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseBeechOnly();
        SiteIndex = 22.5;
        TableEndAge = 24;
        GTargetStart = GTargetEnd = 14.0;
        ThinYears.set(22);
    }
    static double At(int code, int age) { return StandTable[code][RowOfAge(age)]; }
    static void Enter(int code, int age, double v) {
        StandTable[code][RowOfAge(age)] = v;
        EnteredFlags[code][RowOfAge(age)] = true;
    }
    static bool Project() {
        ClearUnenteredValues();
        return ProjectTable();
    }
};

struct Expected {
    int code, age;
    double value, tol;
};

TEST_F(ProjectionTest, SmallTableMatchesIndependentDerivation) {
    ASSERT_TRUE(Project());
    const Expected cases[] = {
        // First row from the reference tables of site class 2 at age 20.
        {vHD1, 20, 7.914370484367123, 1e-13},
        {vHg1, 20, 6.227544159579731, 1e-13},
        {vD1, 20, 5.3224615371198425, 1e-13},
        {vN1, 20, 5906.79339801474, 1e-13},
        {vG1, 20, 13.14215925263862, 1e-13},
        {vV1, 20, 64.26278263802247, 1e-12},
        {vF1, 20, 0.7851922161159735, 1e-12},
        {vRS1, 20, 20.89331220001995, 1e-13},
        // Annual growth.
        {vHD1, 21, 8.37454945907366, 1e-13},
        {vG1, 21, 13.850338241515281, 1e-13},
        {vN1, 21, 5766.672553914671, 1e-13},
        {vD1, 21, 5.529967808736274, 1e-13},
        {vV1, 21, 71.06152603118143, 1e-12},
        {vRS1, 21, 19.730147771149866, 1e-13},
        {vHD1, 22, 8.834374906400996, 1e-13},
        {vG1, 22, 14.563831982992742, 1e-13},
        {vN1, 22, 5627.713287970381, 1e-13},
        {vV1, 22, 78.16556188500716, 1e-12},
        // The thinning at 22: remaining basal area 14, ratio interpolated
        // between 0.9 at 20 and 1.0 at 80.
        {vG2, 22, 0.5638319829927418, 1e-12},
        {vD2D1, 22, 0.9033333333333333, 1e-15},
        {vD2, 22, 5.18531260539393, 1e-13},
        {vN2, 22, 266.9991867418157, 1e-12},
        {vV2, 22, 2.976797975757279, 1e-10},
        {vHg2, 22, 7.0593317182576065, 2e-4}, // secant to 1e-6 m3 per tree
        {vHD2, 22, 8.771111669805336, 2e-4},
        {vRS2, 22, 86.69248277638039, 2e-4},
        {vF2, 22, 0.7478871382013073, 2e-4},
        {vHD3, 22, 8.836394231280952, 1e-13},
        {vHg3, 22, 7.122712845903837, 1e-13},
        {vD3, 22, 5.766439689824702, 1e-13},
        {vN3, 22, 5360.714101228566, 1e-13},
        {vG3, 22, 14.0, 1e-14},
        {vV3, 22, 75.18876390924989, 1e-12},
        {vF3, 22, 0.7540141108744, 1e-12},
        {vRS3, 22, 19.17534740944408, 1e-13},
        {vD2D3, 22, 0.8992225505356082, 1e-13},
        // Growth from the remaining stand.
        {vHD1, 23, 9.295682365103964, 1e-13},
        {vG1, 23, 14.711898838216856, 1e-13},
        {vN1, 23, 5234.786707199527, 1e-13},
        {vV1, 24, 89.91561796692554, 1e-12},
        {vRS1, 24, 17.457981917791717, 1e-13},
        // Current increments X1(r+1) - X3(r).
        {vCurHD, 20, 0.4601789747065377, 1e-12},
        {vCurN, 22, -125.92739402903862, 1e-12},
        {vCurG, 22, 0.7118988382168556, 1e-12},
        {vCurV, 23, 7.531722442341149, 1e-11},
        {vCurF, 21, -0.014991425119854962, 1e-10},
        {vCurRS, 22, -0.913967410386892, 1e-11},
        // Mean increments: first value plus the earlier increments, by age.
        {vMeanHD, 20, 0.3957185242183562, 1e-13},
        {vMeanN, 20, 0.0, 0},
        {vMeanG, 23, 0.6641622096178086, 1e-12},
        {vMeanV, 24, 3.8705173309451175, 1e-12},
        {vMeanN, 24, -22.06971333995129, 1e-12},
        {vMeanRS, 24, 0.7084472224051996, 1e-12},
        // Cumulative values before the row's own increment.
        {vCumN, 20, 0.0, 0},
        {vCumN, 23, -405.0075040733973, 1e-12},
        {vCumG, 24, 15.99189153531922, 1e-12},
        {vCumV, 24, 92.89241594268282, 1e-12},
    };
    for (const Expected& e : cases)
        EXPECT_TRUE(NearRel(At(e.code, e.age), e.value, e.tol))
            << Vars[e.code].englishSymbol << " at " << e.age;
    for (int age = 20; age <= 24; ++age)
        EXPECT_EQ(At(vT, age), age);
    for (int c = vCurHD; c <= vCurRS; ++c)
        EXPECT_EQ(At(c, 24), Undefined) << "last row";
    EXPECT_EQ(At(vIter, 22), Undefined); // no search was needed
}

TEST_F(ProjectionTest, RowsWithoutThinningCarryTheStandOver) {
    ThinYears.set(23);
    GTargetStart = GTargetEnd = 30; // above G1 at 23: nothing to remove
    ASSERT_TRUE(Project());
    for (int age : {21, 23}) {
        SCOPED_TRACE(age);
        for (int c : {vN2, vG2, vV2})
            EXPECT_EQ(At(c, age), 0.0);
        for (int c : {vHD2, vHg2, vD2, vF2, vRS2, vD2D1, vD2D3}) {
            if (age == 23 && (c == vD2 || c == vD2D1 || c == vD2D3)) continue;
            EXPECT_EQ(At(c, age), Undefined) << Vars[c].englishSymbol;
        }
        for (int c = vHD3; c <= vRS3; ++c)
            EXPECT_EQ(At(c, age), At(c - vHD3 + vHD1, age)) << Vars[c].englishSymbol;
    }
}

TEST_F(ProjectionTest, SpacingTargetBelowRS1ThinsNothing) {
    MeasureIsBasalArea = false;
    RSTargetStart = RSTargetEnd = 10; // RS1 is about 18.7 at 22
    ASSERT_TRUE(Project());
    EXPECT_LT(At(vG2, 22), 1e-5);
    EXPECT_NEAR(At(vRS3, 22), At(vRS1, 22), 1e-6);
    EXPECT_GE(At(vIter, 22), 1);
    EXPECT_LE(At(vIter, 22), 200);
}

// One constraint at a time on the thinning at 22. The regime alone takes
// G2 0.5638 of G1 14.5638 (3.87 %), V2 2.977 m3/ha, leaves RS3 19.18 with
// RS1 about 18.7 (basal-area target 14); the spacing target 21 leaves G3
// about 12.2. A pass puts its own quantity exactly at the bound, keeps the
// regime's ratio 0.9033, and stops as soon as every constraint holds; a
// bound the solver cannot reach fails the table.
TEST_F(ProjectionTest, ConstraintPasses) {
    struct Case {
        const char* name;
        bool basalArea;
        double* bound;
        double value;
        int code; // what the pass pins
        double expected;
        bool ok;
    };
    const double G1 = 14.563831982992742;
    const Case cases[] = {
        {"BA: V2 above ThinVMax", true, &ThinVMax, 1.0, vV2, 1.0, true},
        {"BA: V2 below ThinVMax", true, &ThinVMax, 3.0, vG3, 14.0, true},
        {"BA: share above ThinPctMax", true, &ThinPctMax, 2.0, vG2, 0.02 * G1, true},
        {"BA: share below ThinPctMax", true, &ThinPctMax, 4.0, vG3, 14.0, true},
        {"BA: RS3 below RS3Min", true, &RS3Min, 20.0, vRS3, 20.0, true},
        {"BA: RS3 above RS3Min", true, &RS3Min, 19.0, vG3, 14.0, true},
        {"BA: RS3 above RS3Max above RS1", true, &RS3Max, 19.0, vRS3, 19.0, true},
        {"BA: RS3Max below RS1", true, &RS3Max, 18.0, vG3, 14.0, true},
        {"BA: RS3Min out of reach", true, &RS3Min, 250.0, vG3, 14.0, false},
        {"BA: V2 below ThinVMin: no thinning", true, &ThinVMin, 5.0, vG3, G1, true},
        {"BA: share below ThinPctMin: no thinning", true, &ThinPctMin, 5.0, vG2, 0.0, true},
        {"BA: share above ThinPctMin", true, &ThinPctMin, 3.0, vG3, 14.0, true},
        {"RS: V2 above ThinVMax", false, &ThinVMax, 1.0, vV2, 1.0, true},
        {"RS: share above ThinPctMax", false, &ThinPctMax, 2.0, vG2, 0.02 * G1, true},
        {"RS: G3 below G3Min below G1", false, &G3Min, 13.0, vG3, 13.0, true},
        {"RS: G3 above G3Min", false, &G3Min, 11.0, vRS3, 21.0, true},
        {"RS: G1 below G3Min", false, &G3Min, 15.0, vRS3, 21.0, true},
        {"RS: G3 above G3Max", false, &G3Max, 11.0, vG3, 11.0, true},
        {"RS: G3 below G3Max", false, &G3Max, 13.0, vRS3, 21.0, true},
        {"RS: G3Max out of reach", false, &G3Max, -1.0, vRS3, 21.0, false},
        {"RS: V2 below ThinVMin: no thinning", false, &ThinVMin, 1000.0, vG3, G1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MeasureIsBasalArea = c.basalArea;
        RSTargetStart = RSTargetEnd = 21;
        *c.bound = c.value;
        EXPECT_EQ(Project(), c.ok);
        EXPECT_NEAR(At(c.code, 22), c.expected, 2e-5);
        EXPECT_NEAR(At(vD2D1, 22), 0.9033333333333333, 1e-12); // 0.9 + 0.1 * 2 / 60
    }
}

// A keyed-in thinning is the user's: no pass corrects it.
TEST_F(ProjectionTest, ConstraintPassesLeaveKeyedInRowsAlone) {
    ThinVMax = 1.0; // the thinning at 22 takes about 3 m3/ha
    Enter(vG2, 22, 0.5638319829927418);
    ASSERT_TRUE(Project());
    EXPECT_EQ(At(vG2, 22), 0.5638319829927418);
    EXPECT_TRUE(NearRel(At(vV2, 22), 2.976797975757279, 1e-9));
    EXPECT_FALSE(CheckThinConstraints(RowOfAge(22)));
}

TEST_F(ProjectionTest, EnteredValuesHoldTheUsersValues) {
    Enter(vG3, 22, 14.2);
    Enter(vD2D1, 22, 0.95);
    Enter(vHg1, 23, 7.5);  // used for the spacing of that row
    Enter(vHD1, 24, 99.0); // later rows grow HD1, G1 and N1 regardless
    ASSERT_TRUE(Project());
    EXPECT_EQ(At(vG3, 22), 14.2);
    EXPECT_EQ(At(vD2D1, 22), 0.95);
    EXPECT_NEAR(At(vG1, 22) - At(vG2, 22), 14.2, 1e-6);
    EXPECT_TRUE(EnteredFlags[vG3][RowOfAge(22)]);
    EXPECT_EQ(At(vHg1, 23), 7.5);
    EXPECT_TRUE(NearRel(At(vRS1, 23), 10000 / (7.5 * std::sqrt(At(vN1, 23))), 1e-15));
    EXPECT_NE(At(vHD1, 24), 99.0);
    EXPECT_LT(At(vHD1, 24), 10.0);
}

TEST_F(ProjectionTest, EnteredValuesTheRowRecomputesAreShownAsEntered) {
    Enter(vV1, 22, 100.0); // the volume is always computed for the row's own use
    Enter(vV3, 21, 70.0);  // a year without thinning copies the stand over
    ASSERT_TRUE(Project());
    EXPECT_EQ(At(vV1, 22), 100.0);
    EXPECT_TRUE(NearRel(At(vV2, 22), 2.976797975757279, 1e-10));
    EXPECT_EQ(At(vV3, 21), 70.0);
    EXPECT_TRUE(NearRel(At(vG1, 22), 14.563831982992742, 1e-13));
}

TEST_F(ProjectionTest, FailedThinningMakesLaterSumsUndefined) {
    Enter(vN3, 22, 1e6); // more stems than the stand holds
    EXPECT_FALSE(Project());
    EXPECT_EQ(At(vN3, 22), 1e6);
    for (int c : {vG2, vD3, vG3, vHD3})
        EXPECT_EQ(At(c, 22), Undefined);
    EXPECT_EQ(At(vHD1, 23), Undefined);
    EXPECT_EQ(At(vCurHD, 21), At(vHD1, 22) - At(vHD3, 21)); // before the failure
    EXPECT_EQ(At(vCurHD, 22), Undefined);
    EXPECT_GT(At(vMeanHD, 22), 0); // sums up to the row before
    for (int c : {vMeanHD, vMeanN, vMeanV, vCumN, vCumG, vCumV}) {
        EXPECT_EQ(At(c, 23), Undefined) << Vars[c].englishSymbol;
        EXPECT_EQ(At(c, 24), Undefined) << Vars[c].englishSymbol;
    }
}

TEST_F(ProjectionTest, EqualThinningAgesTakeTheStartValues) {
    ThinStartAge = ThinEndAge = 22;
    GTargetStart = 14.0;
    GTargetEnd = 10.0;
    ThinModeStart = 0.8;
    ThinModeEnd = 1.0;
    ThinYears.set(23);
    ASSERT_TRUE(Project());
    EXPECT_TRUE(NearRel(At(vG3, 22), 14.0, 1e-14));
    EXPECT_EQ(At(vD2D1, 22), 0.8);
    EXPECT_TRUE(NearRel(At(vG3, 23), 10.0, 1e-14));
    EXPECT_EQ(At(vD2D1, 23), 1.0);
}

TEST_F(ProjectionTest, ArithmeticFaultAbandonsOnlyItsRow) {
    // Stem number and diameter so large that the basal area overflows.
    Enter(vN1, 20, 1e200);
    Enter(vD1, 20, 1e200);
    EXPECT_TRUE(Project());
    EXPECT_TRUE(NearRel(At(vG1, 20), 13.14215925263862, 1e-13)); // reached before the fault
    EXPECT_EQ(At(vHD1, 20), Undefined);                          // not reached
    EXPECT_EQ(At(vN1, 20), 1e200);
    for (int age = 20; age <= 24; ++age)
        for (int c = 0; c < NumVars; ++c)
            EXPECT_TRUE(std::isfinite(At(c, age))) << Vars[c].englishSymbol << " at " << age;
    EXPECT_EQ(At(vT, 21), 21); // later rows still run
}

TEST_F(ProjectionTest, FirstRowFromEnteredState) {
    // Dominant height, stem number and spacing entered: the spacing and the
    // derived mean height fix N1, and D1 follows from G1 and N1.
    struct Case {
        const char* name;
        int codes[3];
        double values[3];
        int code;
        double expected;
    } cases[] = {
        {"D1 and N1 give G1",
         {vD1, vN1, -1},
         {20, 1000, 0},
         vG1,
         1000 * 3.14159265358979323846 / 4 * 0.04},
        {"G1 and N1 give D1", {vG1, vN1, -1}, {20, 500, 0}, vD1, 22.567583341910252},
        {"Hg1 gives HD1", {vHg1, -1, -1}, {10, 0, 0}, vHD1, 11.8},
        {"HD1 gives Hg1", {vHD1, -1, -1}, {11.8, 0, 0}, vHg1, 10},
        {"Hg1 and RS1 give N1", {vHg1, vRS1, -1}, {10, 25, 0}, vN1, 1600},
        {"RS1 alone gives Hg1", {vRS1, vN1, -1}, {25, 1600, 0}, vHg1, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int k = 0; k < 3; ++k)
            if (c.codes[k] >= 0) Enter(c.codes[k], 20, c.values[k]);
        Project();
        EXPECT_TRUE(NearRel(At(c.code, 20), c.expected, 1e-13)) << c.name;
    }
}

TEST_F(ProjectionTest, CheckThinConstraintsCases) {
    struct Case {
        const char* name;
        bool basalArea;
        double V2, G2, G1, RS1, RS3, G3;
        double* bound;
        double value;
        bool holds;
    } cases[] = {
        {"inactive", true, 5, 2, 20, 15, 16, 18, nullptr, 0, true},
        {"V2 above max", true, 5, 2, 20, 15, 16, 18, &ThinVMax, 4, false},
        {"V2 below min", true, 5, 2, 20, 15, 16, 18, &ThinVMin, 6, false},
        {"no volume taken ignores min", true, 1e-10, 0, 20, 15, 15, 20, &ThinVMin, 6, true},
        {"RS3 below min", true, 5, 2, 20, 15, 16, 18, &RS3Min, 17, false},
        {"RS3 above max", true, 5, 2, 20, 15, 16, 18, &RS3Max, 15.5, false},
        {"RS1 already above max", true, 5, 2, 20, 15, 16, 18, &RS3Max, 14, true},
        {"spacing ignores RS3", false, 5, 2, 20, 15, 16, 18, &RS3Min, 17, true},
        {"G3 below min", false, 5, 2, 20, 15, 16, 18, &G3Min, 19, false},
        {"G1 already below min", false, 5, 2, 20, 15, 16, 18, &G3Min, 21, true},
        {"G3 above max", false, 5, 2, 20, 15, 16, 18, &G3Max, 17, false},
        {"share above max", true, 5, 2, 20, 15, 16, 18, &ThinPctMax, 9.9, false},
        {"share at max", true, 5, 2, 20, 15, 16, 18, &ThinPctMax, 10, true},
        {"share below min", true, 5, 2, 20, 15, 16, 18, &ThinPctMin, 10.1, false},
        {"nothing taken ignores share min", true, 0, 0, 20, 15, 15, 20, &ThinPctMin, 10, true},
    };
    const int r = 1;
    for (const Case& c : cases) {
        SetUp();
        MeasureIsBasalArea = c.basalArea;
        StandTable[vV2][r] = c.V2;
        StandTable[vG2][r] = c.G2;
        StandTable[vG1][r] = c.G1;
        StandTable[vRS1][r] = c.RS1;
        StandTable[vRS3][r] = c.RS3;
        StandTable[vG3][r] = c.G3;
        if (c.bound) *c.bound = c.value;
        EXPECT_EQ(CheckThinConstraints(r), c.holds) << c.name;
    }
}

TEST_F(ProjectionTest, ClearingValuesAndFlags) {
    StandTable[vG1][5] = 12;
    StandTable[vIter][5] = 7;
    StandTable[vCumV][250] = 5;
    Enter(vD3, 22, 9.5);
    Enter(vIter, 22, 4);
    ClearUnenteredValues();
    EXPECT_EQ(StandTable[vG1][5], 0.0);
    EXPECT_EQ(StandTable[vIter][5], Undefined);
    EXPECT_EQ(StandTable[vCumV][250], 0.0);
    EXPECT_EQ(At(vD3, 22), 9.5);
    EXPECT_EQ(At(vIter, 22), 4);
    ClearEnteredFlags();
    for (int c = 0; c < NumVars; ++c)
        for (int r = 0; r <= MaxRows; ++r)
            EXPECT_FALSE(EnteredFlags[c][r]);
}

TEST_F(ProjectionTest, LongestTableAndNoAllocation) {
    TableEndAge = 269; // 250 rows; ages above 255 are never thinned
    MeasureIsBasalArea = false;
    RSTargetStart = 18;
    RSTargetEnd = 25;
    ThinVMax = 20;
    G3Min = 15;
    for (int age = 20; age <= 255; age += 2)
        ThinYears.set(age);
    ClearUnenteredValues();
    const long before = allocations.load();
    ProjectTable();
    EXPECT_EQ(allocations.load(), before);
    EXPECT_EQ(StandTable[vT][MaxRows], 269);
    EXPECT_EQ(StandTable[vG2][RowOfAge(260)], 0.0);
    EXPECT_GT(StandTable[vG2][RowOfAge(60)], 0.0);
}

} // namespace
