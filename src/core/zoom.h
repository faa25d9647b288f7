#pragma once
// Arithmetic of the zoom and the cursor read-out: where the pointer is with respect to the
// plot rectangle, which reading a time falls on, the rubber band's rectangle, and the
// selection a drag makes. Pure, no widgets; positions are in the picture's scale units.
#include "core/graph_axes.h"

#include <optional>

namespace app {

// Strictly inside the plot rectangle (the frame itself is outside).
bool insidePlot(const PlotGeometry &g, double x, double y);

// The readings 1..count that a band from time t1 to time t2 (either way round) holds,
// taking the readings as evenly spaced from `first` to `last` (reading i at
// first + (i - 1) x (last - first) / (count - 1)): from the first reading at or after the
// earlier end to the last one at or before the later end. A reading on an end is inside,
// and so is one within `onAnEnd` (a time: what the eye takes as on the end, such as a
// pixel's width) outside it. `last` is below `first` when the band holds no reading.
// Nothing when the times span nothing (one reading, equal times) or are not numbers, or
// when there is no reading.
struct BandReadings {
    int first = 1;
    int last = 0;
    int count() const { return last >= first ? last - first + 1 : 0; }
};
std::optional<BandReadings> readingsInBand(double t1, double t2, double first, double last, int count,
                                           double onAnEnd = 0);

// The rubber band from the press at (anchorX, anchorY) to the pointer at (x, y), whichever
// way it was dragged.
struct BandRectangle {
    double left = 0, top = 0, width = 0, height = 0;
};
BandRectangle bandRectangle(double anchorX, double anchorY, double x, double y);

// What a drag selects: the readings start..end (in order) and the value range of the
// axis (top and bottom in order, at least 0.008 apart when they were 0.007 or less apart).
// The displayed window is replaced only when the selection holds three or more readings;
// a smaller one still gives its value range.
struct ZoomSelection {
    int start = 1;
    int end = 1;
    double axisMax = 0;
    double axisMin = 0;
    bool replacesWindow = false;
};
ZoomSelection zoomSelection(int zoomStart, int zoomEnd, double value1, double value2);

// A zoomed reading: the value in single precision as it shows, seven significant digits
// (21.3, not the 21.2999992370605 that the float's exact double would print).
double singlePrecisionValue(float v);

} // namespace app
