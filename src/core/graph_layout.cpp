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

// The whole number nearest to v, halves away from zero (as std::lround), for v within the
// range of int. From 1 on, v + 0.5 is exact or (past a power of two) rounded by less than
// the way to the next whole number, so its whole part is the answer; below 1 the part
// after the point, exact in a double, decides.
int nearestWhole(double v)
{
    if (v >= 1)
        return int(v + 0.5);
    const int whole = int(v);  // toward zero
    const double rest = v - double(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// Merges runs of vertical segments on one pixel column whose spans overlap, as segments
// come; other segments pass on as they are.
class ColumnRuns {
public:
    explicit ColumnRuns(std::vector<QLine> &out) : out_(out) {}

    void add(const QLine &l)
    {
        if (l.x1() != l.x2()) {
            out_.push_back(l);
            return;
        }
        const int lo = std::min(l.y1(), l.y2()), hi = std::max(l.y1(), l.y2());
        if (pending_ && l.x1() == column_ && lo <= high_ && low_ <= hi) {
            low_ = std::min(low_, lo);
            high_ = std::max(high_, hi);
            return;
        }
        finish();
        pending_ = true;
        column_ = l.x1();
        low_ = lo;
        high_ = hi;
    }
    // Puts out the run not yet ended.
    void finish()
    {
        if (pending_)
            out_.emplace_back(column_, low_, column_, high_);
        pending_ = false;
    }

private:
    std::vector<QLine> &out_;
    bool pending_ = false;
    int column_ = 0, low_ = 0, high_ = 0;
};

// The readings' times and values (as numbers) on the plot.
struct CurveInput {
    std::span<const double> times, values;
    const PlotGeometry &plot;
};

// The curve, every segment as it is: from reading to reading, cut at the top and the
// bottom of the plot.
std::vector<QLineF> curveSegments(const CurveInput &c)
{
    std::vector<QLineF> segments;
    if (c.times.size() < 2)
        return segments;
    segments.reserve(c.times.size());
    const double top = c.plot.top, bottom = c.plot.bottom();
    double x1 = c.plot.xOf(c.times[0]), y1 = c.plot.yOf(c.values[0]);
    for (std::size_t i = 1; i < c.times.size(); ++i) {
        const double x2 = c.plot.xOf(c.times[i]), y2 = c.plot.yOf(c.values[i]);
        if (const std::optional<Segment> s = clipToBand({x1, y1, x2, y2}, top, bottom))
            segments.emplace_back(s->x1, s->y1, s->x2, s->y2);
        x1 = x2;
        y1 = y2;
    }
    return segments;
}

// The curve by pixel column: the segments of curveSegments with each end on its whole
// device pixel, as a one-pixel line is drawn, and the vertical runs of a column merged.
// Segments that do not map onto the picture stay as they are, before the others.
std::vector<QLineF> curveByPixelColumn(const CurveInput &c, QSize pixels, double W, double H)
{
    const double kx = double(pixels.width()) / W, ky = double(pixels.height()) / H;
    // The picture with a pixel's margin: -1 to width + 1, -1 to height + 1.
    const double right = double(pixels.width()) + 1, low = double(pixels.height()) + 1;
    auto inside = [right, low](double x, double y) { return x >= -1 && x <= right && y >= -1 && y <= low; };
    const double top = c.plot.top, bottom = c.plot.bottom();

    // A reading's position, and whether it lies in the band and on the picture; then its
    // whole pixel. A segment between two such plain readings is not cut and goes on their
    // whole pixels; any other is cut to the band, then put on whole pixels or kept as it is.
    struct Point {
        double x, y;
        bool plain;
        int px, py;
    };
    auto pointAt = [&](std::size_t i) {
        Point a{c.plot.xOf(c.times[i]), c.plot.yOf(c.values[i]), false, 0, 0};
        const double ax = a.x * kx, ay = a.y * ky;
        a.plain = a.y >= top && a.y <= bottom && inside(ax, ay);
        if (a.plain) {
            a.px = nearestWhole(ax);
            a.py = nearestWhole(ay);
        }
        return a;
    };
    std::vector<QLineF> out;
    std::vector<QLine> merged;
    const std::size_t n = c.times.size();
    merged.reserve(std::min<std::size_t>(n, 4 * std::size_t(pixels.width()) + 16));
    ColumnRuns runs(merged);
    Point a = n ? pointAt(0) : Point{};
    for (std::size_t i = 1; i < n; ++i) {
        const Point b = pointAt(i);
        if (a.plain && b.plain) {
            runs.add(QLine(a.px, a.py, b.px, b.py));
        } else if (const std::optional<Segment> s = clipToBand({a.x, a.y, b.x, b.y}, top, bottom)) {
            const double ax = s->x1 * kx, ay = s->y1 * ky, bx = s->x2 * kx, by = s->y2 * ky;
            if (!inside(ax, ay) || !inside(bx, by))
                out.emplace_back(s->x1, s->y1, s->x2, s->y2);
            else
                runs.add(QLine(nearestWhole(ax), nearestWhole(ay), nearestWhole(bx), nearestWhole(by)));
        }
        a = b;
    }
    runs.finish();
    out.reserve(out.size() + merged.size());
    for (const QLine &l : merged)
        out.emplace_back(l.x1() / kx, l.y1() / ky, l.x2() / kx, l.y2() / ky);
    return out;
}

// Whether b lies on the straight segment from a to c (its ends included).
bool between(const QPoint &a, const QPoint &b, const QPoint &c)
{
    const std::int64_t abx = std::int64_t(b.x()) - a.x(), aby = std::int64_t(b.y()) - a.y();
    const std::int64_t bcx = std::int64_t(c.x()) - b.x(), bcy = std::int64_t(c.y()) - b.y();
    return abx * bcy == aby * bcx && abx * bcx + aby * bcy >= 0;
}

} // namespace

std::vector<QPolygonF> curvePolylines(std::span<const double> times, std::span<const platform::Dynamic> values,
                                      const PlotGeometry &plot)
{
    const std::size_t count = std::min(times.size(), values.size());
    std::vector<double> numbers(count);
    for (std::size_t i = 0; i < count; ++i)
        numbers[i] = values[i].numberOr(0);
    std::vector<QPolygonF> polylines;
    QPolygonF current;
    auto finish = [&] {
        if (!current.isEmpty())
            polylines.push_back(std::move(current));
        current = QPolygonF();
    };
    for (const QLineF &s : curveSegments({times.first(count), numbers, plot})) {
        // A segment cut at its start, or after one that was left out, begins a new polyline.
        if (current.isEmpty() || current.back().x() != s.x1() || current.back().y() != s.y1()) {
            finish();
            current.append(s.p1());
        }
        current.append(s.p2());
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
    ColumnRuns runs(out);
    for (const QLine &l : segments)
        runs.add(l);
    runs.finish();
    return out;
}

ScreenGraph layoutScreenGraph(const ScreenGraphInput &in)
{
    ScreenGraph g;
    const std::size_t count = std::min(in.times.size(), in.values.size());
    if (count == 0)
        return g;

    // The values as numbers, once. Data range (kept from the zoom while zoomed), rms limits
    // and statistics.
    const ReadingNumbers values = readingNumbers(in.values.first(count));
    g.dataRange = clampRmsRange(in.zoomed ? ValueRange{in.zoomMin, in.zoomMax} : values.range, in.unitCode,
                                in.multiplier);
    g.statistics = statisticsOf(values.range, values.sum, count, in.unitCode, in.multiplier);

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
    const double plotColumns = p.width * in.pixels.width() / W;
    const bool byColumn =
        in.pixels.width() > 0 && in.pixels.height() > 0 && W > 0 && H > 0 && double(count) > plotColumns;
    const CurveInput curve{in.times.first(count), values.numbers, p};
    ops.push_back(
        PrintOp::linesOf(byColumn ? curveByPixelColumn(curve, in.pixels, W, H) : curveSegments(curve), 1, kGraphCurve));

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
