// Graph arithmetic: value axis, label formats, time grid, statistics, plot mapping and the
// clipping of the curve.
#include "core/graph_axes.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace app;
using platform::Dynamic;

TEST(GraphAxes, ValueAxisEndsAndStep)
{
    // stepCount is (high - low) / step. Flat 20 widens to a span of 10 with ends 15 and 26 at step
    // 1, so 11 steps; 0 to 50 ends on a step and gets one more, 55, for 11 steps of 5.
    struct Row {
        const char *what;
        double min, max;
        bool zoomed;
        double step, low, high;
        int count;
    };
    const Row rows[] = {
        {"flat 20 gets the minimum span 10", 20, 20, false, 1, 15, 26, 11},
        {"0 to 15", 0, 15, false, 2, 0, 16, 8},
        {"0 to 30", 0, 30, false, 5, 0, 35, 7},
        {"0 to 50: a maximum on a step gets one more", 0, 50, false, 5, 0, 55, 11},
        {"0 to 70", 0, 70, false, 10, 0, 80, 8},
        {"zoomed 0 to 1.5", 0, 1.5, true, 0.2, 0, 1.6, 8},
        {"0 to 7: a negative bottom rises to 0", 0, 7, false, 1, 0, 9, 9},
        {"-3 to 4 stays negative", -3, 4, false, 1, -5, 6, 11},
        {"all negative", -50, -10, false, 5, -50, -5, 9},
        {"huge span", 1e6, 5e6, false, 5e5, 1e6, 5.5e6, 9},
        {"zoomed tiny span", 0.001, 0.009, true, 0.001, 0.001, 0.01, 9},
        {"zoomed flat: span 1", 5, 5, true, 0.1, 4.5, 5.6, 11},
    };
    // Tolerances scale with the step, so the 1e6 and 0.001 spans are judged alike.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const ValueAxis a = computeValueAxis(r.min, r.max, r.zoomed);
        EXPECT_NEAR(a.step, r.step, r.step * 1e-9);
        EXPECT_NEAR(a.low, r.low, r.step * 1e-6);
        EXPECT_NEAR(a.high, r.high, r.step * 1e-6);
        EXPECT_EQ(a.stepCount, r.count);
    }
}

TEST(GraphAxes, ValueAxisStepThresholdsAreExactDecimals)
{
    // A range exactly on a threshold (1.2, 2.4 or 6 times its decade) keeps the smaller
    // step; only a range above it takes the next one.
    struct Row {
        double min, max;
        bool zoomed;
        double step;
    };
    // 12 is 1.2 times its decade 10 and keeps step 1 while 12.000001 takes 2; 6000 keeps 500 and
    // 6000.001 takes 1000; 1000 and 999.999 both keep 100.
    const Row rows[] = {
        {0, 12, false, 1},       {0, 12.000001, false, 2}, {0, 6000, false, 500},
        {0, 6000.001, false, 1000}, {0, 24, false, 2},     {0, 2400, false, 200},
        {0, 60, false, 5},       {0, 120, false, 10},      {0, 1200, false, 100},
        {0, 0.012, true, 0.001}, {0, 0.6, true, 0.05},     {0, 0.24, true, 0.02},
        {-6, 6, false, 1},       {0, 1000, false, 100},    {0, 999.999, false, 100},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.min << " to " << r.max);
        EXPECT_DOUBLE_EQ(computeValueAxis(r.min, r.max, r.zoomed).step, r.step);
    }
}

TEST(GraphAxes, ValueAxisNeverDividesByZeroOrTakesLogOfNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double min, max;
        bool zoomed;
    };
    // Equal, reversed, NaN, infinite and 1e300-wide ranges must each still give a finite positive
    // step, 1 to 1000 steps and a non-empty axis format.
    const Row rows[] = {{0, 0, true}, {5, 3, true}, {nan, nan, false}, {-inf, inf, false},
                        {1e20, 1e20, false}, {-1e300, 1e300, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.min << " to " << r.max);
        const ValueAxis a = computeValueAxis(r.min, r.max, r.zoomed);
        EXPECT_TRUE(std::isfinite(a.step));
        EXPECT_GT(a.step, 0);
        EXPECT_GE(a.stepCount, 1);
        EXPECT_LE(a.stepCount, 1000);
        EXPECT_FALSE(a.axisFormat.isEmpty());
    }
}

