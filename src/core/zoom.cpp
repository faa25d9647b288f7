/*
 * Pure functions with no shared state. readingsInBand turns a band's end times into pixel columns
 * through DrawnColumns, then binary-searches the rising readings that fall between them.
 * bandRectangle, zoomSelection and singlePrecisionValue each turn raw drag or reading values into
 * ordered, displayable ones.
 */
#include "core/zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace app {

bool insidePlot(const PlotGeometry &g, double x, double y)
{
    return g.left < x && x < g.left + g.width && g.top < y && y < g.bottom();
}

double DrawnColumns::of(double t) const
{
    return std::round(plot.xOf(t) * pixelsPerUnit);
}

std::optional<BandReadings> readingsInBand(double t1, double t2, std::span<const double> times,
                                           const DrawnColumns &columns)
{
    const std::size_t n = times.size();
    if (n < 2 || n >= std::size_t(std::numeric_limits<int>::max()) || !std::isfinite(times.front()) ||
        !std::isfinite(times.back()) || times.front() == times.back())
        return std::nullopt;
    const double c1 = columns.of(t1), c2 = columns.of(t2);
    if (std::isnan(c1) || std::isnan(c2))
        return std::nullopt;
    // The band is widened by one column each way, so ends on columns 40 and 55 take in readings
    // drawn anywhere from 39 to 56.
    const double from = std::min(c1, c2) - 1, to = std::max(c1, c2) + 1;
    // The number of readings, from the start, for which `before` holds; a binary search,
    // since the columns rise with the times. A reading whose column is not a number is
    // taken as not before, so any input gives an answer in 0..n.
    auto countBefore = [&](auto before) {
        std::size_t low = 0, high = n;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (before(columns.of(times[mid])))
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    };
    BandReadings band;
    // first counts the readings left of from, plus one for 1-based numbering, and last counts
    // those at or left of to. Readings on columns 10, 20, 30 with both ends on 20 give first 2,
    // last 2.
    band.first = int(countBefore([from](double c) { return c < from; })) + 1;
    band.last = int(countBefore([to](double c) { return c <= to; }));
    return band;
}

BandRectangle bandRectangle(double anchorX, double anchorY, double x, double y)
{
    BandRectangle b;
    b.left = x > anchorX ? anchorX : x;
    b.top = y > anchorY ? anchorY : y;
    b.width = std::abs(x - anchorX);
    b.height = std::abs(y - anchorY);
    return b;
}

ZoomSelection zoomSelection(int zoomStart, int zoomEnd, double value1, double value2)
{
    ZoomSelection s;
    if (zoomEnd <= zoomStart)
        std::swap(zoomStart, zoomEnd);
    if (value1 <= value2)
        std::swap(value1, value2);
    s.start = zoomStart;
    s.end = zoomEnd;
    s.axisMax = value1;
    s.axisMin = value2;
    const double mid = (value1 + value2) / 2;
    // A range 0.007 or narrower becomes one 0.008 wide about its middle: values 5 and 5.002 give
    // 5.005 down to 4.997.
    if (s.axisMax - s.axisMin <= 0.007) {
        s.axisMax = mid + 0.004;
        s.axisMin = mid - 0.004;
    }
    // An end two past the start already spans three readings, as 4..6 does.
    s.replacesWindow = zoomEnd - zoomStart >= 2;
    return s;
}

double singlePrecisionValue(float v)
{
    if (!std::isfinite(v))
        return v;
    char buffer[32];
    // Seven significant digits, then parsed back, give the double nearest that decimal text.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, double(v), std::chars_format::general, 7);
    double shown = v;
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

} // namespace app
