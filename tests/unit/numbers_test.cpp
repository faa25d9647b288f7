/*
 * Checks the platform's number helpers. strText puts a blank before non-negative numbers, uses a
 * point whatever the regional separator, and drops the leading zero of fractions. val reads only
 * the leading number, including &H and &O forms. vbInt floors while vbFix truncates. Whole-number
 * conversion rounds half to even, and vbMod rounds both operands that way before dividing. Results
 * out of range give error 6, and a divisor that rounds to zero gives error 11. Tests that set a
 * comma separator restore the regional settings at their end.
 */
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/regional.h"
#include "support/platform_test_helpers.h"

#include <gtest/gtest.h>


using platform::PlatformError;

using test_support::errorOf;

TEST(PlatformNumbers, StrTextPutsBlankOrMinusAndAlwaysUsesPoint)
{
    // With the separator set to a comma, a point in every expected text shows that strText ignores
    // the regional setting. Negative zero prints as " 0", like a non-negative number.
    platform::setDecimalSeparator(',');
    struct {
        double v;
        const char *text;
    } cases[] = {
        {1, " 1"}, {0, " 0"}, {2005, " 2005"}, {-3, "-3"}, {4800, " 4800"},
        {2.5, " 2.5"}, {-2.5, "-2.5"}, {0.5, " .5"}, {-0.25, "-.25"}, {1e20, " 1E+20"},
        {-0.0, " 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::strText(c.v), c.text) << c.v;
    platform::resetRegionalSettings();
}

TEST(PlatformNumbers, ValReadsTheLeadingNumber)
{
    platform::setDecimalSeparator(',');  // Val knows only "."
    // Spaces inside the digits are skipped ("1 2 3" gives 123). Reading stops at a comma or at a
    // second point. D works as an exponent letter ("1D2" gives 100). "&HFFFF" gives -1, so hex is
    // read as a signed 16-bit value. "&17" is octal without the O.
    struct {
        const char *text;
        double v;
    } cases[] = {
        {"", 0},           {"abc", 0},         {"-", 0},          {".", 0},
        {"12", 12},        {"  4800", 4800},   {"1 2 3", 123},    {"21,5", 21},
        {"21.5", 21.5},    {"-3.25x", -3.25},  {".5", 0.5},       {"5.", 5},
        {"+7", 7},         {"1.2.3", 1.2},     {"1e3", 1000},     {"2.5E-2", 0.025},
        {"1D2", 100},      {"1e", 1},          {"1e+", 1},        {"--1", 0},
        {"45000.12345678\t", 45000.12345678}, {"&H1F", 31},       {"&HFFFF", -1},
        {"&O17", 15},      {"&17", 15},        {"&H", 0},         {"9", 9},
        {"=  1", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(platform::val(c.text), c.v) << c.text;
    // A value beyond double range raises error 6 instead of yielding infinity.
    EXPECT_EQ(errorOf([] { platform::val("1e400"); }), 6);
    platform::resetRegionalSettings();
}

TEST(PlatformNumbers, IntFloorsFixTruncates)
{
    // The two differ only on negatives: -2.3 floors to -3 but truncates to -2.
    struct {
        double x, intOf, fixOf;
    } cases[] = {
        {2.7, 2, 2}, {-0.5, -1, 0}, {-2.0, -2, -2}, {0, 0, 0}, {-2.3, -3, -2}, {1e10 + 0.5, 1e10, 1e10},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::vbInt(c.x), c.intOf) << c.x;
        EXPECT_EQ(platform::vbFix(c.x), c.fixOf) << c.x;
    }
}

TEST(PlatformNumbers, WholeNumberConversionRoundsHalfToEven)
{
    struct {
        double x;
        int r;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}, {32767.4, 32767}};
    for (const auto &c : cases) {
        EXPECT_EQ(platform::toInt16(c.x), c.r) << c.x;
        EXPECT_EQ(platform::toInt32(c.x), c.r) << c.x;
    }
    // 32767.5 rounds to the even 32768, which is one past toInt16's range.
    EXPECT_EQ(errorOf([] { platform::toInt16(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { platform::toInt16(-32769); }), 6);
    EXPECT_EQ(platform::toInt16(-32768), -32768);
    EXPECT_EQ(errorOf([] { platform::toInt32(3e9); }), 6);
}

TEST(PlatformNumbers, ModRoundsOperandsAndKeepsSignOfDividend)
{
    // -7 Mod 4 is -3 because the sign follows the dividend. 10.6 rounds to 11, giving 2. 3.5
    // rounds to 4, giving 0.
    struct {
        double a, b;
        int r;
    } cases[] = {
        {7, 4, 3}, {-7, 4, -3}, {7, -4, 3}, {8, 4, 0}, {67, 4, 3}, {2.5, 4, 2}, {3.5, 4, 0},
        {10.6, 3, 2}, {5, 2.5, 1},  // 2.5 rounds to 2
        {0, 4, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::vbMod(c.a, c.b), c.r) << c.a << " Mod " << c.b;
    EXPECT_EQ(errorOf([] { platform::vbMod(5, 0); }), 11);
    // 0.4 rounds to 0, so it fails like a zero divisor.
    EXPECT_EQ(errorOf([] { platform::vbMod(5, 0.4); }), 11);
    // 3e9 is beyond 32-bit range, and vbMod fails with 6 just as toInt32(3e9) does.
    EXPECT_EQ(errorOf([] { platform::vbMod(3e9, 2); }), 6);
}
