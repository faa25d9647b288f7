#include "core/graph_layout.h"

#include "platform/format.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace app {

using platform::PrintFont;
using platform::PrintOp;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

bool finite(const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The curve's segments from reading to reading, cut at the top and the bottom of the plot.
std::vector<QLineF> curveSegments(const ScreenGraphInput &in, const PlotGeometry &plot)
{
    std::vector<QLineF> segments;
    segments.reserve(std::min(in.times.size(), in.values.size()));
    for (const QPolygonF &polyline : curvePolylines(in.times, in.values, plot))
        for (qsizetype k = 1; k < polyline.size(); ++k)
            segments.emplace_back(polyline[k - 1], polyline[k]);
    return segments;
}

// Whether b lies on the straight segment from a to c (its ends included).
bool between(const QPoint &a, const QPoint &b, const QPoint &c)
{
    const std::int64_t abx = std::int64_t(b.x()) - a.x(), aby = std::int64_t(b.y()) - a.y();
    const std::int64_t bcx = std::int64_t(c.x()) - b.x(), bcy = std::int64_t(c.y()) - b.y();
    return abx * bcy == aby * bcx && abx * bcx + aby * bcy >= 0;
}

// The segments by pixel column: each end on its whole device pixel, as a one-pixel line is
// drawn, then the vertical runs of a column merged. Segments that do not map onto the
// picture stay as they are.
std::vector<QLineF> byPixelColumn(const std::vector<QLineF> &segments, QSize pixels, double W, double H)
{
    const double kx = double(pixels.width()) / W, ky = double(pixels.height()) / H;
    const QRectF inside(-1, -1, pixels.width() + 2, pixels.height() + 2);
    std::vector<QLine> whole;
    std::vector<QLineF> out;
    whole.reserve(segments.size());
    for (const QLineF &l : segments) {
        const QPointF a(l.x1() * kx, l.y1() * ky), b(l.x2() * kx, l.y2() * ky);
        if (!finite(a) || !finite(b) || !inside.contains(a) || !inside.contains(b)) {
            out.push_back(l);
            continue;
        }
        whole.emplace_back(int(std::lround(a.x())), int(std::lround(a.y())), int(std::lround(b.x())),
                           int(std::lround(b.y())));
    }
    for (const QLine &l : mergeColumnRuns(whole))
        out.emplace_back(l.x1() / kx, l.y1() / ky, l.x2() / kx, l.y2() / ky);
    return out;
}

} // namespace

std::vector<QPolygonF> curvePolylines(std::span<const double> times, std::span<const platform::Dynamic> values,
                                      const PlotGeometry &plot)
{
    std::vector<QPolygonF> polylines;
    const std::size_t count = std::min(times.size(), values.size());
    if (count < 2)
        return polylines;
    QPolygonF current;
    auto finish = [&] {
        if (!current.isEmpty())
            polylines.push_back(std::move(current));
        current = QPolygonF();
    };
    double x1 = plot.xOf(times[0]);
    double y1 = plot.yOf(values[0].numberOr(0));
    for (std::size_t i = 1; i < count; ++i) {
        const double x2 = plot.xOf(times[i]);
        const double y2 = plot.yOf(values[i].numberOr(0));
        if (const std::optional<Segment> s = clipToBand({x1, y1, x2, y2}, plot.top, plot.bottom())) {
            // A segment cut at its start, or after one that was left out, begins a new polyline.
            if (current.isEmpty() || current.back().x() != s->x1 || current.back().y() != s->y1) {
                finish();
                current.append(QPointF(s->x1, s->y1));
            }
            current.append(QPointF(s->x2, s->y2));
        }
        x1 = x2;
        y1 = y2;
    }
    finish();
    return polylines;
}

std::vector<QPoint> reducePolylineByColumn(std::span<const QPoint> points)
{
    std::vector<QPoint> out;
    out.reserve(std::min<std::size_t>(points.size(), 64));
    // Appends a point, first leaving out the points before it that lie on the straight line
    // from their predecessor to it.
    auto add = [&out](const QPoint &p) {
        while (out.size() >= 2 && between(out[out.size() - 2], out.back(), p))
            out.pop_back();
        out.push_back(p);
    };
    for (std::size_t i = 0; i < points.size();) {
        std::size_t last = i, lowest = i, highest = i;
        while (last + 1 < points.size() && points[last + 1].x() == points[i].x()) {
            ++last;
            if (points[last].y() < points[lowest].y())
                lowest = last;
            if (points[last].y() > points[highest].y())
                highest = last;
        }
        add(points[i]);
        for (std::size_t k : {std::min(lowest, highest), std::max(lowest, highest)})
            if (k != i && k != last)
                add(points[k]);
        if (last != i)
            add(points[last]);
        i = last + 1;
    }
    return out;
}