TEST(GraphAxes, LabelFormatsBySpan)
{
    struct Row {
        double span;
        const char *axis, *value;
    };
    // Decimals are added as the span falls below 10, 1 and 0.1, and the value format has one
    // decimal more than the axis format in every row; at 1001 the value format has six places
    // before the point, at 1000 five.
    const Row rows[] = {
        {1001, "####0;-###0", "#####0.0;-###0.0"}, {1000, "####0;-###0", "####0.0;-###0.0"},
        {100, "####0;-###0", "####0.0;-###0.0"},   {10, "####0;-###0", "####0.0;-###0.0"},
        {9.99, "###0.0;-##0.0", "###0.00;-##0.00"}, {1, "###0.0;-##0.0", "###0.00;-##0.00"},
        {0.99, "##0.00;-#0.00", "##0.000;-#0.000"}, {0.1, "##0.00;-#0.00", "##0.000;-#0.000"},
        {0.099, "#0.000;-0.000", "#0.0000;-0.0000"},
    };
    for (const Row &r : rows) {
        QString axis, value;
        axisFormatsForSpan(r.span, &axis, &value);
        EXPECT_EQ(axis, r.axis) << r.span;
        EXPECT_EQ(value, r.value) << r.span;
    }
    // 0 to 50 gets the value format of spans from 10 to 1000.
    EXPECT_EQ(computeValueAxis(0, 50, false).valueFormat, "####0.0;-###0.0");
}

TEST(GraphAxes, TimeGridStepBySpan)
{
    struct Row {
        double seconds;
        double step;
        int subdivisions;
        GridLabel label;
    };
    // 50 s is the first span with 15 s steps, 301 the first with minute labels, 9001 with hour
    // labels and 216001 with day labels. Past 12096000 s the step stays 4838400 s even for 1e12,
    // and a negative span takes the smallest step of 10 s.
    const Row rows[] = {
        {0, 10, 1, GridLabel::Time},           {49.9, 10, 1, GridLabel::Time},
        {50, 15, 1, GridLabel::Time},          {75, 15, 1, GridLabel::Time},
        {75.5, 30, 1, GridLabel::Time},        {300, 60, 2, GridLabel::Time},
        {301, 120, 2, GridLabel::Minute},      {1500, 300, 1, GridLabel::Minute},
        {9000, 1800, 2, GridLabel::Minute},    {9001, 3600, 2, GridLabel::Hour},
        {216000, 43200, 2, GridLabel::Hour},   {216001, 86400, 2, GridLabel::Day},
        {3024000, 604800, 1, GridLabel::Day},  {12096000, 2419200, 2, GridLabel::Day},
        {12096001, 4838400, 2, GridLabel::Day}, {1e12, 4838400, 2, GridLabel::Day},
        {-5, 10, 1, GridLabel::Time},
    };
    for (const Row &r : rows) {
        const TimeGridStep s = chooseTimeGridStep(r.seconds);
        EXPECT_EQ(s.seconds, r.step) << r.seconds;
        EXPECT_EQ(s.subdivisions, r.subdivisions) << r.seconds;
        EXPECT_EQ(s.label, r.label) << r.seconds;
    }
    // Day labels order month and day by the last argument; minute labels take the pattern passed
    // second.
    EXPECT_EQ(gridLabelFormat(GridLabel::Day, "t", "m", "h", "US"), "mm/dd");
    EXPECT_EQ(gridLabelFormat(GridLabel::Day, "t", "m", "h", "EUR"), "dd/mm");
    EXPECT_EQ(gridLabelFormat(GridLabel::Minute, "t", "m", "h", "US"), "m");
}

