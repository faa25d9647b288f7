// The scale profile engine: points in, table, slopes, end state and curve out; and the
// conversion of raw readings through the profile it leaves.
#include "core/conversion.h"
#include "core/module1.h"
#include "core/profile_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

using namespace app;
using namespace app::scale;
using platform::Dynamic;

namespace {

// The 4 to 20 mA span covers steps 4..20, that is 17 table entries and 16 curve segments. The
// 0..10 span covers 11 entries and 10 segments, as the curve test below expects.
constexpr ProfileSpan k420{4, 20};
constexpr ProfileSpan k10V{0, 10};

// One row of the engine table holds the points typed at given steps. It also holds the end state,
// the table entries, the common slope and the limits that the engine must produce for those
// points.
struct EngineCase {
    const char *name;
    ProfileSpan span;
    std::map<int, Dynamic> points;
    EndState state;
    std::map<int, double> table;   // expected entries (a selection)
    // Checked for every slope but the last. The last is checked against this value only when
    // repeatLastSlope is true, and must be absent otherwise.
    std::optional<double> slope;   // every slope of the span, when all are equal
    // Compared only when the expected state is Usable, so the Constant and TooFewPoints rows leave
    // them at 0.
    double min = 0, max = 0;
    // false for the bipolar editors: the slope of the last step is left as it was.
    bool repeatLastSlope = true;
};

// Copies the ordered map into the engine's Points, keyed by step, so each row can be written as a
// brace list.
Points pointsOf(const std::map<int, Dynamic> &in)
{
    Points p;
    for (const auto &[s, v] : in)
        p[s] = v;
    return p;
}

class EngineTable : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineTable, TableSlopesAndEndState)
{
    const EngineCase &c = GetParam();
    // The third argument decides whether the engine also fills the slope of the span's last step.
    const ProfileResult r = computeProfile(pointsOf(c.points), c.span, c.repeatLastSlope);
    EXPECT_EQ(r.state, c.state);
    // Whatever the state, the table has one entry per step of the span: 17 for steps 4..20, 11 for
    // 0..10.
    ASSERT_EQ(int(r.table.size()), c.span.last - c.span.first + 1);
    // With fewer than two usable points, every entry must be the empty text rather than a number,
    // and no slope is produced.
    if (c.state == EndState::TooFewPoints) {
        for (const Dynamic &t : r.table)
            EXPECT_TRUE(t.isText() && t.toText().isEmpty());
        EXPECT_TRUE(r.slopes.empty());
    }
    for (const auto &[s, v] : c.table)
        EXPECT_DOUBLE_EQ(r.table[std::size_t(s - c.span.first)].toNumber(), v) << "step " << s;
    if (c.slope) {
        // There is one slope per step; the last one stands for the slope beyond the last step.
        ASSERT_EQ(int(r.slopes.size()), c.span.last - c.span.first + 1);
        for (std::size_t i = 0; i + 1 < r.slopes.size(); ++i)
            EXPECT_DOUBLE_EQ(r.slopes[i].value(), *c.slope);
        if (c.repeatLastSlope)
            EXPECT_DOUBLE_EQ(r.slopes.back().value(), *c.slope);
        else
            EXPECT_FALSE(r.slopes.back().has_value());
    }
    if (c.state == EndState::Usable) {
        EXPECT_DOUBLE_EQ(r.min, c.min);
        EXPECT_DOUBLE_EQ(r.max, c.max);
    }
    // In every state the curve has one segment fewer than the table has entries.
    ASSERT_EQ(int(r.segments.size()), c.span.segments());
    // A profile that is not Usable, Constant included, draws as a flat line on the chart's bottom
    // edge.
    if (c.state != EndState::Usable) {
        for (const Segment &g : r.segments)
            EXPECT_TRUE(g.y1 == kChartBottom && g.y2 == kChartBottom);
    }
}

// A Dynamic holding an empty text, which is a different kind from the empty Dynamic() that nothing
// has set.
const Dynamic kEmptyText{QString()};

