// What a chart shows: its points (vertical shifts, stairs, left-out values),
// its style, its axis ranges and the sizes of the large graph.
#include "engine/chart_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace zelvo;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Of copies the first count entries of the parallel x and y arrays into pairs, so that a
// ChartPoints result can be compared with a written list in one EXPECT_EQ.
Points Of(const ChartPoints& p) {
    Points out;
    for (int i = 0; i < p.count; ++i)
        out.emplace_back(p.x[i], p.y[i]);
    return out;
}

// Fill runs FillChartPoints into a fresh ChartPoints and returns only its points; tests that also
// need the row indices or the axis ranges call FillChartPoints themselves.
Points Fill(int x, int y, bool shifts) {
    ChartPoints p;
    FillChartPoints(x, y, shifts, p);
    return Of(p);
}

// Ages 20 to 24, thinnings at 21 and 23; every value written by hand.
class ChartPointsTest : public ::testing::Test {
  protected:
    // ResetModelState comes first so that no table values or thinning years from an earlier test
    // remain. Table rows 1..5 hold ages 20..24 (vT = 19 + r). HD1 and HD3 differ only in the
    // thinning rows 2 and 4, so the vertical drops can show only there, and N2 is non-zero only in
    // those rows.
    void SetUp() override {
        ResetModelState();
        TableStartAge = 20;
        TableEndAge = 24;
        ThinYears.reset();
        ThinYears.set(21);
        ThinYears.set(23);
        const double hd1[] = {10.0, 10.6, 11.2, 11.8, 12.4};
        const double hd3[] = {10.0, 10.5, 11.2, 11.7, 12.4};
        const double n2[] = {0, 250, 0, 180, 0};
        const double n3[] = {3000, 2750, 2700, 2520, 2480};
        const double d3[] = {9.0, 9.8, 10.3, 11.1, 11.6};
        for (int r = 1; r <= 5; ++r) {
            StandTable[vT][r] = 19 + r;
            StandTable[vHD1][r] = hd1[r - 1];
            StandTable[vHD3][r] = hd3[r - 1];
            StandTable[vN2][r] = n2[r - 1];
            StandTable[vN3][r] = n3[r - 1];
            StandTable[vD3][r] = d3[r - 1];
        }
    }
};

// With shifts, each thinning age gives two points at the same x: the value before thinning, taken
// from vHD1 (10.6 at 21), then the remaining value (10.5). Five rows thus give 7 points. Without
// shifts only the y variable's own 5 values are drawn.
TEST_F(ChartPointsTest, ThinningAgesDropVerticallyOnlyWithShifts) {
    EXPECT_EQ(
        Fill(vT, vHD3, true),
        (Points{
            {20, 10.0}, {21, 10.6}, {21, 10.5}, {22, 11.2}, {23, 11.8}, {23, 11.7}, {24, 12.4}}));
    EXPECT_EQ(Fill(vT, vHD3, false),
              (Points{{20, 10.0}, {21, 10.5}, {22, 11.2}, {23, 11.7}, {24, 12.4}}));
    // Only a remaining-stand variable against the age shifts.
    EXPECT_EQ(Fill(vT, vHD1, true).size(), 5u);
    // Neither HD1 as y nor HD1 as x adds points, so the doubling happens only for age on x with a
    // remaining-stand variable on y.
    EXPECT_EQ(Fill(vHD1, vHD3, true).size(), 5u);
}

// Each thinned amount is drawn at its age minus 0.5, so the 250 stems removed at age 21 sit at
// 20.5, and the shift flag adds no second point for them.
TEST_F(ChartPointsTest, ThinnedAmountsSitHalfAYearEarly) {
    EXPECT_EQ(Fill(vT, vN2, true),
              (Points{{19.5, 0}, {20.5, 250}, {21.5, 0}, {22.5, 180}, {23.5, 0}}));
}

// When x is not the age, the points are sorted by ascending x, and p.row keeps the table row each
// point came from. Row 3's D3 of 9.5 lands between rows 1 and 2, which gives the row order 1, 3,
// 2, 4, 5.
TEST_F(ChartPointsTest, OtherXVariablesAreSortedAscending) {
    StandTable[vD3][3] = 9.5; // out of the age order
    ChartPoints p;
    FillChartPoints(vD3, vN3, true, p);
    EXPECT_EQ(Of(p), (Points{{9.0, 3000}, {9.5, 2700}, {9.8, 2750}, {11.1, 2520}, {11.6, 2480}}));
    EXPECT_EQ(std::vector<int>(p.row, p.row + p.count), (std::vector<int>{1, 3, 2, 4, 5}));
}

