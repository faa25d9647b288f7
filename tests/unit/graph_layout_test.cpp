// The screen graph as drawing operations: what the window keeps from it (axes, grid, plot
// rectangle, statistics), its fixed colours, the curve drawn by pixel column when it is
// denser than the picture (the same pixels as the full line), the merging of a column's
// vertical runs, and the curve as polylines cut at the plot's edges and reduced by column.
#include "core/graph_layout.h"
#include "platform/canvas.h"
#include "support/pixel_compare.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace app;
using platform::Dynamic;
using platform::PrintOp;
using Kind = platform::PrintOp::Kind;

namespace {

struct Readings {
    std::vector<double> times;
    std::vector<Dynamic> values;
};

// n readings `minutes` apart from a value function.
template <class F>
Readings readings(int n, double minutes, F value)
{
    Readings r;
    for (int i = 1; i <= n; ++i) {
        r.times.push_back(45000.25 + i * minutes / 1440.0);
        r.values.emplace_back(value(i));
    }
    return r;
}

// A picture of 1140 x 558 pixels in twips, as the laid-out window has.
ScreenGraphInput inputFor(const Readings &r, QSize pixels = QSize(1140, 558))
{
    ScreenGraphInput in;
    in.scaleWidth = 1140 * 15;
    in.scaleHeight = 558 * 15;
    in.pixels = pixels;
    in.times = r.times;
    in.values = r.values;
    in.timeFormat = "hh:mm:ss";
    in.minuteFormat = "h:mm";
    in.hourFormat = "   hh";
    in.dateOrderTag = "Eur";
    in.shortDateTimeFormat = "d/m/yy hh:mm:ss";
    in.units = "degC";
    in.title = "Cold store";
    in.startLabel = "Start: ";
    in.loggerNumber = 1234;
    return in;
}

const PrintOp &curveOf(const ScreenGraph &g)
{
    for (const PrintOp &op : g.ops)
        if (op.kind == Kind::Lines)
            return op;
    throw std::runtime_error("no curve");
}

QImage drawn(const ScreenGraph &g, const ScreenGraphInput &in)
{
    platform::ImageCanvas canvas(in.pixels, kGraphPaper);
    canvas.setScale(0, 0, in.scaleWidth, in.scaleHeight);
    platform::drawOps(canvas, g.ops);
    return canvas.image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ScreenGraphLayout, KeepsTheAxesGridAndPlotRectangleForTheWindow)
{
    // A flat recording: range 10 around it, step 1, axis 15 to 26.
    const Readings r = readings(20, 1, [](int) { return 20.0; });
    const ScreenGraph g = layoutScreenGraph(inputFor(r));
    EXPECT_EQ(g.axis.step, 1);
    EXPECT_EQ(g.axis.low, 15);
    EXPECT_EQ(g.axis.high, 26);
    EXPECT_EQ(g.axis.stepCount, 11);
    EXPECT_EQ(g.statistics.max, 20);
    EXPECT_EQ(g.grid.step.seconds, 300);  // 19 minutes
    EXPECT_EQ(g.gridLabelFormat, "h:mm");
    EXPECT_DOUBLE_EQ(g.plot.left, 0.15 * 1140 * 15);
    EXPECT_DOUBLE_EQ(g.plot.height, 0.7 * 558 * 15);
    EXPECT_DOUBLE_EQ(g.bottomMargin, 558 * 15 - g.plot.top - g.plot.height);

    // Zoomed, the axis spans the zoom's range and the rms limit still holds.
    ScreenGraphInput in = inputFor(r);
    in.zoomed = true;
    in.zoomMin = -4;
    in.zoomMax = 1.5;
    in.unitCode = 7;
    in.multiplier = 2;
    const ScreenGraph zoomed = layoutScreenGraph(in);
    EXPECT_EQ(zoomed.dataRange.min, 0);
    EXPECT_EQ(zoomed.dataRange.max, 1.5);
    EXPECT_NEAR(zoomed.axis.step, 0.2, 1e-12);
    EXPECT_EQ(zoomed.axis.stepCount, 8);
}

TEST(ScreenGraphLayout, DrawsInFixedColoursWithTitleAndHeader)
{
    const Readings r = readings(50, 1, [](int i) { return std::sin(i / 5.0); });
    const ScreenGraph g = layoutScreenGraph(inputFor(r));
    QStringList texts;
    for (const PrintOp &op : g.ops) {
        if (op.kind == Kind::Lines) {
            EXPECT_EQ(op.colour, kGraphCurve);
            EXPECT_EQ(op.segments.size(), 49u);  // not denser than the picture: every segment
        } else {
            EXPECT_EQ(op.colour, kGraphInk);
        }
        if (op.kind == Kind::Text)
            texts << op.text;
    }
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[texts.size() - 2], "Cold store");
    EXPECT_TRUE(texts.last().startsWith("Start: "));
    EXPECT_TRUE(texts.last().endsWith("Logger No:     1234"));
    EXPECT_TRUE(texts.contains("degC"));
}

