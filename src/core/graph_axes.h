#pragma once
// Arithmetic of the graph: the value axis (round step, ends, label formats), the time grid,
// the statistics of the displayed readings, the mapping between readings and the plot
// rectangle, and the clipping of the curve to the plot's vertical band. Pure, no widgets.
#include "platform/dynamic.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace app {

// Input-type and units codes whose readings are rms values that cannot be negative and
// whose axis is limited to the range of the current probe.
bool isRmsUnitCode(double code);

struct ValueRange {
    double min = 0;
    double max = 0;
};

// Minimum and maximum of the readings (an empty value counts as 0). Nothing for no readings.
std::optional<ValueRange> valueRange(std::span<const platform::Dynamic> values);

// Limits the data range of an rms recording: the top to 1000 / multiplier - 0.00001, the
// bottom to 0. Other unit codes, and a multiplier of 0 for the top, leave it.
ValueRange clampRmsRange(ValueRange r, double unitCode, double multiplier);

struct Statistics {
    double min = 0;
    double max = 0;
    double average = 0;
};

// Minimum, maximum and average of the readings, an empty value counting as 0. An rms
// recording's maximum is limited to 1000 / multiplier. No readings give all 0.
Statistics computeStatistics(std::span<const platform::Dynamic> values, double unitCode = 0,
                             double multiplier = 1);

// The readings as numbers (an empty value counts as 0) with their range and their sum in
// reading order, from one pass: what valueRange and computeStatistics find.
struct ReadingNumbers {
    std::vector<double> numbers;
    ValueRange range;
    double sum = 0;
};
ReadingNumbers readingNumbers(std::span<const platform::Dynamic> values);

// The statistics of `count` readings (at least one) of this range and sum, as
// computeStatistics gives them.
Statistics statisticsOf(ValueRange range, double sum, std::size_t count, double unitCode, double multiplier);

struct ValueAxis {
    double step = 1;      // axisStep
    double low = 0;       // axisLow: bottom of the plot, a whole multiple of the step
    double high = 1;      // axisHigh: top of the plot
    int stepCount = 1;    // axisStepCount, at least 1
    QString axisFormat;   // pattern of the axis labels
    QString valueFormat;  // pattern of values elsewhere (cursor read-out, printing)
};

// The value axis for data from `axisMin` to `axisMax`. Not zoomed, the axis spans at least 10.
ValueAxis computeValueAxis(double axisMin, double axisMax, bool zoomed);

// The label patterns for an axis span (high - low).
void axisFormatsForSpan(double span, QString *axisFormat, QString *valueFormat);

enum class GridLabel { Time, Minute, Hour, Day };

struct TimeGridStep {
    double seconds = 10;   // gridSeconds
    int subdivisions = 1;  // gridSubdivisions: grid lines per labelled step, 1 or 2
    GridLabel label = GridLabel::Time;
};

// The labelled grid step for a displayed time span in seconds.
TimeGridStep chooseTimeGridStep(double spanSeconds);

struct TimeGrid {
    TimeGridStep step;
    double days = 0;   // gridDays
    double start = 0;  // gridStart: first time rounded down to a whole step
    double end = 0;    // gridEnd: first whole step at or after the last time
    int steps = 1;     // labelled steps from start to end, at least 1
    int lines() const { return steps * step.subdivisions; }
};

// Upper bound on the labelled steps a grid is given, whatever the times say: what the longest
// step of the table takes for the longest time a logger's clock counts (2731 days).
inline constexpr int kMaxGridSteps = 50;

// The labelled steps of `days` from `start` up to the first step at or after `last`: at
// least one step (also when no step is needed or the step does not move the time), at most
// kMaxGridSteps.
struct GridSpan {
    double end = 0;
    int steps = 1;
};
GridSpan gridSpanFrom(double start, double days, double last);

// The time grid for readings from `first` to `last` (date serials). The grid always ends:
// at least one step (also when first and last coincide on a whole step), at most
// kMaxGridSteps; times that are not finite numbers give one step from 0. A span that the
// table's step would cover in more than kMaxGridSteps - 1 steps (only a damaged header or
// file gives one) takes the smallest whole multiple of that step that covers it in so many,
// so the grid reaches the last time and its lines stay apart.
TimeGrid computeTimeGrid(double first, double last);

// The pattern of the time labels; day labels are "mm/dd" in US order, else "dd/mm".
QString gridLabelFormat(GridLabel label, const QString &timeFormat, const QString &minuteFormat,
                        const QString &hourFormat, const QString &dateOrderTag);

// The plot rectangle with its value and time scales, in the picture's scale units.
struct PlotGeometry {
    double left = 0, width = 1, top = 0, height = 1;
    double axisLow = 0, axisHigh = 1;
    double gridStart = 0, gridEnd = 1;

    double bottom() const { return top + height; }
    // Screen position of a time and of a value (y grows downwards). A zero span maps to the
    // left edge or the bottom.
    double xOf(double t) const
    {
        const double span = gridEnd - gridStart;
        if (span == 0)
            return left;
        return left + (t - gridStart) / span * width;
    }
    double yOf(double v) const
    {
        const double span = axisHigh - axisLow;
        if (span == 0)
            return bottom();
        return bottom() - (v - axisLow) / span * height;
    }
    // Time and value under a screen position.
    double timeAt(double x) const;
    double valueAt(double y) const;
};

struct Segment {
    double x1, y1, x2, y2;
};

// Clips a segment to the band top <= y <= bottom: nothing when both ends lie beyond the
// same edge; an end beyond an edge is moved along the uncut segment to that edge.
std::optional<Segment> clipToBand(Segment s, double top, double bottom);

} // namespace app
