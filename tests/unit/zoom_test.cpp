// The zoom arithmetic: the readings drawn inside a band (uneven times, the edges, limits and a
// zero span), inside the plot, the band of a drag either way, and the selection a drag makes.
#include "core/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include <algorithm>

using namespace app;

namespace {

// Times that map onto whole pixel columns: a plot from column 0 to 1000 over the times 0 to
// 1000, one device pixel a scale unit, so a reading at time t is drawn on column round(t).
DrawnColumns columnPerTimeUnit()
{
    DrawnColumns c;
    c.plot.left = 0;
    c.plot.width = 1000;
    c.plot.gridStart = 0;
    c.plot.gridEnd = 1000;
    c.pixelsPerUnit = 1;
    return c;
}

// A negative count gives an empty vector. The std::max keeps a negative count from becoming a huge
// size_t.
std::vector<double> timesFrom(double first, double step, int count)
{
    std::vector<double> t(std::size_t(std::max(count, 0)));
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = first + double(i) * step;
    return t;
}

// Readings are numbered from 1, and the pair is the first and last reading inside the band. An
// empty band is reported as last = first − 1 at the place where it falls: {6, 5} lies between
// readings 5 and 6. With the even times, reading i is at 100 + 10(i − 1), so the band 135–165
// holds 140, 150 and 160, which are readings 5 to 7.
TEST(Zoom, ReadingsInABand)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> even = timesFrom(100, 10, 11);  // 100, 110, ..., 200
    // Two recordings joined: five readings, a gap, five more.
    const std::vector<double> gap = {0, 10, 20, 30, 40, 300, 310, 320, 330, 340};
    using B = std::optional<std::pair<int, int>>;
    struct Case {
        const char *what;
        double t1, t2;
        B readings;  // first and last
        std::vector<double> times;
    } cases[] = {
        {"half way between readings", 135, 165, B({5, 7}), even},
        {"drawn the other way", 165, 135, B({5, 7}), even},
        {"ends right on readings are inside", 140, 160, B({5, 7}), even},
        {"a reading one column outside an end is inside", 141, 159, B({5, 7}), even},
        {"two columns outside is not", 142, 158, B({6, 6}), even},
        {"ends rounded to their columns first", 141.4, 158.6, B({5, 7}), even},
        {"just off the rounding", 141.6, 158.4, B({6, 6}), even},
        {"between two readings", 143, 147, B({6, 5}), even},
        {"the whole span", 100, 200, B({1, 11}), even},
        {"far outside", -1e300, 1e300, B({1, 11}), even},
        {"left of the first reading", 50, 98, B({1, 0}), even},
        {"a column left of the first reading", 50, 99, B({1, 1}), even},
        {"right of the last reading", 202, 300, B({12, 11}), even},
        {"a gap: the band ends before it", 5, 200, B({2, 5}), gap},
        {"a gap: the band lies after it", 295, 335, B({6, 9}), gap},
        {"a gap: the band lies in it", 60, 280, B({6, 5}), gap},
        {"equal times are all taken", 105, 115, B({2, 4}), {100, 110, 110, 110, 120, 130}},
        {"denser than the columns", 100.2, 200.4, B({395, 806}), timesFrom(0, 0.25, 16385)},
        {"one reading: no span", 100, 100, std::nullopt, {100}},
        {"equal first and last times: no span", 100, 101, std::nullopt, {100, 100, 100}},
        {"no readings", 100, 110, std::nullopt, {}},
        {"an end not a number", nan, 150, std::nullopt, even},
        {"a first time not a number", 100, 150, std::nullopt, {nan, 110, 120}},
        {"an infinite last time", 100, 150, std::nullopt, {100, 110, inf}},
    };
    for (const Case &c : cases) {
        const std::optional<BandReadings> band = readingsInBand(c.t1, c.t2, c.times, columnPerTimeUnit());
        // No answer is expected when the times cannot span the plot: fewer than two readings,
        // equal first and last times, or a non-finite end or end time.
        ASSERT_EQ(band.has_value(), c.readings.has_value()) << c.what;
        if (band) {
            EXPECT_EQ(std::pair(band->first, band->last), *c.readings) << c.what;
        }
    }
    // count() is last − first + 1: 3 for readings 5 to 7, and 0 for the empty band {6, 5}.
    EXPECT_EQ(readingsInBand(135, 165, even, columnPerTimeUnit())->count(), 3);
    EXPECT_EQ(readingsInBand(143, 147, even, columnPerTimeUnit())->count(), 0);
}