TEST(ScreenGraphLayout, DenseCurveByPixelColumnGivesTheFullLinesPicture)
{
    struct Case {
        const char *name;
        int readings;
        double minutes;
        double (*value)(int);
        bool zoomed;
        bool unevenTimes = false;  // crowded at the start, sparse at the end
    };
    const Case cases[] = {
        {"noisy sine", 16384, 1.0 / 6, [](int i) { return 20 + 15 * std::sin(i / 700.0) + ((i * 7919) % 13) / 8.0; },
         false},
        {"steps and spikes", 5000, 1, [](int i) { return i % 500 == 0 ? 90.0 : double((i / 250) % 4); }, false},
        {"cut by a zoom", 8000, 1, [](int i) { return 20 + 10 * std::sin(i / 40.0); }, true},
        {"uneven times", 3000, 1, [](int i) { return std::cos(i / 30.0); }, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Readings r = readings(c.readings, c.minutes, c.value);
        if (c.unevenTimes)
            for (std::size_t i = 0; i < r.times.size(); ++i)
                r.times[i] = 45000 + std::pow(double(i) / 3000, 3);
        ScreenGraphInput in = inputFor(r);
        in.zoomed = c.zoomed;
        in.zoomMin = 18;
        in.zoomMax = 22;
        const ScreenGraph byColumn = layoutScreenGraph(in);
        ScreenGraphInput full = in;
        full.pixels = QSize();  // no pixel grid known: every segment
        const ScreenGraph everySegment = layoutScreenGraph(full);
        EXPECT_LT(curveOf(byColumn).segments.size(), curveOf(everySegment).segments.size());
        EXPECT_LE(curveOf(byColumn).segments.size(), std::size_t(4 * 1140));

        const QImage a = drawn(byColumn, in), b = drawn(everySegment, in);
        EXPECT_EQ(differingPixels(a, b), 0);
    }
}

TEST(ScreenGraphLayout, MergesOverlappingVerticalRunsOfAColumnOnly)
{
    const std::vector<QLine> in = {
        {5, 10, 5, 14}, {5, 14, 5, 8},   // one column, overlapping: 8..14
        {5, 8, 6, 20},                   // to the next column: kept
        {6, 20, 6, 22}, {6, 30, 6, 31},  // the same column, apart: two spans
        {7, 3, 7, 3},                    // a single pixel
    };
    const std::vector<QLine> out = mergeColumnRuns(in);
    // The diagonal comes out when it is met; a column's span when the run ends.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], QLine(5, 8, 6, 20));
    EXPECT_EQ(out[1], QLine(5, 8, 5, 14));
    EXPECT_EQ(out[2], QLine(6, 20, 6, 22));
    EXPECT_EQ(out[3], QLine(6, 30, 6, 31));
    EXPECT_EQ(out[4], QLine(7, 3, 7, 3));
}

namespace {

// Whether p lies on one of the polyline's segments (integer points, exactly).
bool onPolyline(const QPointF &p, const std::vector<QPoint> &polyline)
{
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k) {
        const QPointF a = polyline[k], b = polyline[k + 1];
        const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        if (std::abs(cross) < 1e-9 && p.x() >= std::min(a.x(), b.x()) - 1e-9 && p.x() <= std::max(a.x(), b.x()) + 1e-9 &&
            p.y() >= std::min(a.y(), b.y()) - 1e-9 && p.y() <= std::max(a.y(), b.y()) + 1e-9)
            return true;
    }
    return polyline.size() == 1 && p == QPointF(polyline[0]);
}

// Both polylines cover the same points: every point along one (sampled finely) lies on the other.
void expectSameShape(const std::vector<QPoint> &a, const std::vector<QPoint> &b, const char *name)
{
    for (const auto &[from, to] : {std::pair{&a, &b}, std::pair{&b, &a}})
        for (std::size_t k = 0; k + 1 < from->size(); ++k)
            for (int s = 0; s <= 16; ++s) {
                const QPointF a = (*from)[k], b = (*from)[k + 1];
                const QPointF p = a + (b - a) * (s / 16.0);
                EXPECT_TRUE(onPolyline(p, *to)) << name << ": segment " << k << " at " << s << "/16";
            }
}

} // namespace

