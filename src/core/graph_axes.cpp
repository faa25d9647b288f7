#include "core/graph_axes.h"

#include "core/input_types.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

using platform::Dynamic;

namespace {

struct GridRow {
    double upper;  // spans up to and including this many seconds take the row
    double seconds;
    int subdivisions;
    GridLabel label;
};

// Spans below 50 s take the first row; every further row covers spans above the previous
// row's upper bound up to its own; spans above the last bound take the last step.
constexpr GridRow kGridRows[] = {
    {50, 10, 1, GridLabel::Time},          {75, 15, 1, GridLabel::Time},
    {150, 30, 1, GridLabel::Time},         {300, 60, 2, GridLabel::Time},
    {600, 120, 2, GridLabel::Minute},      {1500, 300, 1, GridLabel::Minute},
    {3000, 600, 2, GridLabel::Minute},     {4500, 900, 1, GridLabel::Minute},
    {9000, 1800, 2, GridLabel::Minute},    {18000, 3600, 2, GridLabel::Hour},
    {36000, 7200, 2, GridLabel::Hour},     {72000, 14400, 2, GridLabel::Hour},
    {108000, 21600, 2, GridLabel::Hour},   {144000, 28800, 2, GridLabel::Hour},
    {216000, 43200, 2, GridLabel::Hour},   {432000, 86400, 2, GridLabel::Day},
    {864000, 172800, 2, GridLabel::Day},   {1728000, 345600, 2, GridLabel::Day},
    {3024000, 604800, 1, GridLabel::Day},  {6048000, 1209600, 2, GridLabel::Day},
    {12096000, 2419200, 2, GridLabel::Day},
};
constexpr TimeGridStep kLongestStep{4838400, 2, GridLabel::Day};

// digits x 10^exponent as the double nearest to that decimal number.
double decimal(int digits, int exponent)
{
    return std::strtod(QStringLiteral("%1e%2").arg(digits).arg(exponent).toLatin1().constData(), nullptr);
}

// The exponent of the decade a positive finite number lies in: 10^e <= x < 10^(e+1), with
// the powers of ten taken as decimal numbers.
int decimalExponent(double x)
{
    int e = int(std::floor(std::log10(x)));
    if (x < decimal(1, e))
        --e;
    else if (x >= decimal(1, e + 1))
        ++e;
    return e;
}

// A range and a sum taking numbers in reading order.
struct RunningRange {
    double min = 0, max = 0, sum = 0;

    explicit RunningRange(double first) : min(first), max(first) {}
    void add(std::span<const double> numbers)
    {
        double lo = min, hi = max, total = sum;  // in registers while the loop runs
        for (const double v : numbers) {
            if (v > hi)
                hi = v;
            if (v < lo)
                lo = v;
            total += v;
        }
        min = lo;
        max = hi;
        sum = total;
    }
};

// Range and sum of readings (at least one) as numbers, an empty value counting as 0. A
// block of them is taken as numbers first, so that no call interrupts the loop of add().
RunningRange rangeOf(std::span<const Dynamic> values)
{
    RunningRange r(values[0].numberOr(0));
    constexpr std::size_t kBlock = 256;
    double block[kBlock];
    for (std::size_t start = 0; start < values.size(); start += kBlock) {
        const std::size_t n = std::min(kBlock, values.size() - start);
        for (std::size_t i = 0; i < n; ++i)
            block[i] = values[start + i].numberOr(0);
        r.add({block, n});
    }
    return r;
}

} // namespace

bool isRmsUnitCode(double code) { return inputTypeRow(code).rmsClamp; }

std::optional<ValueRange> valueRange(std::span<const Dynamic> values)
{
    if (values.empty())
        return std::nullopt;
    const RunningRange r = rangeOf(values);
    return ValueRange{r.min, r.max};
}