// Worked rows: Diagonal rises 100 over 16 steps, which is 6.25 a step, so step 12 holds 8 x 6.25 =
// 50. ExtrapolatedBothEnds has slope (9 - 5)/2 = 2, giving 5 - 6 x 2 = -7 at step 4 and 9 + 8 x 2
// = 25 at step 20. RiseThenFall has two slopes, 2.5 and then -10/12, so step 14 holds 10 - 6 x
// 10/12 = 5. Empty texts, unset values and "1/2" are not points, so those rows are left with one
// point and TooFewPoints. The bipolar rise of 100 over steps 4..14 is 10 a step and reaches 50 + 6
// x 10 = 110 at step 20.
INSTANTIATE_TEST_SUITE_P(
    Profiles, EngineTable,
    ::testing::Values(
        EngineCase{"NoPoint", k420, {}, EndState::TooFewPoints, {}, {}},
        EngineCase{"OnePoint", k420, {{12, Dynamic(5.0)}}, EndState::TooFewPoints, {}, {}},
        EngineCase{"EmptyTextAndEmptyAreNoPoints", k420, {{4, kEmptyText}, {5, Dynamic()}, {6, Dynamic("3")}},
                   EndState::TooFewPoints, {}, {}},
        EngineCase{"Diagonal", k420, {{4, Dynamic("0")}, {20, Dynamic(100.0)}}, EndState::Usable,
                   {{4, 0}, {12, 50}, {20, 100}}, 6.25, 0, 100},
        EngineCase{"ExtrapolatedBothEnds", k420, {{10, Dynamic("5")}, {12, Dynamic("9")}}, EndState::Usable,
                   {{4, -7}, {10, 5}, {11, 7}, {12, 9}, {20, 25}}, 2.0, -7, 25},
        EngineCase{"RiseThenFall", k420, {{4, Dynamic(0.0)}, {8, Dynamic("10")}, {20, Dynamic("0")}},
                   EndState::Usable, {{6, 5}, {8, 10}, {14, 5}}, {}, 0, 10},
        EngineCase{"Falling", k420, {{4, Dynamic("100")}, {20, Dynamic("0")}}, EndState::Usable,
                   {{4, 100}, {20, 0}}, -6.25, 0, 100},
        EngineCase{"ConstantGetsSlopesOfZero", k420,
                   {{4, Dynamic("3")}, {12, Dynamic(3.0)}, {20, Dynamic("3")}}, EndState::Constant,
                   {{4, 3}, {13, 3}, {20, 3}}, 0.0},
        EngineCase{"TextThatIsNoNumber", k420, {{4, Dynamic("1/2")}, {20, Dynamic("3")}},
                   EndState::TooFewPoints, {}, {}},
        // The bipolar editors: the eleven boxes fill elements 4..14, the engine still covers
        // 4..20 and leaves the last slope alone.
        EngineCase{"BipolarElevenPointsExtrapolatedToTwenty", k420,
                   {{4, Dynamic("-50")}, {9, Dynamic("0")}, {14, Dynamic("50")}}, EndState::Usable,
                   {{4, -50}, {9, 0}, {14, 50}, {20, 110}}, 10.0, -50, 110, false},
        EngineCase{"BipolarFallingLeavesTheLastSlope", k420, {{4, Dynamic("100")}, {14, Dynamic(0.0)}},
                   EndState::Usable, {{4, 100}, {20, -60}}, -10.0, -60, 100, false},
        EngineCase{"BipolarConstantGetsSlopesOfZeroButTheLast", k420,
                   {{6, Dynamic("2")}, {10, Dynamic("2")}}, EndState::Constant, {{4, 2}, {20, 2}}, 0.0, 0, 0, false},
        EngineCase{"BipolarOnePointNoTable", k420, {{9, Dynamic("1")}}, EndState::TooFewPoints, {}, {}, 0, 0, false},
        EngineCase{"TenVoltEnds", k10V, {{0, Dynamic("2")}, {10, Dynamic("12")}}, EndState::Usable,
                   {{0, 2}, {5, 7}, {10, 12}}, 1.0, 2, 12},
        EngineCase{"TenVoltThreeAndFive", k10V, {{3, Dynamic("1")}, {5, Dynamic("3")}}, EndState::Usable,
                   {{0, -2}, {10, 8}}, 1.0, -2, 8},
        // Custom and 0 to 100 mV (steps 0..10 of 10 input units each).
        EngineCase{"CustomTwentyAndSixtyExtrapolatedBothEnds", k10V, {{2, Dynamic("10")}, {6, Dynamic("30")}},
                   EndState::Usable, {{0, 0}, {1, 5}, {5, 25}, {9, 45}, {10, 50}}, 5.0, 0, 50},
        EngineCase{"HundredMillivoltFalling", k10V, {{0, Dynamic("100")}, {10, Dynamic(0.0)}},
                   EndState::Usable, {{0, 100}, {3, 70}, {10, 0}}, -10.0, 0, 100},
        EngineCase{"ElevenEqualPointsAreConstant", k10V,
                   {{0, Dynamic("4")}, {1, Dynamic("4")}, {2, Dynamic("4")}, {3, Dynamic("4")},
                    {4, Dynamic("4")}, {5, Dynamic("4")}, {6, Dynamic("4")}, {7, Dynamic("4")},
                    {8, Dynamic("4")}, {9, Dynamic("4")}, {10, Dynamic(4.0)}},
                   EndState::Constant, {{0, 4}, {10, 4}}, 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileEngine, CurveRunsFromMinimumOnTheBottomToMaximumOnTheTop)
{
    Points p;
    p[4] = "0";
    p[20] = "100";
    const ProfileResult up = computeProfile(p, k420);
    ASSERT_EQ(up.segments.size(), 16u);
    // Steps 4..20 map to x from 4000 in steps of 120, so the last segment ends at 4000 + 16 x 120
    // = 5920. The minimum lies at y 3000 and the maximum at y 1000, so a smaller y is higher on
    // the chart.
    EXPECT_EQ(up.segments.front().x1, 4000);
    EXPECT_EQ(up.segments.front().y1, 3000);
    EXPECT_EQ(up.segments[0].x2, 4120);
    EXPECT_EQ(up.segments.back().x2, 5920);
    EXPECT_EQ(up.segments.back().y2, 1000);

    p[4] = "100";
    p[20] = "0";
    const ProfileResult down = computeProfile(p, k420);
    // Falling points turn the curve over: the first segment starts at the top, y 1000, and the
    // last ends at the bottom, y 3000.
    EXPECT_EQ(down.segments.front().y1, 1000);
    EXPECT_EQ(down.segments.back().y2, 3000);

    Points v;
    v[0] = "0";
    v[10] = "1";
    const ProfileResult tenVolt = computeProfile(v, k10V);
    ASSERT_EQ(tenVolt.segments.size(), 10u);
    // The ten steps of 0..10 are 192 wide each, so they span the same 4000 to 4000 + 10 x 192 =
    // 5920 as the 16 steps of 4..20.
    EXPECT_EQ(tenVolt.segments[0].x2, 4192);
}

TEST(ProfileEngine, LastSlopeIsLeftAloneWhenAsked)
{
    Points p;
    p[4] = "0";
    p[20] = "16";
    // A rise of 16 over 16 steps gives a slope of 1 per step. Passing false leaves the last step's
    // slope without a value.
    const ProfileResult r = computeProfile(p, k420, false);
    Table table, slope;
    // Slopes are seeded at step 20, the span's last, and at step 3, outside the span, to show
    // which entries storeProfile writes.
    slope[20] = 99.0;
    slope[3] = 42.0;
    storeProfile(r, k420, table, slope);
    EXPECT_EQ(slope[19].toNumber(), 1.0);
    // The last step keeps the 99 it had, because the result carries no value for it.
    EXPECT_EQ(slope[20].toNumber(), 99.0);
    EXPECT_EQ(slope[3].toNumber(), 42.0);  // outside the span: untouched
}

TEST(ProfileEngine, TooFewPointsKeepsTheSlopesAndEmptiesTheTable)
{
    Points p;
    p[7] = "1";
    Table table, slope;
    // Every entry from 0 to 30 is seeded, so any write outside steps 4..20, or any write to a
    // slope, would show.
    for (int s = 0; s <= 30; ++s) {
        table[s] = 1.0;
        slope[s] = 2.0;
    }
    // One point gives TooFewPoints. storeProfile must then clear the span's table entries to the
    // empty text and leave the slopes as they were.
    storeProfile(computeProfile(p, k420), k420, table, slope);
    for (int s = 4; s <= 20; ++s) {
        EXPECT_TRUE(table[s].isText() && table[s].toText().isEmpty()) << s;
        EXPECT_EQ(slope[s].toNumber(), 2.0);
    }
    // Steps 3 and 21, just outside the span, keep their seeded 1.
    EXPECT_EQ(table[3].toNumber(), 1.0);
    EXPECT_EQ(table[21].toNumber(), 1.0);
}

// Raw readings through the profile the engine leaves: 4 to 20 mA (range factor 1: 80
// counts a milliampere), 0 to 10 V (200 counts a volt), 0 to 100 mV and custom (200 counts
// a step of 10 mV or 10 input units).
struct ConversionCase {
    const char *name;
    std::map<int, Dynamic> points;
    // The raw reading in counts, converted with a range factor of 1.
    double raw;
    // No value is expected when the profile has too few points.
    std::optional<double> value;
    // Type 29 falls to the default branch of the lambda below, so it uses the 4 to 20 mA arrays.
    int inputType = 29;
};

class ConversionThroughProfile : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionThroughProfile, Reading)
{
    const ConversionCase &c = GetParam();
    Module1 m;
    // References into the Module1 arrays of one input type, together with the span those arrays
    // cover.
    struct Arrays {
        Table &table, &slope;
        ProfileSpan span;
    };
    // Maps an input type to its arrays: 20, 22 and 32 use the 0..10 span, and every other type
    // uses the 4 to 20 mA arrays.
    const auto arrays = [&m](int type) -> Arrays {
        switch (type) {
        case 20: return {m.mv100ScaleTable, m.mv100ScaleSlope, k10V};
        case 22: return {m.v10ScaleTable, m.v10ScaleSlope, k10V};
        case 32: return {m.customScaleTable, m.customScaleSlope, k10V};
        default: return {m.ma420ScaleTable, m.ma420ScaleSlope, k420};
        }
    };
    const Arrays a = arrays(c.inputType);
    // The profile is stored into the module's arrays first, because the conversion reads only what
    // the module holds.
    storeProfile(computeProfile(pointsOf(c.points), a.span), a.span, a.table, a.slope);
    // The 1 is the range factor that the counts above assume.
    const std::optional<double> v = convertReadingValue(c.raw, c.inputType, 1, ConversionInputs::from(m));
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
        EXPECT_NEAR(*v, *c.value, 1e-9);
    }
    // A profile reaches only its own input type.
    for (int other : {20, 22, 29, 32}) {
        // Only types whose span starts at the same step are compared. For type 29 no other type is
        // checked; for 20, 22 and 32 the other two 0..10 types are, and none of them may give a
        // value from this profile.
        if (other != c.inputType && arrays(other).span.first == a.span.first) {
            EXPECT_FALSE(convertReadingValue(c.raw, other, 1, ConversionInputs::from(m)).has_value()) << other;
        }
    }
}