// Whatever the times and the plot, the answer is readings of the window or none, computed
// without undefined behaviour (this suite also runs under UBSan).
TEST(Zoom, ReadingsInABandForAnyInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        const char *what;
        std::vector<double> times;
        double gridStart, gridEnd, pixelsPerUnit;
        double t1, t2;
    } cases[] = {
        {"falling times", {200, 190, 180, 170, 160}, 0, 1000, 1, 165, 185},
        {"a time not a number among them", {100, 110, nan, 130, 140}, 0, 1000, 1, 105, 135},
        {"a subnormal span", {0, tiny}, 0, tiny, 1, 0, tiny},
        {"a span that underflows on the plot", {0, tiny}, 0, huge, 1, 0, tiny},
        {"an infinite grid", {0, 1, 2}, -inf, inf, 1, 0, 2},
        {"an infinite grid end", {0, 1, 2}, 0, inf, 1, 0, 2},
        {"no grid span", {0, 1, 2}, 5, 5, 1, 0, 2},
        {"huge times", {-huge, huge}, -huge, huge, 1e300, -huge, huge},
        {"no pixels", {0, 1, 2}, 0, 2, 0, 0, 2},
        {"infinite pixels", {0, 1, 2}, 0, 2, inf, 0, 2},
    };
    // Only the bounds are checked here. Where an answer comes back, it must lie within readings 1
    // to size. Refusing with no answer is also accepted.
    for (const Case &c : cases) {
        DrawnColumns columns = columnPerTimeUnit();
        columns.plot.gridStart = c.gridStart;
        columns.plot.gridEnd = c.gridEnd;
        columns.pixelsPerUnit = c.pixelsPerUnit;
        const std::optional<BandReadings> band = readingsInBand(c.t1, c.t2, c.times, columns);
        if (!band)
            continue;
        EXPECT_GE(band->first, 1) << c.what;
        EXPECT_LE(band->last, int(c.times.size())) << c.what;
        EXPECT_LE(band->count(), int(c.times.size())) << c.what;
    }
    // The plot's grid is narrowed to the subnormal span, so the two readings at 0 and the smallest
    // subnormal must both still be found.
    EXPECT_EQ(readingsInBand(0, tiny, std::vector<double>{0, tiny}, [&] {
                  DrawnColumns c = columnPerTimeUnit();
                  c.plot.gridEnd = tiny;
                  return c;
              }())->count(), 2) << "a subnormal span still finds its readings";
}

// The edges themselves are outside: x must lie strictly between left (100) and left + width (400),
// and y strictly between top (50) and top + height (250).
TEST(Zoom, InsideThePlotIsStrict)
{
    PlotGeometry g;
    g.left = 100;
    g.width = 300;
    g.top = 50;
    g.height = 200;
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{250, 150, true}, {100, 150, false}, {400, 150, false}, {250, 50, false},
                 {250, 250, false}, {100.5, 50.5, true}, {399.9, 249.9, true}, {0, 0, false},
                 {-250, -150, false}};
    for (const Case &c : cases)
        EXPECT_EQ(insidePlot(g, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(insidePlot(PlotGeometry{0, 0, 0, 0}, 0, 0)) << "a graph never drawn";
}

// The drag starts at (100, 50). The rectangle's corner is the smaller of each coordinate, and its
// size is the distance: a drag to (40, 200) gives left 40, width 60, top 50 and height 150.
TEST(Zoom, BandFollowsTheDragInEveryDirection)
{
    struct Case {
        double x, y;
        BandRectangle band;
    } cases[] = {
        {300, 200, {100, 50, 200, 150}},  // down and right
        {40, 200, {40, 50, 60, 150}},     // down and left
        {300, 10, {100, 10, 200, 40}},    // up and right
        {40, 10, {40, 10, 60, 40}},       // up and left
        {100, 50, {100, 50, 0, 0}},       // not moved
    };
    for (const Case &c : cases) {
        const BandRectangle b = bandRectangle(100, 50, c.x, c.y);
        EXPECT_DOUBLE_EQ(b.left, c.band.left);
        EXPECT_DOUBLE_EQ(b.top, c.band.top);
        EXPECT_DOUBLE_EQ(b.width, c.band.width);
        EXPECT_DOUBLE_EQ(b.height, c.band.height);
    }
}

TEST(Zoom, SelectionOfADrag)
{
    struct Case {
        const char *what;
        int start, end;
        double v1, v2;
        ZoomSelection expected;
    } cases[] = {
        {"left to right, top to bottom", 10, 12, 30, 20, {10, 12, 30, 20, true}},
        {"right to left, bottom to top", 12, 10, 20, 30, {10, 12, 30, 20, true}},
        {"two readings do not replace the window", 10, 11, 30, 20, {10, 11, 30, 20, false}},
        {"same reading", 10, 10, 30, 20, {10, 10, 30, 20, false}},
        {"values 0.005 apart widen to 0.008", 1, 100, 1.005, 1.0, {1, 100, 1.0065, 0.9985, true}},
        {"values 0.007 apart widen too", 1, 100, 0.0, 0.007, {1, 100, 0.0075, -0.0005, true}},
        {"values 0.0071 apart stay", 1, 100, 2.0, 2.0071, {1, 100, 2.0071, 2.0, true}},
        {"whole record", 1, 16384, -5, 5, {1, 16384, 5, -5, true}},
    };
    for (const Case &c : cases) {
        const ZoomSelection s = zoomSelection(c.start, c.end, c.v1, c.v2);
        EXPECT_EQ(s.start, c.expected.start) << c.what;
        EXPECT_EQ(s.end, c.expected.end) << c.what;
        EXPECT_NEAR(s.axisMax, c.expected.axisMax, 1e-12) << c.what;
        EXPECT_NEAR(s.axisMin, c.expected.axisMin, 1e-12) << c.what;
        EXPECT_EQ(s.replacesWindow, c.expected.replacesWindow) << c.what;
    }
}

// The float is turned back into the double of its shortest decimal form. 0.1 comes back as exactly
// 0.1, not as the float's 0.100000001…, and 1.23456789 keeps seven significant digits as 1.234568.
TEST(Zoom, ZoomedReadingsInSinglePrecision)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value, single;
    } cases[] = {
        {21.3, 21.3},          {23.6, 23.6},       {0.1, 0.1},          {-3.256, -3.256},
        {1.2345, 1.2345},      {21.0, 21.0},       {0.0, 0.0},          {1.23456789, 1.234568},
        {123456789, 123456800}, {1e-7, 1e-7},      {inf, inf},
    };
    for (const Case &c : cases)
        EXPECT_EQ(singlePrecisionValue(float(c.value)), c.single) << c.value;
}

} // namespace
