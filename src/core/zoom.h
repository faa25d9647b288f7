#pragma once
// Arithmetic of the zoom and the cursor read-out: where the pointer is with respect to the
// plot rectangle, which reading a time falls on, the rubber band's rectangle, and the
// selection a drag makes. Pure, no widgets; positions are in the picture's scale units.
#include "core/graph_axes.h"

#include <optional>
#include <span>

namespace app {

// Strictly inside the plot rectangle (the frame itself is outside).
bool insidePlot(const PlotGeometry &g, double x, double y);

// Where the curve of a graph draws its readings: the whole device pixel column of a time,
// its place on the plot at `pixelsPerUnit` device pixels a scale unit, rounded to the
// nearest whole pixel (halves away from zero) as the curve's ends are. Not a number for a
// time that is not one.
struct DrawnColumns {
    PlotGeometry plot;
    double pixelsPerUnit = 1;
    double of(double t) const;
};

// The readings 1..times.size() that a band from time t1 to time t2 (either way round) holds:
// those drawn on the columns of the band's ends or between them, found by a search in the
// readings' own times, which rise (evenly spaced or not; equal times are fine). A reading
// drawn one pixel column outside an end also counts as inside: the pointer cannot be
// placed closer, and a reading drawn on the plot's frame is reached from the first column
// inside it. `last` is below `first` when the band holds no reading. Nothing when the times
// span nothing (fewer than two readings, the first and last times equal or not numbers),
// when an end is not a number, or when there are more readings than an int counts.
struct BandReadings {
    int first = 1;
    int last = 0;
    int count() const { return last >= first ? last - first + 1 : 0; }
};
std::optional<BandReadings> readingsInBand(double t1, double t2, std::span<const double> times,
                                           const DrawnColumns &columns);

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