const std::map<int, Dynamic> kDiagonal{{4, Dynamic("0")}, {20, Dynamic("100")}};
const std::map<int, Dynamic> kZeroToTen{{0, Dynamic("0")}, {10, Dynamic("10")}};

// Worked readings at 80 counts a milliampere: 1000 counts is 12.5 mA, which is 8.5 steps above 4
// mA, so 8.5 x 6.25 = 53.125. 160 counts is 2 mA and continues the first segment to -2 x 6.25 =
// -12.5. At 200 counts a step, 1100 counts on the 100 mV profile is 5.5 steps, giving -5 + 5.5 x
// 10 = 50. 1400 counts on the custom profile is step 7, giving 30 + 1 x 5 = 35.
INSTANTIATE_TEST_SUITE_P(
    Readings, ConversionThroughProfile,
    ::testing::Values(ConversionCase{"FourMilliamps", kDiagonal, 320, 0.0},
                      ConversionCase{"TwelveMilliamps", kDiagonal, 960, 50.0},
                      ConversionCase{"BetweenSteps", kDiagonal, 1000, 53.125},
                      ConversionCase{"TwentyMilliampsOnTheLastSegment", kDiagonal, 1600, 100.0},
                      ConversionCase{"BelowFourContinuesTheFirstSegment", kDiagonal, 160, -12.5},
                      ConversionCase{"ConstantProfileGivesItsConstant",
                                     {{4, Dynamic("7")}, {20, Dynamic("7")}}, 1000, 7.0},
                      ConversionCase{"NoProfileNoValue", {{4, Dynamic("7")}}, 1000, std::nullopt},
                      ConversionCase{"TenVoltAtTwoPointFiveVolts", kZeroToTen, 500, 2.5, 22},
                      ConversionCase{"TenVoltAboveTenContinuesTheLastSegment", kZeroToTen, 2400, 12.0, 22},
                      ConversionCase{"HundredMillivoltAtFiftyFiveMillivolts",
                                     {{0, Dynamic("-5")}, {10, Dynamic("95")}}, 1100, 50.0, 20},
                      ConversionCase{"HundredMillivoltConstant",
                                     {{2, Dynamic("3")}, {8, Dynamic(3.0)}}, 700, 3.0, 20},
                      ConversionCase{"CustomTwentyAndSixty", {{2, Dynamic("10")}, {6, Dynamic("30")}},
                                     1400, 35.0, 32},
                      ConversionCase{"CustomWithoutProfileNoValue", {{2, Dynamic("10")}}, 1400,
                                     std::nullopt, 32}),
    [](const auto &info) { return std::string(info.param.name); });

