// The settings model filling the model state before a projection.
#include "engine/table_settings.h"

#include "engine/model_state.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Each test starts from a cleared model state, so flags and values that one test writes into the
// shared globals (such as EnteredFlags) cannot leak into the next.
class TableSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetModelState(); }
};

// Fills every settings group with distinct values so that each global the apply step writes can be
// told apart; measureIsBasalArea is left at its default, which the first test expects to give
// MeasureIsBasalArea true.
TableSettings Typical() {
    TableSettings s;
    s.site.species = 3;
    s.site.source = 1;
    s.site.heightDefinition = 0;
    s.site.volumeDefinition = 2;
    s.site.standHeight = 21.5;
    s.site.siteClass = 1.75;
    s.site.yieldClass = 14;
    s.site.standAge = 45;
    s.site.gCorrection = 1.2;
    s.site.useUserA0 = true;
    s.site.a0User = 0.008;
    s.regime.approach = 1;
    s.regime.thinStartAge = 25;
    s.regime.thinEndAge = 70;
    s.regime.gTargetStart = 30;
    s.regime.gTargetEnd = 27.5;
    s.regime.rsTargetStart = 18;
    s.regime.rsTargetEnd = 22;
    s.regime.modeStart = 0.86;
    s.regime.modeEnd = 1.04;
    // Both rows map in order onto the thinned basal area, the thinned volume and the thinned
    // percentage; the fourth pair (12..40) is the regime-dependent bound tested below.
    s.constraints.min = {18, 20, NoMinimum, 12};
    s.constraints.max = {NoMaximum, 90.5, 30, 40};
    s.ages = {22, 90, true};
    // With the mode given here the free text decides the thinning years; setting intervalMode to 0
    // instead gives every 5 years from the table's start age.
    s.thinningYears = {1, 2, 5, 10, "30, 34, 40, 95"};
    return s;
}

TEST_F(TableSettingsTest, FillsTheScalarSettings) {
    ApplyTableSettings(Typical());
    EXPECT_EQ(CurSpecies, 3);
    EXPECT_EQ(VolumeDef, 2);
    EXPECT_EQ(SiteHeight, 21.5);
    EXPECT_EQ(SiteClass, 1.75);
    EXPECT_EQ(YieldClass, 14);
    EXPECT_EQ(SiteAge, 45);
    EXPECT_EQ(GCorrection, 1.2);
    EXPECT_TRUE(UseUserA0);
    EXPECT_EQ(A0User, 0.008);
    EXPECT_TRUE(MeasureIsBasalArea);
    EXPECT_EQ(ThinStartAge, 25);
    EXPECT_EQ(ThinEndAge, 70);
    EXPECT_EQ(GTargetStart, 30);
    EXPECT_EQ(GTargetEnd, 27.5);
    EXPECT_EQ(RSTargetStart, 18);
    EXPECT_EQ(RSTargetEnd, 22);
    EXPECT_EQ(ThinModeStart, 0.86);
    EXPECT_EQ(ThinModeEnd, 1.04);
    EXPECT_EQ(TableStartAge, 22);
    EXPECT_EQ(TableEndAge, 90);
}

