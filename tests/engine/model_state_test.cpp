/*
 * Tests of the shared model state: the Undefined value's exact bits and that it is neither usable
 * nor positive, that ResetModelState clears table, flags, species and thinning years while
 * restoring default targets and ages, and that the variable table gives symbols, labels and sane
 * ranges.
 */
#include <cstdint>
#include <cstring>

#include "engine/model_state.h"
#include "engine/test_support.h"

using namespace zelvo;

TEST(ModelState, UndefinedHasTheExactBitPattern) {
    std::uint64_t bits;
    // memcpy compares the stored bytes, not a floating-point value.
    std::memcpy(&bits, &Undefined, sizeof bits);
    EXPECT_EQ(bits, 0xC4EA784379D99DB4ull);
    EXPECT_FALSE(IsUsable(Undefined));
    EXPECT_FALSE(IsPositive(Undefined));
}

TEST(ModelState, ResetRestoresDefaultsTableAndFlags) {
    // Dirty values first, so the reset visibly clears them.
    StandTable[vG1][5] = 12;
    EnteredFlags[vG1][5] = true;
    CurSpecies = 3;
    ThinYears.set(40);
    GTargetEnd = 1;
    ResetModelState();
    EXPECT_EQ(StandTable[vG1][5], 0.0);
    EXPECT_FALSE(EnteredFlags[vG1][5]);
    EXPECT_EQ(CurSpecies, 0);
    EXPECT_TRUE(ThinYears.none());
    EXPECT_EQ(GTargetEnd, 25.0);
    EXPECT_EQ(ThinModeStart, 0.9);
    EXPECT_EQ(ThinPctMax, 10000.0);
    EXPECT_EQ(TableStartAge, 20);
    EXPECT_EQ(TableEndAge, 80);
}

TEST(ModelState, VariableTableHasLabelsSymbolsAndRanges) {
    EXPECT_STREQ(Vars[vRS1].danishSymbol, "RTA1");
    EXPECT_STREQ(Vars[vRS2].englishSymbol, "RS2");
    EXPECT_STREQ(Vars[vCurRS].danishSymbol, "dRT/dt");
    EXPECT_STREQ(Vars[vIter].englishLabel, "No variable specified!?");
    EXPECT_EQ(VarMax(vRS2), 4000);
    EXPECT_EQ(VarMin(vCurN), -400);
    EXPECT_EQ(VarMin(vCumN), -10000);
    // Streaming c names the failing variable code.
    for (int c = 0; c < vIter; ++c) EXPECT_LT(VarMin(c), VarMax(c)) << c;
}