// The comparison of snapshot values.
struct SameCase {
    const char *name;
    Dynamic a, b;
    bool same;
};

class SameValueTable : public ::testing::TestWithParam<SameCase> {};

// Both argument orders are checked, so every row also requires sameValue to be symmetric.
TEST_P(SameValueTable, Compares)
{
    const SameCase &c = GetParam();
    EXPECT_EQ(sameValue(c.a, c.b), c.same);
    EXPECT_EQ(sameValue(c.b, c.a), c.same);
}

// Numbers compare by value and texts by exact characters, and a number never equals a text, not
// even its own digits. The empty value equals both 0 and the empty text, yet the empty text
// differs from 0, so the comparison is not transitive.
INSTANTIATE_TEST_SUITE_P(
    Values, SameValueTable,
    ::testing::Values(SameCase{"NumbersByValue", Dynamic(2.5), Dynamic(2.5), true},
                      SameCase{"DifferentNumbers", Dynamic(2.5), Dynamic(2.0), false},
                      SameCase{"TextsByCharacters", Dynamic("abc"), Dynamic("abc"), true},
                      SameCase{"CaseCounts", Dynamic("mA"), Dynamic("MA"), false},
                      SameCase{"SameNumberWrittenDifferently", Dynamic("007"), Dynamic("7"), false},
                      SameCase{"NumberAndItsTextDiffer", Dynamic(12.5), Dynamic("12.5"), false},
                      SameCase{"NumberAndNonNumericTextDiffer", Dynamic(1.0), Dynamic("abc"), false},
                      SameCase{"BothEmpty", Dynamic(), Dynamic(), true},
                      SameCase{"EmptyEqualsZero", Dynamic(), Dynamic(0.0), true},
                      SameCase{"EmptyEqualsEmptyText", Dynamic(), Dynamic(QString()), true},
                      SameCase{"EmptyDiffersFromOne", Dynamic(), Dynamic(1.0), false},
                      SameCase{"EmptyDiffersFromTextZero", Dynamic(), Dynamic("0"), false},
                      SameCase{"EmptyTextDiffersFromZero", Dynamic(QString()), Dynamic(0.0), false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
