#include "core/zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace app {

bool insidePlot(const PlotGeometry &g, double x, double y)
{
    return g.left < x && x < g.left + g.width && g.top < y && y < g.bottom();
}

std::optional<BandReadings> readingsInBand(double t1, double t2, double first, double last, int count,
                                           double onAnEnd)
{
    const double span = last - first;
    if (count < 2 || span == 0 || !std::isfinite(span) || !std::isfinite(t1) || !std::isfinite(t2))
        return std::nullopt;
    // Where a time falls among the readings, 0 at the first and count - 1 at the last,
    // limited before it becomes an int so a pointer far outside cannot overflow it. A
    // reading within a millionth of the readings' spacing of an end also counts as on it,
    // so one exactly on an end stays inside whatever the rounding of the times.
    const double spacing = std::abs(span) / (count - 1);
    const double onAReading = std::clamp(std::isfinite(onAnEnd) ? std::abs(onAnEnd) / spacing : 0.0, 0.0, 1.0) + 1e-6;
    auto position = [&](double t) { return std::clamp((t - first) / span * (count - 1), -1.0, double(count)); };
    const double from = std::min(position(t1), position(t2));
    const double to = std::max(position(t1), position(t2));
    BandReadings band;
    band.first = std::max(1, int(std::ceil(from - onAReading)) + 1);
    band.last = std::min(count, int(std::floor(to + onAReading)) + 1);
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
    if (s.axisMax - s.axisMin <= 0.007) {
        s.axisMax = mid + 0.004;
        s.axisMin = mid - 0.004;
    }
    s.replacesWindow = zoomEnd - zoomStart >= 2;
    return s;
}

double singlePrecisionValue(float v)
{
    if (!std::isfinite(v))
        return v;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, double(v), std::chars_format::general, 7);
    double shown = v;
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

} // namespace app
