// Zelvo growth model engine: the points, styles and axis ranges of the charts.
#include "engine/chart_rules.h"

#include "engine/species_params.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zelvo {

namespace {

// Values at or below this are not quantities of a stand (Undefined, unfilled
// rows); values above the upper limit would flatten every other point.
constexpr double LowestPlotted = -1e5;
constexpr double HighestPlotted = 1e100;

bool InSet(int code, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), code) != set.end();
}

bool HeightLike(int code) {
    return InSet(code, {vT, vHD1, vHg1, vHD3, vHg3});
}
bool MarkerVariable(int code) {
    return InSet(code, {vHD2, vHg2, vD2, vF2, vRS2, vD2D1, vD2D3});
}
bool ThinnedAmount(int code) {
    return InSet(code, {vN2, vG2, vV2});
}
bool RemainingStand(int code) {
    return code >= vHD3 && code <= vRS3;
}

bool Plotted(double v) {
    return v > LowestPlotted && v < HighestPlotted;
}

void Add(ChartPoints& out, double x, double y, int row) {
    out.x[out.count] = x;
    out.y[out.count] = y;
    out.row[out.count] = row;
    ++out.count;
}

// Ascending x; a stable sort keeps the two points of a vertical shift in
// their order. Points come in ascending age, so against the age nothing moves.
void SortByX(ChartPoints& p) {
    int order[ChartPoints::Capacity];
    std::iota(order, order + p.count, 0);
    std::stable_sort(order, order + p.count, [&p](int a, int b) { return p.x[a] < p.x[b]; });
    ChartPoints sorted;
    for (int i = 0; i < p.count; ++i)
        Add(sorted, p.x[order[i]], p.y[order[i]], p.row[order[i]]);
    p = sorted;
}

AxisRange Span(double lo, double hi, double margin) {
    if (hi - lo <= std::abs(hi) * 1e-9) {
        const double half = std::max(std::abs(hi) * 0.1, 1.0);
        return {lo - half, hi + half};
    }
    const double pad = (hi - lo) * margin;
    return {lo - pad, hi + pad};
}

AxisRange RangeOf(const double* v, int n, double margin) {
    if (n == 0) return {0, 1};
    const auto [lo, hi] = std::minmax_element(v, v + n);
    return Span(*lo, *hi, margin);
}

} // namespace

ChartStyle ChartStyleOf(int xVar, int yVar) {
    if (!HeightLike(xVar)) return {false, true, false};
    return {true, MarkerVariable(yVar), ThinnedAmount(yVar)};
}

void FillChartPoints(int xVar, int yVar, bool verticalShifts, ChartPoints& out) {
    out.count = 0;
    if (!ChartVariable(xVar) || !ChartVariable(yVar)) return;
    const bool shifts = verticalShifts && xVar == vT && RemainingStand(yVar);
    const int before = BeforeThinVarOf(std::uint8_t(yVar));
    const int lastRow = std::min(TableEndAge - TableStartAge + 1, MaxRows);
    for (int r = 1; r <= lastRow; ++r) {
        const int age = TableStartAge + r - 1;
        const double x = StandTable[xVar][r];
        const double y = StandTable[yVar][r];
        if (!Plotted(x) || !Plotted(y)) continue;
        const bool thinAge = age >= 0 && age < int(ThinYears.size()) && ThinYears.test(age);
        if (shifts && thinAge) {
            // A stand that cannot show its value before the thinning shows
            // the remaining stand alone.
            if (Plotted(StandTable[before][r])) Add(out, x, StandTable[before][r], r);
            Add(out, x, y, r);
        } else if (ThinnedAmount(yVar)) {
            Add(out, x - 0.5, y, r);
        } else {
            Add(out, x, y, r);
        }
    }
    SortByX(out);
}

AxisRange XAxisRange(int xVar, const ChartPoints& points, double margin) {
    if (xVar == vT) return {double(TableStartAge - 1), double(TableEndAge + 1)};
    return RangeOf(points.x, points.count, margin);
}

AxisRange YAxisRange(const ChartPoints& points, double margin) {
    return RangeOf(points.y, points.count, margin);
}

LargeGraphSizes LargeGraphSizesFor(int width, int height, double fontFactor) {
    const double h = height;
    const double d = std::sqrt(double(width) * width + h * h);
    int base = 7;
    if (d > 1000 && h > 500)
        base = 12;
    else if (d > 850 && h > 450)
        base = 11;
    else if (d > 700 && h > 400)
        base = 10;
    else if (d > 550 && h > 350)
        base = 9;
    else if (d > 400 && h > 300)
        base = 8;
    return {int(std::lround(fontFactor * base)), int(std::lround(d / 300)) + 1,
            int(std::lround(d / 1000)) + 1};
}

int SmallChartFontSize(double fontFactor) {
    return int(std::lround(8 * fontFactor));
}

} // namespace zelvo
