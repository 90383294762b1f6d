// The rules of the growth and yield table: decimals, units, showable values,
// the thinning list, the rows shown and the error marks.
#include "engine/table_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zelvo;

namespace {

std::vector<int> Ages(const ThinList& l) {
    return {l.ages, l.ages + l.count};
}

// Every variable's decimals, written out by code: 0 for ages and stem
// numbers, 1 for heights, diameters, volumes and spacings, 2 for basal areas
// and most increments, 3 for form factors, diameter ratios and the G and F
// increments.
TEST(TableRules, DecimalsOfEveryVariable) {
    // clang-format off
    const int decimals[NumVars] = {
        0,                      // T
        1, 1, 1, 0, 2, 1, 3, 1, // HD1 Hg1 D1 N1 G1 V1 F1 RS1
        1, 1, 1, 0, 2, 1, 3, 1, // HD2 Hg2 D2 N2 G2 V2 F2 RS2
        3, 3,                   // D2/D1 D2/D3
        1, 1, 1, 0, 2, 1, 3, 1, // HD3 Hg3 D3 N3 G3 V3 F3 RS3
        2, 2, 2, 1, 3, 2, 3, 2, // current dHD dHg dD dN dG dV dF dRS
        2, 2, 2, 1, 3, 2, 3, 2, // mean dHD dHg dD dN dG dV dF dRS
        1, 2, 1,                // dNtot dGtot dVtot
        0,                      // solver iterations
    };
    // clang-format on
    for (int code = 0; code < NumVars; ++code)
        EXPECT_EQ(Decimals(code), decimals[code]) << Vars[code].englishSymbol;
}

TEST(TableRules, UnitsInBothLanguages) {
    struct Case {
        int code;
        const char* english;
        const char* danish;
    };
    const Case cases[] = {
        {vT, "[Years]", "[År]"},
        {vHg2, "[m]", "[m]"},
        {vD3, "[cm]", "[cm]"},
        {vCumN, "[/ha]", "[/ha]"},
        {vCumG, "[m2/ha]", "[m2/ha]"},
        {vV1, "[m3/ha]", "[m3/ha]"},
        {vRS2, "[%]", "[%]"},
        {vMeanHg, "[m/yr]", "[m/år]"},
        {vCurD, "[cm/yr]", "[cm/år]"},
        {vMeanN, "[/ha/yr]", "[/ha/år]"},
        {vCurG, "[m2/ha/yr]", "[m2/ha/år]"},
        {vMeanV, "[m3/ha/yr]", "[m3/ha/år]"},
        {vCurF, "[/yr]", "[/år]"},
        {vMeanRS, "[%/yr]", "[%/år]"},
        {vF1, "", ""},
        {vD2D1, "", ""},
        {vD2D3, "", ""},
        {vIter, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(UnitOf(c.code, true), c.english) << c.code;
        EXPECT_STREQ(UnitOf(c.code, false), c.danish) << c.code;
    }
}

TEST(TableRules, ShowableValues) {
    struct Case {
        const char* what;
        int code;
        double x;
        bool showable;
    };
    // G1 0..100: from -0.1 to 1000. dN/dt -400..0: from -4000 to 0.
    const Case cases[] = {
        {"G1 at the lower display limit", vG1, -0.1, true},
        {"G1 below it", vG1, -0.1001, false},
        {"G1 at ten times the maximum", vG1, 1000.0, true},
        {"G1 above it", vG1, 1000.5, false},
        {"HD1 just below its minimum", vHD1, 1.25, true},
        {"HD1 zero", vHD1, 0.0, false}, // 1.3 - 0.055
        {"dN/dt at ten times the minimum", vCurN, -4000.0, true},
        {"dN/dt below it", vCurN, -4000.5, false},
        {"dN/dt above ten times zero", vCurN, 0.01, false},
        {"Undefined", vN1, Undefined, false},
        {"iterations", vIter, 3.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowableValue(c.code, c.x), c.showable) << c.what;
}

TEST(TableRules, ThinLists) {
    struct Case {
        const char* what;
        IntervalMode mode;
        int interval;
        const char* freeText;
        int start, end;
        const char* text;
    };
    const Case cases[] = {
        {"fixed 5", IntervalMode::Fixed, 5, "", 20, 80,
         "20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, "},
        {"fixed 200", IntervalMode::Fixed, 200, "", 20, 80, "20, "},
        {"fixed 0 counts as 1", IntervalMode::Fixed, 0, "", 20, 23, "20, 21, 22, 23, "},
        // round(4.5) = 4 gives 45; round(5.5) = 6 skips 55.
        {"proportional 10", IntervalMode::Proportional, 10, "", 20, 80,
         "20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, "},
        {"proportional 200", IntervalMode::Proportional, 200, "", 20, 23, "20, 21, 22, 23, "},
        {"free, mixed separators", IntervalMode::Free, 0, "30;34 40x45", 20, 80,
         "30, 34, 40, 45, "},
        {"free, bare commas", IntervalMode::Free, 0, "30,34,40", 20, 80, "30, 34, 40, "},
        {"free, outside the table", IntervalMode::Free, 0, "90", 20, 80, "90, "},
        {"free, empty", IntervalMode::Free, 0, "", 20, 80, ""},
        {"free, no digits", IntervalMode::Free, 0, "a, b", 20, 80, ""},
        {"free, decimal point separates", IntervalMode::Free, 0, "30.5", 20, 80, "30, 5, "},
        {"free, overlong number saturates", IntervalMode::Free, 0, "99999999999999999999, 30", 20,
         80, "2147483647, 30, "},
    };
    for (const Case& c : cases) {
        const ThinList l =
            BuildThinList(c.mode, c.interval, c.interval, c.freeText, c.start, c.end);
        EXPECT_EQ(ThinListText(l), c.text) << c.what;
        for (int i = l.count; i < MaxRows; ++i)
            ASSERT_EQ(l.ages[i], -1) << c.what;
    }
}

TEST(TableRules, ThinListMarksOnlyTableAges) {
    const ThinList l = BuildThinList(IntervalMode::Free, 0, 0, "19 20 30 80 81 300", 20, 80);
    EXPECT_EQ(Ages(l), (std::vector<int>{19, 20, 30, 80, 81, 300}));
    std::vector<int> marked;
    for (int i = 0; i < MaxRows; ++i)
        if (l.marks[i]) marked.push_back(20 + i);
    // 81 is inside the 250-row window of marks but beyond the end age; it
    // marks a row that no table shows.
    EXPECT_EQ(marked, (std::vector<int>{20, 30, 80, 81}));
    EXPECT_TRUE(l.years.test(19) && l.years.test(81) && l.years.count() == 5);
    // At most 250 ages are taken from a free list.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "30,";
    EXPECT_EQ(BuildThinList(IntervalMode::Free, 0, 0, many, 20, 80).count, 250);
}

TEST(TableRules, RowsShownWithThinningsOnly) {
    struct Case {
        const char* list;
        int start, end;
        std::vector<int> ages;
    };
    const Case cases[] = {
        {"30, 40", 20, 80, {20, 30, 40, 80}},
        {"20, 50, 80", 20, 80, {20, 50, 80}}, // first and last listed
        {"", 20, 21, {20, 21}},               // two years
        {"30, 90", 20, 80, {20, 30, 80}},     // beyond the end
    };
    for (const Case& c : cases) {
        const ThinList l = BuildThinList(IntervalMode::Free, 0, 0, c.list, c.start, c.end);
        int rows[MaxRows];
        const int n = ShownRows(l, c.start, c.end, true, rows);
        std::vector<int> shown;
        for (int i = 0; i < n; ++i)
            shown.push_back(c.start + rows[i] - 1);
        EXPECT_EQ(shown, c.ages) << c.list;
        EXPECT_EQ(ShownRows(l, c.start, c.end, false, rows), c.end - c.start + 1) << c.list;
    }
}

// Marks follow the shown variables and the kind of year: thinning values
// count only in years that remove stems.
TEST(TableRules, ErrorMarks) {
    ResetModelState();
    TableStartAge = 20;
    TableEndAge = 24;
    for (int v = 0; v < NumVars; ++v)
        for (int r = 1; r <= 5; ++r)
            StandTable[v][r] = (VarMin(v) + VarMax(v)) / 2;
    const ThinList l = BuildThinList(IntervalMode::Free, 0, 0, "21, 22", 20, 24);
    StandTable[vN2][3] = 0;    // age 22 listed but nothing removed
    StandTable[vG1][1] = 120;  // first year, shown column
    StandTable[vG2][2] = 150;  // age 21, a thinning
    StandTable[vG2][3] = 150;  // age 22, no stems removed
    StandTable[vG2][4] = 150;  // age 23, not a thinning year
    StandTable[vCurV][5] = 99; // last year's current increment
    StandTable[vCurV][4] = 99; // an earlier one
    StandTable[vHg1][1] = 99;  // not shown
    TableColumns cols = DefaultColumns();
    cols.remaining.codes[++cols.remaining.last] = vCurV;
    ErrorMarks m;
    EXPECT_TRUE(ComputeErrorMarks(cols, l, false, m));
    EXPECT_TRUE(m.At(vG1, 1));
    EXPECT_TRUE(m.At(vG2, 2));
    EXPECT_FALSE(m.At(vG2, 3));
    EXPECT_FALSE(m.At(vG2, 4));
    EXPECT_TRUE(m.At(vCurV, 4));
    EXPECT_FALSE(m.At(vCurV, 5));
    EXPECT_FALSE(m.At(vHg1, 1));
    // Thinnings only: only years that remove stems are marked.
    EXPECT_TRUE(ComputeErrorMarks(cols, l, true, m));
    EXPECT_FALSE(m.At(vG1, 1));
    EXPECT_TRUE(m.At(vG2, 2));
    EXPECT_FALSE(m.At(vCurV, 4));
    StandTable[vG2][2] = 1;
    EXPECT_FALSE(ComputeErrorMarks(cols, l, true, m));
}

// Expectations worked out by hand from the decimal value the user thinks of;
// the binary neighbours of 2.675, 1.005 and 0.125 below and above decide
// nothing.
TEST(TableRules, FixedNotationRoundsLikeTheTable) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.675, 2, "2.68"},                       // stored as 2.67499999999999982...
        {1.005, 2, "1.01"},                       // stored as 1.00499999999999989...
        {0.125, 2, "0.13"},                       // an exact half goes away from zero
        {-0.125, 2, "-0.13"},                     //
        {1234.5, 0, "1235"},                      // not to the even 1234
        {2.5, 0, "3"},                            //
        {0.5, 0, "1"},                            //
        {0.49, 0, "0"},                           //
        {-0.004, 2, "0.00"},                      // rounds to zero: no sign
        {-0.005, 2, "-0.01"},                     //
        {-0.4, 0, "0"},                           //
        {0.0004, 2, "0.00"},                      // below the first kept place
        {999.96, 1, "1000.0"},                    // the carry adds a digit
        {0.1 + 0.2, 3, "0.300"},                  // 0.30000000000000004
        {12.0, 3, "12.000"},                      //
        {0.30000000000049, 12, "0.300000000000"}, // 13th significant digit dropped first
        {123456789.125, 2, "123456789.13"},       // 12 digits: ...89.1250
        {1e15, 1, "1000000000000000.0"},          //
        {0.0, 2, "0.00"},                         //
        {-0.0, 1, "0.0"},                         //
        {35.0, 0, "35"},                          //
        {Undefined, 1, "-1000000000000000000000000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedNotation(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
    EXPECT_EQ(FixedNotation(std::nan(""), 2), "");
    EXPECT_EQ(FixedNotation(HUGE_VAL, 2), "");
}

} // namespace