// The last constraint row bounds the measure that does not drive the
// thinning; the other pair is unbounded, and both are without a regime.
TEST_F(TableSettingsTest, LastConstraintRowFollowsTheRegime) {
    struct Case {
        const char* what;
        int approach;
        bool byBasalArea;
        double rs3Min, rs3Max, g3Min, g3Max;
    };
    // Without a regime (approach -1) all four bounds stay open; with approach 0 or with basal area
    // as the measure the 12..40 pair goes to RS3; with spacing as the measure it goes to G3.
    const Case cases[] = {
        {"no regime", -1, true, NoMinimum, NoMaximum, NoMinimum, NoMaximum},
        {"standard regime", 0, true, 12, 40, NoMinimum, NoMaximum},
        {"first/last by basal area", 1, true, 12, 40, NoMinimum, NoMaximum},
        {"first/last by spacing", 1, false, NoMinimum, NoMaximum, 12, 40},
    };
    for (const Case& c : cases) {
        TableSettings s = Typical();
        s.regime.approach = c.approach;
        s.regime.measureIsBasalArea = c.byBasalArea;
        ApplyTableSettings(s);
        EXPECT_EQ(RS3Min, c.rs3Min) << c.what;
        EXPECT_EQ(RS3Max, c.rs3Max) << c.what;
        EXPECT_EQ(G3Min, c.g3Min) << c.what;
        EXPECT_EQ(G3Max, c.g3Max) << c.what;
        // The first three constraint rows are copied the same way whatever the regime.
        EXPECT_EQ(ThinGMin, 18) << c.what;
        EXPECT_EQ(ThinGMax, NoMaximum) << c.what;
        EXPECT_EQ(ThinVMin, 20) << c.what;
        EXPECT_EQ(ThinVMax, 90.5) << c.what;
        EXPECT_EQ(ThinPctMin, NoMinimum) << c.what;
        EXPECT_EQ(ThinPctMax, 30) << c.what;
    }
}

TEST_F(TableSettingsTest, ThinningYearsFollowTheIntervalMode) {
    TableSettings s = Typical();
    // ThinYears is indexed by age, so 95 is set even though the table ends at 90.
    ApplyTableSettings(s); // free list: 95 lies beyond the table but is listed
    std::bitset<256> expected;
    for (int age : {30, 34, 40, 95})
        expected.set(std::size_t(age));
    EXPECT_EQ(ThinYears, expected);
    s.thinningYears.intervalMode = 0; // every 5 years from 22
    ApplyTableSettings(s);
    expected.reset();
    // Ages 22, 27, …, 87: the next step, 92, lies beyond the end age of 90 and stays clear.
    for (int age = 22; age <= 90; age += 5)
        expected.set(std::size_t(age));
    EXPECT_EQ(ThinYears, expected);
}

TEST_F(TableSettingsTest, KeyedInValuesReplaceThoseOfTheModelState) {
    // A stale entry from an earlier table that applying new settings must clear.
    EnteredFlags[vN1][1] = true; // an entry of an earlier table
    StandTable[vN1][1] = 3000;
    TableSettings s = Typical();
    // Entries are code, row and value; the code NumVars and the rows 0 and 251 lie outside the
    // table and must be dropped.
    s.entries = {{vG2, 5, 6.5}, {vHD1, 1, 9.25}, {NumVars, 3, 1}, {vD1, 0, 2}, {vD1, 251, 2}};
    ApplyTableSettings(s);
    EXPECT_FALSE(EnteredFlags[vN1][1]);
    EXPECT_TRUE(EnteredFlags[vG2][5]);
    EXPECT_EQ(StandTable[vG2][5], 6.5);
    EXPECT_TRUE(EnteredFlags[vHD1][1]);
    EXPECT_EQ(StandTable[vHD1][1], 9.25);
    // Codes and rows outside the table are left out, and read back sorted.
    const std::vector<KeyedInValue> expected = {{vHD1, 1, 9.25}, {vG2, 5, 6.5}};
    // HD1 precedes G2 in both code and row order, so either sort key gives this sequence.
    EXPECT_EQ(EnteredValues(), expected);
}

TEST_F(TableSettingsTest, UnchosenSpeciesAndVolumeTakeTheFirst) {
    // Default settings leave the species unchosen, and the volume definition 7 is out of range;
    // both fall back to 0, and no entries are recorded.
    TableSettings s;
    s.site.volumeDefinition = 7;
    ApplyTableSettings(s);
    EXPECT_EQ(CurSpecies, 0);
    EXPECT_EQ(VolumeDef, 0);
    EXPECT_TRUE(EnteredValues().empty());
}

} // namespace
