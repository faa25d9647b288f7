#include "core/zoom.h"

#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace app {

bool insidePlot(const PlotGeometry &g, double x, double y)
{
    return g.left < x && x < g.left + g.width && g.top < y && y < g.bottom();
}

std::optional<int> readingIndexAt(double t, double first, double last, int count)
{
    const double span = last - first;
    if (count < 1 || span == 0 || !std::isfinite(span) || !std::isfinite(t))
        return std::nullopt;
    // Limited before it becomes an int, so a pointer far outside cannot overflow it.
    const double index = platform::vbInt((t - first) * count / span);
    return int(std::clamp(index, 1.0, double(count)));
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
