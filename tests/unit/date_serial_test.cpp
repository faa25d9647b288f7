#include "platform/date_serial.h"
#include "support/platform_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::DateFields;
using platform::makeDateSerial;
using platform::splitDateSerial;
using test_support::errorOf;

namespace {
std::string show(const DateFields &f)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                             f.minute, f.second)
        .toStdString();
}
} // namespace

TEST(PlatformDateSerial, KnownSerials)
{
    struct {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},  {1900, 1, 1, 2},     {1900, 3, 1, 61},
        {2000, 1, 1, 36526}, {2024, 2, 29, 45351}, {2024, 3, 1, 45352}, {1899, 12, 29, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(makeDateSerial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(show(splitDateSerial(c.serial)), show({c.y, c.m, c.d, 0, 0, 0}));
    }
    EXPECT_DOUBLE_EQ(makeDateSerial(2000, 1, 1, 12, 0, 0), 36526.5);
    EXPECT_DOUBLE_EQ(makeDateSerial(2000, 1, 1, 6, 0, 0), 36526.25);
}

TEST(PlatformDateSerial, OverflowingFieldsRollOver)
{
    struct {
        int y, m, d, h, n, s;
        DateFields expected;
    } cases[] = {
        {2023, 13, 1, 0, 0, 0, {2024, 1, 1, 0, 0, 0}},
        {2024, 0, 15, 0, 0, 0, {2023, 12, 15, 0, 0, 0}},
        {2024, 3, 0, 0, 0, 0, {2024, 2, 29, 0, 0, 0}},  // day 0: last day of February
        {2023, 3, 0, 0, 0, 0, {2023, 2, 28, 0, 0, 0}},
        {2023, 2, 29, 0, 0, 0, {2023, 3, 1, 0, 0, 0}},  // 29 February of a common year
        {1900, 2, 29, 0, 0, 0, {1900, 3, 1, 0, 0, 0}},  // 1900 is not a leap year
        {2000, 2, 29, 0, 0, 0, {2000, 2, 29, 0, 0, 0}},  // 2000 is
        {2024, 1, 31, 23, 59, 60, {2024, 2, 1, 0, 0, 0}},
        {2024, 12, 31, 24, 0, 0, {2025, 1, 1, 0, 0, 0}},
        {2024, 4, 31, 10, 0, 0, {2024, 5, 1, 10, 0, 0}},
        {2024, 1, 1, 0, 0, -1, {2023, 12, 31, 23, 59, 59}},
        {2024, 25, 1, 0, 90, 0, {2026, 1, 1, 1, 30, 0}},
        {2024, -1, 1, 0, 0, 0, {2023, 11, 1, 0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(show(splitDateSerial(makeDateSerial(c.y, c.m, c.d, c.h, c.n, c.s))), show(c.expected))
            << c.y << " " << c.m << " " << c.d << " " << c.h << ":" << c.n << ":" << c.s;
}

TEST(PlatformDateSerial, SplitRoundsToTheNearestSecond)
{
    const double base = makeDateSerial(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(show(splitDateSerial(base + 0.4 / 86400)), "2024-12-31 23:59:59");
    EXPECT_EQ(show(splitDateSerial(base + 0.6 / 86400)), "2025-01-01 00:00:00");
    // A time stored with eight decimals of a day comes back to its second.
    const double t = makeDateSerial(2024, 6, 15, 13, 45, 7);
    const double stored = QString::number(t, 'f', 8).toDouble();
    EXPECT_EQ(show(splitDateSerial(stored)), "2024-06-15 13:45:07");
}

TEST(PlatformDateSerial, DaysInMonthAndLeapYears)
{
    EXPECT_EQ(platform::daysInMonth(2024, 2), 29);
    EXPECT_EQ(platform::daysInMonth(2023, 2), 28);
    EXPECT_EQ(platform::daysInMonth(1900, 2), 28);
    EXPECT_EQ(platform::daysInMonth(2000, 2), 29);
    EXPECT_EQ(platform::daysInMonth(2023, 4), 30);
    EXPECT_EQ(platform::daysInMonth(2023, 12), 31);
}

TEST(PlatformDateSerial, RangeOfRepresentableDates)
{
    EXPECT_EQ(show(splitDateSerial(platform::minDateSerial)), "0100-01-01 00:00:00");
    EXPECT_EQ(show(splitDateSerial(platform::maxDateSerial)), "9999-12-31 23:59:59");
    EXPECT_EQ(makeDateSerial(9999, 12, 31, 23, 59, 59), platform::maxDateSerial);
    EXPECT_EQ(errorOf([] { makeDateSerial(10000, 1, 1); }), 5);
    EXPECT_EQ(errorOf([] { makeDateSerial(9999, 12, 31, 24, 0, 0); }), 5);
    EXPECT_EQ(errorOf([] { makeDateSerial(99, 12, 31); }), 5);
    EXPECT_EQ(errorOf([] { makeDateSerial(32767, 1, 1); }), 5);
    EXPECT_EQ(show(splitDateSerial(1e12)), "9999-12-31 23:59:59");  // clamped
}

TEST(PlatformDateSerial, ClockCanBeSetByTests)
{
    const double fixed = makeDateSerial(2005, 1, 5, 9, 5, 7);
    platform::setClockForTests([fixed] { return fixed; });
    EXPECT_EQ(platform::now(), fixed);
    platform::resetClock();

    const double before = platform::toDateSerial(QDateTime::currentDateTime());
    const double pc = platform::now();
    EXPECT_NEAR(pc, before, 2.0 / 86400);
    EXPECT_NEAR(pc * 86400, std::round(pc * 86400), 1e-3);  // whole seconds of the PC clock
    EXPECT_EQ(show(splitDateSerial(platform::toDateSerial(platform::fromDateSerial(fixed)))),
              "2005-01-05 09:05:07");
}
