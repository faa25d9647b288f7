#include "core/profile_engine.h"

#include <cmath>

namespace app::scale {

namespace {

// The number a point stands for, or nothing when it is no number (a text that does not
// read as one) or not finite.
std::optional<double> pointValue(const Dynamic &point)
{
    if (!point.isNumeric())
        return std::nullopt;
    const double v = point.toNumber();
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// The curve's height for a table value: the minimum on the bottom edge, the maximum on the
// top edge; handed to the line controls in single precision.
double curveY(double v, double min, double range)
{
    return double(float(kChartBottom - (kChartBottom - kChartTop) * (v - min) / range));
}

double segmentWidth(ProfileSpan span)
{
    return (kChartRight - kChartLeft) / span.segments();
}

ProfileResult withoutTable(ProfileResult r, ProfileSpan span)
{
    r.state = EndState::TooFewPoints;
    r.table.assign(std::size_t(span.last - span.first + 1), Dynamic(QString()));
    r.slopes.clear();
    r.min = r.max = r.range = 0;
    r.segments = flatCurve(span);
    return r;
}

} // namespace

bool isEnteredPoint(const Dynamic &point)
{
    if (point.isEmpty())
        return false;
    return !(point.isText() && point.toText().isEmpty());
}

std::vector<Segment> flatCurve(ProfileSpan span)
{
    std::vector<Segment> curve;
    const double w = segmentWidth(span);
    for (int k = 1; k <= span.segments(); ++k)
        curve.push_back({kChartLeft + w * (k - 1), kChartBottom, kChartLeft + w * k, kChartBottom});
    return curve;
}

ProfileResult computeProfile(const Points &points, ProfileSpan span, bool repeatLastSlope)
{
    ProfileResult r;
    for (int s = span.first; s <= span.last; ++s)
        if (isEnteredPoint(points[s]))
            r.pointIndex.push_back(s);
    if (r.pointCount() < 2)
        return withoutTable(std::move(r), span);

    // Every entered point must be a number; a point that is none makes no profile.
    std::vector<double> p(std::size_t(span.last + 1), 0.0);
    for (int s : r.pointIndex) {
        const std::optional<double> v = pointValue(points[s]);
        if (!v)
            return withoutTable(std::move(r), span);
        p[std::size_t(s)] = *v;
    }
    auto P = [&p](int s) { return p[std::size_t(s)]; };

    std::vector<double> t(std::size_t(span.last + 1), 0.0);
    auto T = [&t](int s) -> double & { return t[std::size_t(s)]; };
    // Straight lines between neighbouring points.
    for (std::size_t j = 0; j + 1 < r.pointIndex.size(); ++j) {
        const int a = r.pointIndex[j], b = r.pointIndex[j + 1];
        for (int s = a; s <= b; ++s)
            T(s) = P(a) + (double(s - a) / (b - a)) * (P(b) - P(a));
    }
    // Below the first and above the last point the end segments continue.
    const int a1 = r.pointIndex[0], a2 = r.pointIndex[1];
    for (int s = span.first; s < a1; ++s)
        T(s) = P(a1) - ((P(a2) - P(a1)) * (a1 - s)) / (a2 - a1);
    const int aL = r.pointIndex.back(), aK = r.pointIndex[r.pointIndex.size() - 2];
    for (int s = aL + 1; s <= span.last; ++s)
        T(s) = P(aL) + ((P(aL) - P(aK)) * (s - aL)) / (aL - aK);

    r.min = r.max = T(span.first);
    for (int s = span.first; s <= span.last; ++s) {
        if (!std::isfinite(T(s)))
            return withoutTable(std::move(r), span);
        if (T(s) > r.max)
            r.max = T(s);
        if (T(s) < r.min)
            r.min = T(s);
    }
    r.range = r.max - r.min;
    if (!std::isfinite(r.range))
        return withoutTable(std::move(r), span);
    for (int s = span.first; s <= span.last; ++s)
        r.table.push_back(Dynamic(T(s)));

    // Slopes; a constant profile gets slopes of 0, so it converts to its constant.
    for (int s = span.first; s < span.last; ++s)
        r.slopes.push_back(r.range == 0 ? 0.0 : T(s + 1) - T(s));
    r.slopes.push_back(repeatLastSlope ? r.slopes.back() : std::optional<double>());

    if (r.range == 0) {
        r.state = EndState::Constant;
        r.segments = flatCurve(span);
        return r;
    }
    r.state = EndState::Usable;
    const double w = segmentWidth(span);
    for (int k = 1; k <= span.segments(); ++k)
        r.segments.push_back({kChartLeft + w * (k - 1), curveY(T(span.first + k - 1), r.min, r.range),
                              kChartLeft + w * k, curveY(T(span.first + k), r.min, r.range)});
    return r;
}

void storeProfile(const ProfileResult &result, ProfileSpan span, Table &table, Table &slope)
{
    for (int s = span.first; s <= span.last; ++s)
        table[s] = result.table[std::size_t(s - span.first)];
    if (result.state == EndState::TooFewPoints)
        return;
    for (int s = span.first; s <= span.last; ++s)
        if (const std::optional<double> v = result.slopes[std::size_t(s - span.first)])
            slope[s] = *v;
}

bool sameValue(const Dynamic &a, const Dynamic &b)
{
    auto emptyLike = [](const Dynamic &d) {
        return d.isEmpty() || (d.isText() && d.toText().isEmpty()) || (d.isNumber() && d.toNumber() == 0);
    };
    if (a.isEmpty() || b.isEmpty())
        return emptyLike(a) && emptyLike(b);
    if (a.isNumber() && b.isNumber())
        return a.toNumber() == b.toNumber();
    if (a.isText() && b.isText())
        return a.toText() == b.toText();
    return false;
}

} // namespace app::scale
