// The point boxes' texts: which typed texts a box accepts, and how it shows stored points.
#include "core/point_text.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

using namespace app::scale;
using platform::Dynamic;

namespace {

// A typed text and whether pointTextAccepted should take it.
struct TextCase {
    const char *text;
    bool accepted;
};

class PointTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(PointTextTable, AcceptedOrRefused)
{
    EXPECT_EQ(pointTextAccepted(QString::fromUtf8(GetParam().text)), GetParam().accepted)
        << '"' << GetParam().text << '"';
}

// Accepted texts have an optional leading minus, digits and at most one point, with at least one
// digit. The empty text is also accepted. Plus signs, exponents, commas, spaces and a minus
// anywhere but first are refused. "-." is refused for having no digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, PointTextTable,
    ::testing::Values(TextCase{"", true}, TextCase{"0", true}, TextCase{"12", true},
                      TextCase{"-12.5", true}, TextCase{"007", true}, TextCase{"1000", true},
                      TextCase{".5", true}, TextCase{"5.", true}, TextCase{"-.5", true},
                      TextCase{"-", false}, TextCase{".", false}, TextCase{"-.", false},
                      TextCase{"1.2.3", false}, TextCase{"1/2", false}, TextCase{"5-", false},
                      TextCase{"--5", false}, TextCase{"+5", false}, TextCase{"1e3", false},
                      TextCase{"12,5", false}, TextCase{" 1", false}, TextCase{"1 ", false},
                      TextCase{"abc", false}, TextCase{"5,0", false}));

TEST(PointText, DigitsBeyondTheLargestNumberAreRefused)
{
    // A 1 followed by 400 zeros exceeds the largest double, about 1.8e308, while one with 300
    // zeros still fits.
    EXPECT_FALSE(pointTextAccepted("1" + QString(400, QChar('0'))));
    EXPECT_TRUE(pointTextAccepted("1" + QString(300, QChar('0'))));
}

// A stored point value and the exact text its box should show.
struct ShownCase {
    const char *name;
    Dynamic point;
    const char *shown;
};

class PointBoxTextTable : public ::testing::TestWithParam<ShownCase> {};

TEST_P(PointBoxTextTable, ShownTextIsOneTheBoxAccepts)
{
    // A comma as the regional separator must not reach a box: it could not be left again.
    platform::setDecimalSeparator(',');
    // Settings are restored before the expectations run, so a failing case cannot leave the comma
    // in place for later tests.
    const QString shown = pointBoxText(GetParam().point);
    platform::resetRegionalSettings();
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    // Each shown text must also pass the box's own check, or the box could not be left with it.
    EXPECT_TRUE(pointTextAccepted(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointBoxTextTable,
    ::testing::Values(ShownCase{"Nothing", Dynamic(), ""}, ShownCase{"EmptyText", Dynamic(QString()), ""},
                      ShownCase{"TypedTextAsItStands", Dynamic("007"), "007"},
                      ShownCase{"Number", Dynamic(12.5), "12.5"},
                      ShownCase{"NegativeNumber", Dynamic(-0.25), "-0.25"},
                      ShownCase{"NegativeZero", Dynamic(-0.0), "0"},
                      ShownCase{"LargeNumberWithoutExponent", Dynamic(1e20), "100000000000000000000"},
                      ShownCase{"SmallNumberWithoutExponent", Dynamic(1e-5), "0.00001"},
                      ShownCase{"SmallFraction", Dynamic(1.5e-7), "0.00000015"},
                      ShownCase{"FifteenDigits", Dynamic(0.1 + 0.2), "0.3"},
                      ShownCase{"NumericTextWithExponent", Dynamic("1e3"), "1000"},
                      ShownCase{"TextThatIsNoNumber", Dynamic("abc"), ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