TEST(GraphAxes, TimeGridCoversTheReadingsInWholeSteps)
{
    const double day = 45000;
    struct Row {
        const char *what;
        double first, last;
        int steps;
    };
    // Serials are in days, so 100 / 86400 is 100 s: it gets four 30 s steps, 120 s, and the ten
    // days get five 2-day steps.
    const Row rows[] = {
        {"100 s: 30 s steps", day, day + 100.0 / 86400, 4},
        {"54 min from noon: 15 min steps", day + 0.5, day + 0.5 + 0.9 / 24, 4},
        {"ten days: 2-day steps", day, day + 10, 5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const TimeGrid g = computeTimeGrid(r.first, r.last);
        // g.days is one step in days; the grid must begin no later than the first reading and
        // within one step of it, and end the same way after the last.
        EXPECT_LE(g.start, r.first);
        EXPECT_GT(g.start + g.days, r.first);
        EXPECT_GE(g.end, r.last);
        EXPECT_LT(g.end - g.days, r.last);
        EXPECT_EQ(g.steps, r.steps);
        EXPECT_NEAR(g.end - g.start, g.steps * g.days, 1e-9);
    }
}

TEST(GraphAxes, TimeGridAlwaysEnds)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The same time on a whole step: one step, so the time scale has a width.
    const TimeGrid same = computeTimeGrid(45000, 45000);
    EXPECT_EQ(same.steps, 1);
    EXPECT_GT(same.end, same.start);
    struct Row {
        double first, last;
    };
    // Whatever the ends, the grid must keep 1 to kMaxGridSteps steps with a positive step, so a
    // loop drawing it ends.
    const Row rows[] = {{45000, inf}, {nan, 45000}, {-inf, inf}, {1e300, 1e300 + 1e290},
                        {0, 1e9}, {45001, 45000}};
    for (const Row &r : rows) {
        const TimeGrid g = computeTimeGrid(r.first, r.last);
        EXPECT_GE(g.steps, 1);
        EXPECT_LE(g.steps, kMaxGridSteps);
        EXPECT_GT(g.days, 0);
    }
}

TEST(GraphAxes, StatisticsCountEmptyAsZero)
{
    // The empty first value counts as 0: min -1, max 5, average (0 + 2 + 4 - 1 + 5) / 5 = 2; no
    // values give average 0 and no range.
    const std::vector<Dynamic> values = {Dynamic(), Dynamic(2.0), Dynamic(4.0), Dynamic(-1.0),
                                         Dynamic(5.0)};
    const Statistics s = computeStatistics(values);
    EXPECT_EQ(s.min, -1);
    EXPECT_EQ(s.max, 5);
    EXPECT_DOUBLE_EQ(s.average, 2);
    const std::vector<Dynamic> allEmpty(3);
    const Statistics e = computeStatistics(allEmpty);
    EXPECT_EQ(e.min, 0);
    EXPECT_EQ(e.max, 0);
    EXPECT_EQ(e.average, 0);
    const Statistics none = computeStatistics({});
    EXPECT_EQ(none.average, 0);
    EXPECT_FALSE(valueRange({}).has_value());
}

TEST(GraphAxes, StatisticsOfManyReadingsAreThoseOfOnePassInReadingOrder)
{
    // A thousand readings with empties and numeric texts, the extremes far apart: range and
    // sum as one pass in reading order gives them, bit for bit.
    std::vector<Dynamic> values;
    // i = 0 is a multiple of 97, so the first value is empty; index 89 is the text 2.5.
    for (int i = 0; i < 1000; ++i) {
        if (i % 97 == 0)
            values.emplace_back();
        else if (i % 89 == 0)
            values.emplace_back(QString("2.5"));
        else
            values.emplace_back(std::sin(i * 0.37) * 100 + i / 7.0);
    }
    values[3] = -1000.125;
    values[998] = 1e6 / 3;
    // The reference counts empty as 0 and sums in index order; EXPECT_EQ compares doubles exactly,
    // so any other summing order could fail.
    double min = values[0].numberOr(0), max = min, sum = 0;
    for (const Dynamic &d : values) {
        const double v = d.numberOr(0);
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
    }
    const Statistics s = computeStatistics(values);
    EXPECT_EQ(s.min, min);
    EXPECT_EQ(s.max, max);
    EXPECT_EQ(s.average, sum / 1000);
    EXPECT_EQ(valueRange(values)->min, min);
    EXPECT_EQ(valueRange(values)->max, max);
    // readingNumbers gives each reading's number with the range and sum of the same pass, and
    // statisticsOf must rebuild the same average from them.
    const ReadingNumbers n = readingNumbers(values);
    ASSERT_EQ(n.numbers.size(), values.size());
    EXPECT_EQ(n.numbers[0], 0);
    EXPECT_EQ(n.numbers[89], 2.5);
    EXPECT_EQ(n.range.min, min);
    EXPECT_EQ(n.range.max, max);
    EXPECT_EQ(n.sum, sum);
    const Statistics again = statisticsOf(n.range, n.sum, values.size(), 0, 1);
    EXPECT_EQ(again.average, s.average);
}