// Rows 2, 3 and 5 drop out: one is Undefined, one is at the lower limit and one is infinite. Only
// rows 1 and 4 are drawn.
TEST_F(ChartPointsTest, ValuesThatAreNoQuantitiesAreLeftOut) {
    StandTable[vHD3][2] = Undefined;
    StandTable[vHD3][3] = -1e5;   // at the limit: out
    StandTable[vHD3][4] = -99999; // just above it: drawn
    StandTable[vHD3][5] = HUGE_VAL;
    EXPECT_EQ(Fill(vT, vHD3, false), (Points{{20, 10.0}, {23, -99999}}));
    // No value before the thinning: the remaining stand alone.
    StandTable[vHD1][4] = Undefined;
    // No point appears at 21: the remaining value there is Undefined, and the 10.6 before thinning
    // is not drawn on its own either. At 23 the missing HD1 leaves only the remaining -99999.
    EXPECT_EQ(Fill(vT, vHD3, true), (Points{{20, 10.0}, {23, -99999}}));
    // A NaN age removes row 1's point even though its y is valid, so both coordinates must be
    // quantities.
    StandTable[vT][1] = std::nan("");
    EXPECT_EQ(Fill(vT, vHD3, true), (Points{{23, -99999}}));
}

// vIter, -1 and 200 all give an empty result rather than reading a column.
TEST_F(ChartPointsTest, UnknownVariablesAndEmptyTablesDrawNothing) {
    EXPECT_TRUE(Fill(vT, vIter, true).empty());
    EXPECT_TRUE(Fill(-1, vHD3, true).empty());
    EXPECT_TRUE(Fill(vT, 200, true).empty());
    for (int r = 1; r <= 5; ++r)
        StandTable[vV3][r] = Undefined;
    ChartPoints p;
    FillChartPoints(vT, vV3, true, p);
    EXPECT_EQ(p.count, 0);
    // With no points, an age axis falls back to the table's ages plus one year at each end (19..25
    // for ages 20..24). The y axis and a non-age x axis fall back to 0..1.
    EXPECT_EQ(XAxisRange(vT, p, 0.05), (AxisRange{19, 25}));
    EXPECT_EQ(YAxisRange(p, 0.05), (AxisRange{0, 1}));
    EXPECT_EQ(XAxisRange(vD3, p, 0.05), (AxisRange{0, 1}));
}

// In a one-row table with a thinning at 20, the shift doubles the single point. The two points are
// equal because HD1 and HD3 are both 10.0 in row 1.
TEST_F(ChartPointsTest, ATableOfOneAgeGivesOneOrTwoPoints) {
    TableEndAge = 20;
    ThinYears.set(20);
    EXPECT_EQ(Fill(vT, vHD3, false), (Points{{20, 10.0}}));
    EXPECT_EQ(Fill(vT, vHD3, true), (Points{{20, 10.0}, {20, 10.0}}));
    ChartPoints p;
    FillChartPoints(vT, vN3, false, p);
    // A single age widens by one year on each side, giving 19..21.
    EXPECT_EQ(XAxisRange(vT, p, 0.05), (AxisRange{19, 21}));
    // One value: a span of a tenth of it on either side, at least 1.
    EXPECT_EQ(YAxisRange(p, 0.05), (AxisRange{2700, 3300}));
    FillChartPoints(vT, vN2, false, p);
    // The thinned stem number in row 1 is 0, and a tenth of 0 is below the minimum of 1, so the
    // span is 1 on each side: -1..1.
    EXPECT_EQ(YAxisRange(p, 0.05), (AxisRange{-1, 1}));
}

