// The zoom arithmetic: the reading under a time (the edges, limits and a zero span), inside
// the plot, the band of a drag either way, and the selection a drag makes.
#include "core/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace app;

namespace {

TEST(Zoom, ReadingsInABand)
{
    // Eleven readings at the times 100, 101, ..., 110 unless a case says otherwise.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using B = std::optional<std::pair<int, int>>;
    struct Case {
        const char *what;
        double t1, t2;
        B readings;  // first and last
        double first = 100, last = 110;
        int count = 11;
    } cases[] = {
        {"half way between readings", 103.5, 106.5, B({5, 7})},
        {"drawn the other way", 106.5, 103.5, B({5, 7})},
        {"ends right on readings are inside", 104, 106, B({5, 7})},
        {"ends a hair off readings count as on them", 104 + 1e-9, 106 - 1e-9, B({5, 7})},
        {"just inside two readings", 104.01, 104.99, B({6, 5})},
        {"around one reading", 103.9, 104.1, B({5, 5})},
        {"no width, between readings", 104.5, 104.5, B({6, 5})},
        {"the whole span", 100, 110, B({1, 11})},
        {"beyond both ends", 50, 200, B({1, 11})},
        {"far outside", -1e300, 1e300, B({1, 11})},
        {"left of the first reading", 90, 95, B({1, 0})},
        {"right of the last reading", 111, 120, B({12, 11})},
        {"many readings", 45000.25, 45000.5, B({4097, 8193}), 45000, 45001, 16385},
        {"falling times", 106.5, 103.5, B({5, 7}), 110, 100},
        {"one reading: no span", 100, 100, std::nullopt, 100, 100, 1},
        {"equal times: no span", 100, 101, std::nullopt, 100, 100, 40},
        {"no readings", 100, 110, std::nullopt, 100, 110, 0},
        {"not a number", nan, 105, std::nullopt},
        {"infinite span", 1, 2, std::nullopt, 0, std::numeric_limits<double>::infinity()},
    };
    for (const Case &c : cases) {
        const std::optional<BandReadings> band = readingsInBand(c.t1, c.t2, c.first, c.last, c.count);
        ASSERT_EQ(band.has_value(), c.readings.has_value()) << c.what;
        if (band) {
            EXPECT_EQ(std::pair(band->first, band->last), *c.readings) << c.what;
        }
    }
    EXPECT_EQ(readingsInBand(103.5, 106.5, 100, 110, 11)->count(), 3);
    EXPECT_EQ(readingsInBand(104.5, 104.5, 100, 110, 11)->count(), 0);
}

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
