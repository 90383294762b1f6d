// Zelvo growth model engine: what a chart of the growth and yield table
// shows: which points one variable gives against another, how they are
// joined, and the ranges of the axes. The window's charts draw exactly this.
#pragma once

#include "engine/model_state.h"

namespace zelvo {

// Variable codes a chart axis can show; any other code shows nothing.
inline constexpr bool ChartVariable(int code) {
    return code >= vT && code < vIter;
}

// How the points of a chart are drawn.
struct ChartStyle {
    bool line = true;     // the points are joined
    bool markers = false; // every point carries a small circle
    bool stairs = false;  // joined as steps: each value holds until the next point
    bool operator==(const ChartStyle&) const = default;
};

// Against the age or a height, a curve: thinning quantities that are single
// events (heights, diameters, form factors, spacings and ratios of the
// thinned trees) get markers, thinned amounts are drawn as stairs. Against
// any other variable, a scatter of markers.
ChartStyle ChartStyleOf(int xVar, int yVar);

// The points of one chart, in ascending x (equal x keep their order, so a
// vertical shift drops from the value before the thinning to the value
// after it), with the table row each point comes from.
struct ChartPoints {
    static constexpr int Capacity = 2 * MaxRows;
    int count = 0;
    double x[Capacity];
    double y[Capacity];
    int row[Capacity];
};

// Fills the points of X against Y from the stand table over the table's
// ages. A row is left out unless both values lie above -1e5 (so Undefined
// and unfilled rows are never drawn) and below 1e100; with the age on x and
// a remaining-stand variable on y, a thinning age (ThinYears) first gives
// the value before the thinning when verticalShifts is set; thinned amounts
// sit half a year before their age.
void FillChartPoints(int xVar, int yVar, bool verticalShifts, ChartPoints& out);

struct AxisRange {
    double lower;
    double upper;
    bool operator==(const AxisRange&) const = default;
};

// The x axis of the age runs from a year before the table to a year after
// it; any other axis spans its points with a margin of `margin` of the span
// on each side, a single value or equal values get a span of their own, and
// no points give 0..1.
AxisRange XAxisRange(int xVar, const ChartPoints& points, double margin);
AxisRange YAxisRange(const ChartPoints& points, double margin);

// Sizes of the large graph's text, markers and lines for a chart of
// width x height pixels; fonts scale with the graph font factor.
struct LargeGraphSizes {
    int fontSize;   // points
    int markerSize; // pixels
    int lineWidth;  // pixels
    bool operator==(const LargeGraphSizes&) const = default;
};
LargeGraphSizes LargeGraphSizesFor(int width, int height, double fontFactor);

// Font size of the small charts' axis labels and titles.
int SmallChartFontSize(double fontFactor);

} // namespace zelvo