ValueRange clampRmsRange(ValueRange r, double unitCode, double multiplier)
{
    if (!isRmsUnitCode(unitCode))
        return r;
    if (multiplier != 0) {
        const double top = 1000 / multiplier - 0.00001;
        if (r.max > top)
            r.max = top;
    }
    if (r.min < 0)
        r.min = 0;
    return r;
}

Statistics statisticsOf(ValueRange range, double sum, std::size_t count, double unitCode, double multiplier)
{
    Statistics s;
    s.min = range.min;
    s.max = range.max;
    s.average = sum / double(count);
    if (isRmsUnitCode(unitCode) && multiplier != 0 && s.max > 1000 / multiplier)
        s.max = 1000 / multiplier;
    return s;
}

Statistics computeStatistics(std::span<const Dynamic> values, double unitCode, double multiplier)
{
    if (values.empty())
        return {};
    const RunningRange r = rangeOf(values);
    return statisticsOf({r.min, r.max}, r.sum, values.size(), unitCode, multiplier);
}

ReadingNumbers readingNumbers(std::span<const Dynamic> values)
{
    ReadingNumbers r;
    if (values.empty())
        return r;
    // First the numbers, then range and sum from them in a loop without calls.
    r.numbers.reserve(values.size());
    for (const Dynamic &d : values)
        r.numbers.push_back(d.numberOr(0));
    RunningRange range(r.numbers[0]);
    range.add(r.numbers);
    r.range = {range.min, range.max};
    r.sum = range.sum;
    return r;
}

void axisFormatsForSpan(double x, QString *axisFormat, QString *valueFormat)
{
    const char *axis = "#0.000;-0.000";
    const char *value = "#0.0000;-0.0000";
    if (x > 1000) {
        axis = "####0;-###0";
        value = "#####0.0;-###0.0";
    } else if (x >= 10) {
        axis = "####0;-###0";
        value = "####0.0;-###0.0";
    } else if (x >= 1) {
        axis = "###0.0;-##0.0";
        value = "###0.00;-##0.00";
    } else if (x >= 0.1) {
        axis = "##0.00;-#0.00";
        value = "##0.000;-#0.000";
    }
    *axisFormat = QString::fromLatin1(axis);
    *valueFormat = QString::fromLatin1(value);
}

ValueAxis computeValueAxis(double axisMin, double axisMax, bool zoomed)
{
    ValueAxis a;
    // Not zoomed, the axis spans at least 10; zoomed, it spans what the zoom chose.
    double range = axisMax - axisMin;
    if (range == 0 || !std::isfinite(range) || range < 0)  // nothing to take a logarithm of
        range = 1;
    if (!zoomed && 10 > axisMax - axisMin)
        range = 10;

    // The step is 1, 2, 5 or 10 times a tenth of the range's decade: 2 above 1.2, 5 above
    // 2.4, 10 above 6 times the decade. The thresholds are compared as the decimal numbers
    // they are, so a range of exactly 12 (or 6000) keeps the smaller step.
    const int decade = decimalExponent(range);
    double k = 1;
    if (range > decimal(12, decade - 1))
        k = 2;
    if (range > decimal(24, decade - 1))
        k = 5;
    if (range > decimal(6, decade))
        k = 10;
    a.step = decimal(int(k), decade - 1);

    double mid = (axisMax + axisMin) / 2;
    if (!std::isfinite(mid))
        mid = 0;
    a.low = a.step * (std::floor((mid - range / 2) / a.step + 10000) - 10000);
    if (a.low < 0 && axisMin >= 0)
        a.low = 0;
    a.high = a.step * (std::floor((mid + range / 2) / a.step + 10001) - 10000);
    const double count = std::floor((a.high - a.low) / a.step + 0.5);
    // Values so large that a step no longer changes them still get one row.
    a.stepCount = count >= 1 && count <= 1000 ? int(count) : 1;
    if (!(a.high > a.low))
        a.high = a.low + a.step;
    axisFormatsForSpan(a.high - a.low, &a.axisFormat, &a.valueFormat);
    return a;
}