TEST(ScreenGraphLayout, ReducesAPolylineByColumnToTheSameShape)
{
    const struct {
        const char *name;
        std::vector<QPoint> in, out;
    } cases[] = {
        {"a column's zigzag keeps its first, lowest, highest and last point",
         {{5, 10}, {5, 3}, {5, 12}, {5, 1}, {5, 20}, {5, 7}, {6, 8}},
         {{5, 10}, {5, 1}, {5, 20}, {5, 7}, {6, 8}}},
        {"the highest before the lowest keeps that order", {{1, 5}, {1, 9}, {1, 0}, {1, 4}, {2, 4}},
         {{1, 5}, {1, 9}, {1, 0}, {1, 4}, {2, 4}}},
        {"a flat run and a straight climb keep their ends", {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 5}, {5, 6}, {6, 7}},
         {{0, 4}, {3, 4}, {6, 7}}},
        {"repeated points go", {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        {"a line that turns back on itself keeps the turn", {{0, 0}, {4, 0}, {2, 0}}, {{0, 0}, {4, 0}, {2, 0}}},
        {"one place stays a point", {{3, 3}, {3, 3}}, {{3, 3}, {3, 3}}},
        {"nothing", {}, {}},
    };
    for (const auto &c : cases) {
        const std::vector<QPoint> out = reducePolylineByColumn(c.in);
        EXPECT_EQ(out, c.out) << c.name;
        expectSameShape(c.in, out, c.name);
    }

    // A dense random walk: far fewer points, the same shape, the same ends.
    std::vector<QPoint> walk;
    unsigned seed = 12345;
    int y = 50;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245 + 12345;
        y += int((seed >> 16) % 7) - 3;
        walk.emplace_back(i / 9, y);
    }
    const std::vector<QPoint> reduced = reducePolylineByColumn(walk);
    EXPECT_LE(reduced.size(), 4 * (walk.back().x() + 1u));
    EXPECT_EQ(reduced.front(), walk.front());
    EXPECT_EQ(reduced.back(), walk.back());
    expectSameShape(walk, reduced, "random walk");
}

TEST(ScreenGraphLayout, CurvePolylinesBreakWhereTheCurveLeavesThePlot)
{
    PlotGeometry plot;
    plot.left = 0;
    plot.width = 100;
    plot.top = 0;
    plot.height = 100;
    plot.axisLow = 0;
    plot.axisHigh = 10;
    plot.gridStart = 0;
    plot.gridEnd = 10;
    const std::vector<double> times{0, 1, 2, 3, 4, 5, 6};
    // Above the top from 2 to 3, back inside at 4; 6 repeats nothing new.
    const std::vector<Dynamic> values{Dynamic(5), Dynamic(6), Dynamic(20), Dynamic(30), Dynamic(4), Dynamic(5),
                                      Dynamic(5)};
    const std::vector<QPolygonF> polylines = curvePolylines(times, values, plot);
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].size(), 3);  // 0, 1, the top edge on the way to 2
    EXPECT_EQ(polylines[1].size(), 4);  // the top edge on the way to 4, 4, 5, 6
    EXPECT_DOUBLE_EQ(polylines[0].last().y(), 0);
    EXPECT_DOUBLE_EQ(polylines[1].first().y(), 0);
    EXPECT_DOUBLE_EQ(polylines[1].last().x(), 60);
    EXPECT_TRUE(curvePolylines(std::span(times).first(1), std::span(values).first(1), plot).empty());
}

TEST(ScreenGraphLayout, TimesFarBeyondTheCalendarAreDrawnInsideThePlot)
{
    // A status header read wrongly as 58 re-scalings: 2^57 counts of 0.87890625 s between
    // readings, so the times run to 2.4e15 days.
    Readings r = readings(1638, 1, [](int i) { return 20 + 5 * std::sin(i / 50.0); });
    const double interval = std::ldexp(1.0, 57) / 98304;
    for (std::size_t i = 0; i < r.times.size(); ++i)
        r.times[i] = 45000 + double(i) * interval;
    const ScreenGraphInput in = inputFor(r);
    const ScreenGraph g = layoutScreenGraph(in);

    EXPECT_LE(g.grid.start, r.times.front());
    EXPECT_GE(g.grid.end, r.times.back());
    // The grid lines stand apart instead of filling the plot.
    const double pixel = in.scaleWidth / in.pixels.width();
    EXPECT_LE(g.grid.lines(), int(g.plot.width / pixel / 8));
    const PrintOp &curve = curveOf(g);
    ASSERT_FALSE(curve.segments.empty());
    for (const QLineF &s : curve.segments)
        for (const double x : {s.x1(), s.x2()}) {
            ASSERT_GE(x, g.plot.left - pixel);
            ASSERT_LE(x, g.plot.left + g.plot.width + pixel);
        }
}
