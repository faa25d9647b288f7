#pragma once
// The main window's graph as a list of drawing operations, built from the displayed readings
// and the size of the picture: frame, time and value grid with their labels, units, the
// curve cut to the plot's vertical band, the title and the header line. Also the numbers the
// zoom, the cursor read-out and Print Graph take from the last drawing (axes, grid, plot
// rectangle) and the statistics of the displayed readings. Pure: no widget, no painter; the
// window plays the list onto its picture, whose image the clipboard copies.
#include "core/graph_axes.h"
#include "platform/dynamic.h"
#include "platform/print_ops.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <span>
#include <vector>

namespace app {

// The graph's fixed colours, whatever the desktop's theme: dark ink on white, a red curve.
inline const QColor kGraphInk(0, 0, 0);
inline const QColor kGraphPaper(255, 255, 255);
inline const QColor kGraphCurve(255, 0, 0);

struct ScreenGraphInput {
    // The picture: its scale (W, H, from a top-left corner at 0, 0) and its size in device
    // pixels, which decides when the curve is drawn by pixel column.
    double scaleWidth = 0, scaleHeight = 0;
    QSize pixels;

    // The displayed readings: element 0 is the first; at least three.
    std::span<const double> times;
    std::span<const platform::Dynamic> values;

    // Zoomed, the value axis spans the data range the zoom chose, without a minimum span.
    bool zoomed = false;
    double zoomMin = 0, zoomMax = 0;
    double unitCode = 0, multiplier = 0;  // displayUnitCode, dataMultiplier (rms limits)

    QString timeFormat, minuteFormat, hourFormat, dateOrderTag, shortDateTimeFormat;
    QString fontName = QStringLiteral("Arial");
    double labelFontSize = 9, titleFontSize = 12, headerFontSize = 8;

    QString units, title;
    QString startLabel;  // the header line's caption before the first time
    platform::Dynamic loggerNumber;
};

struct ScreenGraph {
    platform::PrintOps ops;
    ValueRange dataRange;  // axisMin, axisMax after the rms limits
    Statistics statistics;
    ValueAxis axis;
    TimeGrid grid;
    QString gridLabelFormat;
    PlotGeometry plot;
    double rightMargin = 0, bottomMargin = 0;
};

// The graph of the displayed readings. A curve with more readings than the picture has
// pixel columns is drawn by column: per column one vertical span over the readings in it,
// joined to its neighbours, which covers the same pixels as the full line.
ScreenGraph layoutScreenGraph(const ScreenGraphInput &in);

// The curve through the readings (element 0 is the first) as polylines in the plot's units,
// cut at the top and the bottom of the plot: a polyline ends where the curve leaves the plot
// and the next begins where it comes back. Every reading's segment that is drawn at all is
// one step of a polyline, in the order of the readings.
std::vector<QPolygonF> curvePolylines(std::span<const double> times, std::span<const platform::Dynamic> values,
                                      const PlotGeometry &plot);

// A polyline on whole device pixels with fewer points where they add nothing: of a run of
// consecutive points on one pixel column only the first, the lowest and the highest (in the
// order they come) and the last are kept, then a point that lies on the straight line
// between its neighbours is left out. The result covers exactly the points the input covers,
// so a round-joined stroke of it is the same shape.
std::vector<QPoint> reducePolylineByColumn(std::span<const QPoint> points);

// Merges runs of vertical segments on one pixel column whose spans overlap into one span.
// The segments are in whole device pixels, drawn one pixel wide without smoothing: the
// result covers exactly the pixels the input covers.
std::vector<QLine> mergeColumnRuns(std::span<const QLine> segments);

} // namespace app
