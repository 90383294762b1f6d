// Keyed-in table values: which variables take input, which entries block
// others, the counts, and the checks of a keyed-in value.
#include "engine/entry_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <set>

using namespace zelvo;

namespace {

// Codes builds the set of already entered variables that EntryBlockedBy takes. Every code must lie
// in 0..NumVars-1, because std::bitset::set throws std::out_of_range otherwise.
std::bitset<NumVars> Codes(std::initializer_list<int> codes) {
    std::bitset<NumVars> b;
    for (int c : codes)
        b.set(std::size_t(c));
    return b;
}

// Exactly these 17 codes take input. The loop checks every code from 0 to NumVars-1, and the two
// neighbours -1 and NumVars must be refused instead of indexing out of range.
TEST(EntryRules, AssignableVariables) {
    const std::set<int> assignable = {vHD1, vHg1,  vD1,   vN1, vG1, vRS1, vD2, vN2, vG2,
                                      vV2,  vD2D1, vD2D3, vD3, vN3, vG3,  vV3, vRS3};
    for (int code = 0; code < NumVars; ++code)
        EXPECT_EQ(IsAssignable(code), assignable.count(code) == 1) << Vars[code].englishSymbol;
    EXPECT_FALSE(IsAssignable(-1));
    EXPECT_FALSE(IsAssignable(NumVars));
}

// One case says whether entering code is refused when the listed codes are already entered in the
// same row.
struct BlockCase {
    int code;
    std::initializer_list<int> entered;
    bool blocked;
};

// For the stand before thinning, any two of D1, N1 and G1 block the third. Either height blocks
// the other. N1 with RS1 blocks both heights, and a height with RS1 or N1 blocks the remaining
// one. Apart from these ties, a variable is blocked only once three others are entered.
TEST(EntryRules, BeforeThinningVariablesBlockEachOther) {
    const BlockCase cases[] = {
        // D, N and G are tied by the basal area.
        {vG1, {vD1, vN1}, true},
        {vN1, {vD1, vG1}, true},
        {vD1, {vG1, vN1}, true},
        {vG1, {vD1}, false},
        {vD1, {vN1, vRS1}, false},
        // One height determines the other.
        {vHg1, {vHD1}, true},
        {vHD1, {vHg1}, true},
        {vHD1, {vD1, vG1}, false},
        // Stem number and spacing give the height, height and spacing the stems.
        {vHD1, {vN1, vRS1}, true},
        {vHg1, {vN1, vRS1}, true},
        {vN1, {vHg1, vRS1}, true},
        {vN1, {vHD1, vRS1}, true},
        {vRS1, {vHg1, vN1}, true},
        {vRS1, {vHD1, vN1}, true},
        {vRS1, {vHD1, vG1}, false},
        // Three other entries block any fourth; two do not.
        {vRS1, {vHD1, vD1, vG1}, true},
        {vRS1, {vHD1, vD1}, false},
        {vHD1, {vD1, vN1, vG1}, true},
        // The thinning's entries do not count for the stand before it.
        {vG1, {vD2, vN2}, false},
        {vD1, {vD1, vG1}, false}, // its own entry is no other
    };
    for (const BlockCase& c : cases)
        EXPECT_EQ(EntryBlockedBy(c.code, Codes(c.entered)), c.blocked)
            << Vars[c.code].englishSymbol << " with " << c.entered.size() << " entered";
}

// For the thinning, N2 with G2 fixes everything, so every other thinning or remaining variable is
// refused. Paired codes such as G2/V2, D2/D2D1/D2D3, N3/RS3 and G3/V3 exclude each other. A
// removed quantity is refused once a remaining one is entered, and the reverse.
TEST(EntryRules, AThinningIsGivenByRemovedOrRemainingQuantities) {
    const BlockCase cases[] = {
        // N2 and G2 leave nothing else: V2, D2 and every remaining variable.
        {vV2, {vN2, vG2}, true},
        {vD2, {vN2, vG2}, true},
        {vD2D1, {vN2, vG2}, true},
        {vD3, {vN2, vG2}, true},
        {vN3, {vN2, vG2}, true},
        {vRS3, {vN2, vG2}, true},
        // One entry leaves room for a second of the same kind.
        {vD2D1, {vN2}, false},
        {vG2, {vN2}, false},
        {vN3, {vG3}, false},
        // Pairs that describe the same thing.
        {vG2, {vV2}, true},
        {vV2, {vG2}, true},
        {vD2, {vD2D1}, true},
        {vD2, {vD2D3}, true},
        {vD2D1, {vD2}, true},
        {vD2D1, {vD2D3}, true},
        {vD2D3, {vD2}, true},
        {vD2D3, {vD2D1}, true},
        {vN3, {vRS3}, true},
        {vRS3, {vN3}, true},
        {vG3, {vV3}, true},
        {vV3, {vG3}, true},
        // Removed and remaining never mix.
        {vN2, {vN3}, true},
        {vG2, {vD3}, true},
        {vD2, {vRS3}, true},
        {vD3, {vD2D3}, true},
        {vG3, {vN2}, true},
        {vV3, {vV2}, true},
        {vD3, {vN3}, false},
        // The stand before thinning does not count here.
        {vN2, {vHD1, vD1, vN1}, false},
    };
    for (const BlockCase& c : cases)
        EXPECT_EQ(EntryBlockedBy(c.code, Codes(c.entered)), c.blocked)
            << Vars[c.code].englishSymbol << " with " << c.entered.size() << " entered";
}

// Variables that take no input report no block even with eleven entries set, so EntryBlockedBy
// does not refuse a code just because much is entered.
TEST(EntryRules, ComputedVariablesAreNeverBlocked) {
    const auto all = Codes({vHD1, vHg1, vD1, vN1, vG1, vRS1, vD2, vN2, vG2, vD3, vN3});
    for (int code : {vT, vV1, vF1, vHD2, vHg2, vF2, vRS2, vHD3, vHg3, vF3, vCurG, vCumV, vIter})
        EXPECT_FALSE(EntryBlockedBy(code, all)) << code;
}

// EntryBlocked reads the EnteredFlags of the given row only, so flags in row 1 block G1 there and
// not in row 2. Rows 0 and MaxRows + 1 lie outside 1..MaxRows and give false. The final
// ResetModelState clears these flags for later tests.
TEST(EntryRules, BlockingReadsTheRowsFlags) {
    ResetModelState();
    EnteredFlags[vD1][1] = true;
    EnteredFlags[vN1][1] = true;
    EnteredFlags[vN2][7] = true;
    EXPECT_TRUE(EntryBlocked(vG1, 1));
    EXPECT_FALSE(EntryBlocked(vG1, 2));
    EXPECT_TRUE(EntryBlocked(vN3, 7));
    EXPECT_FALSE(EntryBlocked(vN3, 8));
    EXPECT_FALSE(EntryBlocked(vG1, 0));
    EXPECT_FALSE(EntryBlocked(vG1, MaxRows + 1));
    ResetModelState();
}

// thin counts the three entries of thinning and remaining variables (G2, D2D3, and RS3 in the last
// row MaxRows). other counts the two before-thinning entries N1 and HD1. Every row up to MaxRows
// is included.
TEST(EntryRules, CountsSeparateThinningsFromTheStandBeforeThinning) {
    ResetModelState();
    EXPECT_EQ(CountEntries().other, 0);
    EXPECT_EQ(CountEntries().thin, 0);
    EnteredFlags[vN1][1] = true;
    EnteredFlags[vHD1][1] = true;
    EnteredFlags[vG2][5] = true;
    EnteredFlags[vRS3][MaxRows] = true;
    EnteredFlags[vD2D3][9] = true;
    const EntryCounts n = CountEntries();
    EXPECT_EQ(n.other, 2);
    EXPECT_EQ(n.thin, 3);
    ResetModelState();
}

// One year's stand before thinning: 1000 stems, 30 m2/ha, 300 m3/ha,
// relative spacing 20 %.
class EntryCheck : public ::testing::Test {
  protected:
    // Every check reads the stand before thinning from this single row.
    static constexpr int Row = 5;
    void SetUp() override {
        ResetModelState();
        StandTable[vN1][Row] = 1000;
        StandTable[vG1][Row] = 30;
        StandTable[vV1][Row] = 300;
        StandTable[vRS1][Row] = 20;
    }
    void TearDown() override { ResetModelState(); }
    // Rejection keeps only the refusal reason for value x in Row and ignores any warnings.
    static EntryRejection Rejection(EntryGrid grid, int code, double x) {
        return CheckTableEntry(grid, code, Row, x).rejection;
    }
    // Warnings uses the Remaining grid for codes from vHD3 upward and the Thinning grid otherwise.
    // It also expects no refusal, so every warning case must be an accepted value.
    static EntryWarnings Warnings(int code, double x) {
        const EntryGrid grid = code >= vHD3 ? EntryGrid::Remaining : EntryGrid::Thinning;
        const EntryVerdict v = CheckTableEntry(grid, code, Row, x);
        EXPECT_EQ(v.rejection, EntryRejection::None);
        return v.warnings;
    }
};

// HD1 accepts 1.3..55 with both ends included. A removed quantity may equal the stand before
// thinning but not exceed it (N2 1000 is accepted, 1000.5 is refused). A remaining N3, G3 or V3
// above the stand before thinning is refused, as is an RS3 below the spacing of 20 before
// thinning. The range check wins, so G2 = 100.01 is OutOfRange rather than ThinningExceeds.
TEST_F(EntryCheck, RangeAndWhatStoodBeforeThinning) {
    using G = EntryGrid;
    using R = EntryRejection;
    struct Case {
        G grid;
        int code;
        double value;
        R expected;
    };
    const Case cases[] = {
        {G::BeforeThinning, vHD1, 55, R::None},
        {G::BeforeThinning, vHD1, 55.01, R::OutOfRange},
        {G::BeforeThinning, vHD1, 1.3, R::None},
        {G::BeforeThinning, vHD1, 1.29, R::OutOfRange},
        {G::BeforeThinning, vN1, 25000, R::None},
        {G::BeforeThinning, vN1, -1, R::OutOfRange},
        {G::BeforeThinning, vN1, std::numeric_limits<double>::infinity(), R::OutOfRange},
        {G::Thinning, vN2, 1000, R::None},
        {G::Thinning, vN2, 1000.5, R::ThinningExceeds},
        {G::Thinning, vG2, 30, R::None},
        {G::Thinning, vG2, 30.01, R::ThinningExceeds},
        {G::Thinning, vG2, 100.01, R::OutOfRange}, // the range is checked first
        {G::Thinning, vV2, 300, R::None},
        {G::Thinning, vV2, 300.1, R::ThinningExceeds},
        {G::Thinning, vD2D1, 1.6, R::None},
        {G::Thinning, vD2D1, 0.39, R::OutOfRange},
        {G::Remaining, vN3, 1000.5, R::MoreToRemain},
        {G::Remaining, vG3, 30.01, R::MoreToRemain},
        {G::Remaining, vV3, 300.1, R::MoreToRemain},
        {G::Remaining, vRS3, 19.9, R::MoreToRemain},
        {G::Remaining, vRS3, 20, R::None},
        {G::Remaining, vN3, 1000, R::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rejection(c.grid, c.code, c.value), c.expected)
            << Vars[c.code].englishSymbol << " = " << c.value;
}

// With N1 and RS1 Undefined there is nothing to compare against, so only the range check remains,
// and a NaN still fails it.
TEST_F(EntryCheck, AStandThatCouldNotBeComputedRefusesNothing) {
    StandTable[vN1][Row] = Undefined;
    StandTable[vRS1][Row] = Undefined;
    EXPECT_EQ(Rejection(EntryGrid::Thinning, vN2, 500), EntryRejection::None);
    EXPECT_EQ(Rejection(EntryGrid::Remaining, vRS3, 15), EntryRejection::None);
    EXPECT_EQ(Rejection(EntryGrid::Thinning, vN2, std::nan("")), EntryRejection::OutOfRange);
}

// A remaining volume is turned into the amount thinned before it is compared with the bounds: 300
// − 250 = 50 lies inside 10..50, while 300 − 240 = 60 does not. The basal-area share is worked out
// the same way: G2 of 6 out of 30 is 20 %, and G3 of 23.7 leaves 6.3 removed, which is 21 %.
TEST_F(EntryCheck, WarningsAtTheConstraintBoundsWhichAreInclusive) {
    ThinVMin = 10;
    ThinVMax = 50;
    ThinPctMax = 20;
    RS3Max = 30;
    EXPECT_FALSE(Warnings(vV2, 50).Any());
    EXPECT_TRUE(Warnings(vV2, 50.5).v2);
    EXPECT_TRUE(Warnings(vV2, 9.5).v2);
    EXPECT_FALSE(Warnings(vV3, 250).Any()); // 50 thinned
    EXPECT_TRUE(Warnings(vV3, 240).v2);     // 60 thinned
    EXPECT_FALSE(Warnings(vG2, 6).Any());   // 20 %
    EXPECT_TRUE(Warnings(vG2, 6.3).g2g1);   // 21 %
    EXPECT_FALSE(Warnings(vG3, 24).Any());  // 20 %
    EXPECT_TRUE(Warnings(vG3, 23.7).g2g1);  // 21 %
    EXPECT_FALSE(Warnings(vRS3, 30).Any());
    EXPECT_TRUE(Warnings(vRS3, 31).rs3);
    // With the basal-area measure the basal area after thinning is free.
    G3Min = 25;
    EXPECT_FALSE(Warnings(vG3, 24).g3);
    // Removing half of the 1000 stems raises none of the warnings set here.
    EXPECT_FALSE(Warnings(vN2, 500).Any());
}

// With MeasureIsBasalArea false, G3Min bounds the basal area left: G2 = 6 leaves 30 − 6 = 24,
// below 25, and G2 = 5 leaves exactly 25, which is accepted. RS3Max gives no warning in this mode.
TEST_F(EntryCheck, SpacingMeasureBoundsTheBasalAreaLeft) {
    MeasureIsBasalArea = false;
    G3Min = 25;
    RS3Max = 30;
    EXPECT_TRUE(Warnings(vG2, 6).g3); // 24 left
    EXPECT_FALSE(Warnings(vG2, 5).g3);
    EXPECT_TRUE(Warnings(vG3, 24).g3);
    EXPECT_FALSE(Warnings(vG3, 25).g3);
    EXPECT_FALSE(Warnings(vRS3, 31).Any()); // the spacing drives the thinning
}

// A ThinGMin of 35, above this year's G1 of 30, flags thinning and remaining entries as overruled,
// but not the before-thinning G1 itself. At 30 the bound is met. N2 = 2000 exceeds the 1000 stems
// and is refused, and a refused value comes back with an empty warnings set.
TEST_F(EntryCheck, AYearOutsideTheG1ConstraintIsOverruled) {
    ThinGMin = 35;
    EXPECT_TRUE(Warnings(vN2, 100).g1Overruled);
    EXPECT_TRUE(Warnings(vD3, 20).g1Overruled);
    EXPECT_FALSE(CheckTableEntry(EntryGrid::BeforeThinning, vG1, Row, 30).warnings.Any());
    ThinGMin = 30;
    EXPECT_FALSE(Warnings(vN2, 100).g1Overruled);
    // Refused values carry no warnings.
    ThinGMin = 35;
    EXPECT_FALSE(CheckTableEntry(EntryGrid::Thinning, vN2, Row, 2000).warnings.Any());
}

} // namespace