TEST_F(ChartPointsTest, RangesSpanThePointsWithAMargin) {
    ChartPoints p;
    FillChartPoints(vD3, vN3, false, p);
    // Each end moves out by margin times span: 0.05 × 2.6 = 0.13 gives 8.87..11.73, and 0.05 × 520
    // = 26 gives 2454..3026.
    const AxisRange x = XAxisRange(vD3, p, 0.05); // 9.0 .. 11.6, span 2.6
    EXPECT_NEAR(x.lower, 8.87, 1e-12);
    EXPECT_NEAR(x.upper, 11.73, 1e-12);
    const AxisRange y = YAxisRange(p, 0.05); // 2480 .. 3000, span 520
    EXPECT_DOUBLE_EQ(y.lower, 2454);
    EXPECT_DOUBLE_EQ(y.upper, 3026);
    // Large negative increments stay finite and ordered.
    const double dn[] = {-90000, -3, -50, -20, -10};
    for (int r = 1; r <= 5; ++r)
        StandTable[vCurN][r] = dn[r - 1];
    FillChartPoints(vT, vCurN, false, p);
    // The span is -3 − (-90000) = 89997, so each end moves out by 0.05 × 89997 = 4499.85 beyond
    // the extreme values.
    const AxisRange n = YAxisRange(p, 0.05);
    EXPECT_DOUBLE_EQ(n.lower, -90000 - 0.05 * 89997);
    EXPECT_DOUBLE_EQ(n.upper, -3 + 0.05 * 89997);
}

// The third flag is set only for the thinned amounts N2, G2 and V2 against age or HD3. The first
// flag is cleared for the four pairs whose x is D3, N2, HD2 or CumV.
TEST(ChartStyle, LinesMarkersAndStairs) {
    struct Case {
        int x, y;
        ChartStyle style;
    };
    const Case cases[] = {
        {vT, vHD3, {true, false, false}},   {vT, vD2, {true, true, false}},
        {vHD1, vHD2, {true, true, false}},  {vHg1, vHg2, {true, true, false}},
        {vHD3, vF2, {true, true, false}},   {vHg3, vRS2, {true, true, false}},
        {vT, vD2D1, {true, true, false}},   {vT, vD2D3, {true, true, false}},
        {vT, vN2, {true, false, true}},     {vHD3, vG2, {true, false, true}},
        {vT, vV2, {true, false, true}},     {vT, vN1, {true, false, false}},
        {vD3, vN3, {false, true, false}},   {vN2, vV2, {false, true, false}},
        {vHD2, vHD3, {false, true, false}}, {vCumV, vD2, {false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartStyleOf(c.x, c.y), c.style) << c.x << " " << c.y;
}

// Each case's comment gives the window diagonal sqrt(w² + h²). A step needs the diagonal strictly
// above its threshold: 800x600, at exactly 1000, stays at 11, while 801x600 moves to 12. Some
// steps also need the height above 300 or 350. The factor scales only the first size and is
// rounded down: 12 × 1.2 = 14.4 gives 14, 12 × 1.44 = 17.28 gives 17, and 7 × 1.44 = 10.08 gives
// 10.
TEST(ChartSizes, LargeGraphStepsAtItsThresholds) {
    struct Case {
        int w, h;
        double factor;
        LargeGraphSizes sizes;
    };
    const Case cases[] = {
        {300, 200, 1.0, {7, 2, 1}},    // diagonal 360.6
        {400, 299, 1.0, {7, 3, 1}},    // diagonal 499.4, height not above 300
        {400, 301, 1.0, {8, 3, 2}},    // 500.6
        {500, 351, 1.0, {9, 3, 2}},    // 610.9
        {500, 350, 1.0, {8, 3, 2}},    // height not above 350
        {600, 401, 1.0, {10, 3, 2}},   // 721.7
        {700, 451, 1.0, {10, 4, 2}},   // 832.7: below 850
        {720, 451, 1.0, {10, 4, 2}},   // 849.6
        {730, 451, 1.0, {11, 4, 2}},   // 858.1
        {800, 600, 1.0, {11, 4, 2}},   // 1000 exactly: not above
        {801, 600, 1.0, {12, 4, 2}},   // 1000.8
        {1600, 1000, 1.0, {12, 7, 3}}, // 1886.8
        {801, 600, 1.2, {14, 4, 2}},   // 14.4
        {801, 600, 1.44, {17, 4, 2}},  // 17.28
        {240, 240, 1.44, {10, 2, 1}},  // 7 x 1.44 = 10.08
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargeGraphSizesFor(c.w, c.h, c.factor), c.sizes) << c.w << "x" << c.h;
}

// The results match 8 × factor brought to a whole number: 9.6 gives 10 and 11.52 gives 12.
TEST(ChartSizes, SmallChartsFollowTheFactor) {
    EXPECT_EQ(SmallChartFontSize(1.0), 8);
    EXPECT_EQ(SmallChartFontSize(1.2), 10);
    EXPECT_EQ(SmallChartFontSize(1.44), 12);
    EXPECT_EQ(SmallChartFontSize(1.2 / 1.2), 8);
}

} // namespace
