#pragma once
// The scale profile engine: the points a user entered at some of a profile's input steps
// become the scale table (the output value at every step) and the slope table (the rise
// from each step to the next) that the main window converts readings through, and the
// curve an editor draws. Pure: points in, everything the editor writes out.
#include "platform/bounded_array.h"
#include "platform/dynamic.h"

#include <QString>
#include <optional>
#include <vector>

namespace app::scale {

using platform::Dynamic;
using Points = platform::BoundedArray<Dynamic, 0, 20>;
using Table = platform::BoundedArray<Dynamic, 0, 30>;

// The chart every editor draws its curve into, in twips of the window's client area.
inline constexpr double kChartLeft = 4000;
inline constexpr double kChartRight = 5920;
inline constexpr double kChartTop = 1000;
inline constexpr double kChartBottom = 3000;

// The input steps a profile covers: elements first..last of its arrays.
struct ProfileSpan {
    int first = 0;
    int last = 0;
    int segments() const { return last - first; }
};

// How a run ends.
enum class EndState {
    TooFewPoints,  // fewer than two entered points (or a point that is no number): no table
    Constant,      // every table value the same: the table holds the constant, slopes 0
    Usable,        // table and slopes written, curve drawn
};

// One segment of the curve: from step first+k-1 to step first+k (k = 1..segments).
struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ProfileResult {
    EndState state = EndState::TooFewPoints;
    // The steps that have an entered point, ascending.
    std::vector<int> pointIndex;
    int pointCount() const { return int(pointIndex.size()); }
    // Table entries for steps first..last (index 0 is step first): a number each, or the
    // empty text each when there are fewer than two points.
    std::vector<Dynamic> table;
    // Slopes for steps first..last when the state is not TooFewPoints; the last step
    // repeats the one before it unless the engine was told to leave it alone (then it
    // holds nothing).
    std::vector<std::optional<double>> slopes;
    double min = 0, max = 0, range = 0;
    // The curve: flat on the bottom edge unless the state is Usable.
    std::vector<Segment> segments;
    bool usable() const { return state == EndState::Usable; }
};

// A point is entered when it is neither empty nor the empty text (a number, 0 included,
// always counts).
bool isEnteredPoint(const Dynamic &point);

// Runs the engine over points first..last of `points`. `repeatLastSlope`: the slope of
// the last step repeats the one before it (every editor but the bipolar ones).
ProfileResult computeProfile(const Points &points, ProfileSpan span, bool repeatLastSlope = true);

// Writes a run into a profile's arrays: the table at steps first..last, and the slopes
// there unless the run found too few points (a slope the run leaves alone stays as it was).
void storeProfile(const ProfileResult &result, ProfileSpan span, Table &table, Table &slope);

// The flat curve of a span: every segment on the bottom edge of the chart.
std::vector<Segment> flatCurve(ProfileSpan span);

// The comparison the editors use against their snapshot: two numbers are equal by value,
// two texts by their characters (case counts), the empty value equals the empty value, 0
// and the empty text; a number and a text are never equal. Never raises.
bool sameValue(const Dynamic &a, const Dynamic &b);

} // namespace app::scale