std::vector<QLine> mergeColumnRuns(std::span<const QLine> segments)
{
    std::vector<QLine> out;
    out.reserve(segments.size() / 4 + 4);
    bool pending = false;
    int column = 0, low = 0, high = 0;
    auto flush = [&] {
        if (pending)
            out.emplace_back(column, low, column, high);
        pending = false;
    };
    for (const QLine &l : segments) {
        if (l.x1() != l.x2()) {
            out.push_back(l);
            continue;
        }
        const int lo = std::min(l.y1(), l.y2()), hi = std::max(l.y1(), l.y2());
        if (pending && l.x1() == column && lo <= high && low <= hi) {
            low = std::min(low, lo);
            high = std::max(high, hi);
            continue;
        }
        flush();
        pending = true;
        column = l.x1();
        low = lo;
        high = hi;
    }
    flush();
    return out;
}

ScreenGraph layoutScreenGraph(const ScreenGraphInput &in)
{
    ScreenGraph g;
    const std::size_t count = std::min(in.times.size(), in.values.size());
    if (count == 0)
        return g;

    // Data range (kept from the zoom while zoomed), rms limits and statistics.
    ValueRange range{in.zoomMin, in.zoomMax};
    if (!in.zoomed)
        range = *valueRange(in.values.first(count));
    g.dataRange = clampRmsRange(range, in.unitCode, in.multiplier);
    g.statistics = computeStatistics(in.values.first(count), in.unitCode, in.multiplier);

    // Value axis and time grid.
    g.axis = computeValueAxis(g.dataRange.min, g.dataRange.max, in.zoomed);
    g.grid = computeTimeGrid(in.times[0], in.times[count - 1]);
    g.gridLabelFormat = gridLabelFormat(g.grid.step.label, in.timeFormat, in.minuteFormat, in.hourFormat,
                                        in.dateOrderTag);
    const int lines = g.grid.lines();

    // Plot rectangle.
    const double W = in.scaleWidth, H = in.scaleHeight;
    PlotGeometry &p = g.plot;
    p.left = 0.15 * W;
    p.width = 0.75 * W;
    g.rightMargin = W - p.left - p.width;
    p.top = 0.15 * H;
    p.height = 0.7 * H;
    g.bottomMargin = H - p.top - p.height;
    p.axisLow = g.axis.low;
    p.axisHigh = g.axis.high;
    p.gridStart = g.grid.start;
    p.gridEnd = g.grid.end;
    const double bottom = p.top + p.height;
    const double tick = 0.025 * p.height;

    platform::PrintOps &ops = g.ops;
    const PrintFont labelFont{in.fontName, in.labelFontSize, false};
    auto line = [&ops](double x1, double y1, double x2, double y2) {
        ops.push_back(PrintOp::lineFrom(x1, y1, x2, y2, 1, kGraphInk));
    };
    auto text = [&ops](double x, double y, const QString &s, const PrintFont &f) {
        ops.push_back(PrintOp::textAt(x, y, s, f, kGraphInk));
    };

    // Frame; the bottom edge is the time axis, the side edges reach into the label strip.
    line(p.left, p.top, p.left, bottom + tick);
    line(p.left, bottom, p.left + p.width, bottom);
    line(p.left + p.width, bottom + tick, p.left + p.width, p.top);
    line(p.left + p.width, p.top, p.left, p.top);

    // Grid and labels.
    const double column = p.width / lines;
    const double row = p.height / g.axis.stepCount;
    const int subdivisions = g.grid.step.subdivisions;
    for (int j = 1; j <= lines - 1; ++j) {
        const double x = p.left + j * column;
        line(x, p.top, x, bottom + (j % 2 == 0 || subdivisions == 1 ? tick : 0));
    }
    for (int j = 0; j <= g.grid.steps; ++j)
        text(p.left + j * subdivisions * column - 0.05 * p.width, bottom + 0.06 * p.height,
             platform::formatDate(g.grid.start + j * g.grid.days, g.gridLabelFormat), labelFont);
    for (int j = 1; j <= g.axis.stepCount - 1; ++j)
        line(p.left, bottom - j * row, p.left + p.width, bottom - j * row);
    for (int j = 0; j <= g.axis.stepCount; ++j)
        text(0.12 * p.width, bottom - j * row - 0.02 * p.height,
             platform::formatNumber(g.axis.low + j * g.axis.step, g.axis.axisFormat), labelFont);

    // Units.
    text(0.1 * p.left, p.top + 0.5 * p.height, in.units, labelFont);

    // The curve; denser than the picture's pixel columns, drawn by column.
    std::vector<QLineF> curve = curveSegments(in, p);
    const double plotColumns = p.width * in.pixels.width() / W;
    if (in.pixels.width() > 0 && in.pixels.height() > 0 && W > 0 && H > 0 && double(count) > plotColumns)
        curve = byPixelColumn(curve, in.pixels, W, H);
    ops.push_back(PrintOp::linesOf(std::move(curve), 1, kGraphCurve));

    // Title and header line.
    text(p.left, 0.5 * p.top, in.title, {in.fontName, in.titleFontSize, true});
    text(p.left, bottom + 0.63 * g.bottomMargin,
         in.startLabel + platform::formatDate(in.times[0], in.shortDateTimeFormat) + blanks(75) +
             QStringLiteral("Logger No:") + blanks(5) +
             platform::formatValue(in.loggerNumber, QStringLiteral("######")),
         {in.fontName, in.headerFontSize, false});
    return g;
}

} // namespace app