TimeGridStep chooseTimeGridStep(double y)
{
    if (y < kGridRows[0].upper)
        return {kGridRows[0].seconds, kGridRows[0].subdivisions, kGridRows[0].label};
    for (const GridRow &row : std::span(kGridRows).subspan(1)) {
        if (y <= row.upper)
            return {row.seconds, row.subdivisions, row.label};
    }
    return kLongestStep;
}

TimeGrid computeTimeGrid(double first, double last)
{
    TimeGrid g;
    if (!std::isfinite(first) || !std::isfinite(last)) {
        g.step = chooseTimeGridStep(0);
        g.days = g.step.seconds / 86400;
        g.start = 0;
        g.end = g.days;
        g.steps = 1;
        return g;
    }
    g.step = chooseTimeGridStep((last - first) * 86400);
    g.days = g.step.seconds / 86400;
    const double multiple = std::ceil((last - first) / (g.days * (kMaxGridSteps - 1)));
    if (multiple > 1 && std::isfinite(multiple * g.step.seconds)) {
        g.step.seconds *= multiple;
        g.days = g.step.seconds / 86400;
    }
    g.start = std::floor(first / g.days) * g.days;
    const GridSpan span = gridSpanFrom(g.start, g.days, last);
    g.end = span.end;
    g.steps = span.steps;
    return g;
}

GridSpan gridSpanFrom(double start, double days, double last)
{
    GridSpan s;
    s.end = start;
    int steps = 0;
    while (s.end < last && steps < kMaxGridSteps) {
        const double next = s.end + days;
        if (!(next > s.end))  // a step that does not move the time forward
            break;
        s.end = next;
        ++steps;
    }
    if (steps == 0) {
        // First and last time on the same whole step: one step, so the scale is defined.
        s.end = start + days;
        steps = 1;
    }
    s.steps = steps;
    return s;
}

QString gridLabelFormat(GridLabel label, const QString &timeFormat, const QString &minuteFormat,
                        const QString &hourFormat, const QString &dateOrderTag)
{
    switch (label) {
    case GridLabel::Time:
        return timeFormat;
    case GridLabel::Minute:
        return minuteFormat;
    case GridLabel::Hour:
        return hourFormat;
    case GridLabel::Day:
        break;
    }
    return dateOrderTag == QLatin1String("US") ? QStringLiteral("mm/dd") : QStringLiteral("dd/mm");
}

double PlotGeometry::timeAt(double x) const
{
    if (width == 0)
        return gridStart;
    return gridStart + (x - left) * (gridEnd - gridStart) / width;
}

double PlotGeometry::valueAt(double y) const
{
    if (height == 0)
        return axisLow;
    return axisLow + (bottom() - y) * (axisHigh - axisLow) / height;
}

std::optional<Segment> clipToBand(Segment s, double top, double bottom)
{
    const bool above1 = s.y1 < top, above2 = s.y2 < top;
    const bool below1 = s.y1 > bottom, below2 = s.y2 > bottom;
    if ((above1 && above2) || (below1 && below2))
        return std::nullopt;
    if (!(above1 || above2 || below1 || below2))
        return s;
    // x where the uncut segment crosses the horizontal line at `edge` (the ends differ in y
    // here, since one lies inside the band or beyond the other edge).
    const Segment u = s;
    auto crossing = [&u](double edge) { return u.x1 + (edge - u.y1) * (u.x2 - u.x1) / (u.y2 - u.y1); };
    if (above1) {
        s.x1 = crossing(top);
        s.y1 = top;
    } else if (below1) {
        s.x1 = crossing(bottom);
        s.y1 = bottom;
    }
    if (above2) {
        s.x2 = crossing(top);
        s.y2 = top;
    } else if (below2) {
        s.x2 = crossing(bottom);
        s.y2 = bottom;
    }
    return s;
}

} // namespace app