TEST(GraphAxes, RmsRecordingsAreLimitedToTheProbeRange)
{
    const std::vector<Dynamic> values = {Dynamic(-3.0), Dynamic(600.0), Dynamic(100.0)};
    // "A rms" from a file (code 7), multiplier 2: the axis top 499.99999, the maximum 500.
    const ValueRange r = clampRmsRange(*valueRange(values), 7, 2);
    EXPECT_DOUBLE_EQ(r.max, 499.99999);
    EXPECT_EQ(r.min, 0);
    const Statistics s = computeStatistics(values, 7, 2);
    EXPECT_EQ(s.max, 500);
    EXPECT_EQ(s.min, -3);  // the statistics keep the true minimum
    // Other codes, and a multiplier of 0, leave the range alone.
    EXPECT_EQ(clampRmsRange(*valueRange(values), 17, 2).max, 600);
    EXPECT_EQ(clampRmsRange(*valueRange(values), 10, 0).max, 600);
    EXPECT_EQ(computeStatistics(values, 11, 0).max, 600);
}

TEST(GraphAxes, PlotMapping)
{
    PlotGeometry g;
    g.left = 100;
    g.width = 800;
    g.top = 50;
    g.height = 400;
    g.axisLow = -10;
    g.axisHigh = 30;
    g.gridStart = 45000;
    g.gridEnd = 45001;
    // Half the day maps to 100 + 800 * 0.5 = 500. y is flipped: axisLow sits at top + height =
    // 450, axisHigh at 50, and timeAt and valueAt invert both.
    EXPECT_DOUBLE_EQ(g.xOf(45000.5), 500);
    EXPECT_DOUBLE_EQ(g.yOf(-10), 450);
    EXPECT_DOUBLE_EQ(g.yOf(30), 50);
    EXPECT_DOUBLE_EQ(g.timeAt(500), 45000.5);
    EXPECT_DOUBLE_EQ(g.valueAt(g.yOf(12.5)), 12.5);
    PlotGeometry flat = g;
    flat.axisHigh = flat.axisLow;
    flat.gridEnd = flat.gridStart;
    // Zero-width ranges map every value to the bottom and every time to the left edge instead of
    // dividing by zero.
    EXPECT_EQ(flat.yOf(3), flat.bottom());
    EXPECT_EQ(flat.xOf(45002), flat.left);
}

TEST(GraphAxes, CurveClippedToThePlotBand)
{
    const double top = 100, bottom = 200;
    struct Row {
        const char *what;
        Segment in;
        bool drawn;
        Segment out;
    };
    // y grows downward, so above means below 100. From (0, 50) to (10, 150) the line meets 100
    // halfway, at x 5; from (0, 0) to (30, 300) it meets 100 at x 10 and 200 at x 20. Ends on the
    // edges are kept.
    const Row rows[] = {
        {"inside", {0, 120, 10, 180}, true, {0, 120, 10, 180}},
        {"both above", {0, 50, 10, 90}, false, {}},
        {"both below", {0, 250, 10, 201}, false, {}},
        {"from above into the plot starts on the top edge", {0, 50, 10, 150}, true, {5, 100, 10, 150}},
        {"from inside to below", {0, 150, 10, 250}, true, {0, 150, 5, 200}},
        {"above to below: both ends cut on the uncut segment", {0, 0, 30, 300}, true, {10, 100, 20, 200}},
        {"below to above", {0, 300, 30, 0}, true, {10, 200, 20, 100}},
        {"on the edges", {0, 100, 10, 200}, true, {0, 100, 10, 200}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const std::optional<Segment> s = clipToBand(r.in, top, bottom);
        ASSERT_EQ(s.has_value(), r.drawn);
        if (!s)
            continue;
        EXPECT_DOUBLE_EQ(s->x1, r.out.x1);
        EXPECT_DOUBLE_EQ(s->y1, r.out.y1);
        EXPECT_DOUBLE_EQ(s->x2, r.out.x2);
        EXPECT_DOUBLE_EQ(s->y2, r.out.y2);
    }
}
