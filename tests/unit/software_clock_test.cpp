/*
 * Tests the software clock, which works on six separate date and time fields rather than on one
 * serial number. The month lengths are computed for one year and passed in, so a tick or an arrow
 * step uses the February of that year even after the year field has changed. Ticks carry one
 * second through every field; arrows change one field and wrap it on its own. The PC time and a
 * stored offset in days give the fields, and confirming fields sets the offset. Serials of the
 * fields are clamped to the representable date range, and two functions lay out the date and time
 * lines.
 */
#include "core/software_clock.h"
#include "platform/date_serial.h"

#include <gtest/gtest.h>

using app::ClockField;
using app::ClockFields;
using platform::makeDateSerial;

namespace {

// ClockFields holds month, day, year, hour, minute, second in that order, while at() takes the
// year first.
ClockFields at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {std::int16_t(month), std::int16_t(day), std::int16_t(year),
            std::int16_t(hour), std::int16_t(minute), std::int16_t(second)};
}

// Fields are printed unpadded, year first, for failure messages only.
std::string show(const ClockFields &f)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(f.year).arg(f.month).arg(f.day).arg(f.hour).arg(f.minute).arg(f.second)
        .toStdString();
}

} // namespace

TEST(DialogsSoftwareClock, MonthLengthsCountEveryFourthYearAsLeap)
{
    EXPECT_EQ(app::monthLengthsFor(2024)[2], 29);
    EXPECT_EQ(app::monthLengthsFor(2023)[2], 28);
    // Every year divisible by four counts as leap, 2100 included, without the century rule.
    EXPECT_EQ(app::monthLengthsFor(2100)[2], 29);  // centuries included
    const auto l = app::monthLengthsFor(2023);
    // Index 0 is unused, so the months index as 1 to 12.
    const int expected[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(l[m], expected[m]) << "month " << m;
    // A month outside 1 to 12 has length 0.
    EXPECT_EQ(app::monthLength(l, 0), 0);
    EXPECT_EQ(app::monthLength(l, 13), 0);
}

TEST(DialogsSoftwareClock, TickRollsOverEveryField)
{
    struct Case {
        const char *what;
        ClockFields from;
        int lengthsYear;  // year whose February the dialog computed at its last reading
        ClockFields to;
    };
    // A day beyond its month's end wraps into the next month only when it is exactly one past;
    // further past, it drops to the last day. So 31 February of a leap year ticks to 29 February,
    // and 31 April to 1 May.
    const Case cases[] = {
        {"plain second", at(2024, 5, 10, 8, 30, 7), 2024, at(2024, 5, 10, 8, 30, 8)},
        {"end of minute", at(2024, 5, 10, 8, 30, 59), 2024, at(2024, 5, 10, 8, 31, 0)},
        {"end of hour", at(2024, 5, 10, 8, 59, 59), 2024, at(2024, 5, 10, 9, 0, 0)},
        {"end of day", at(2024, 5, 10, 23, 59, 59), 2024, at(2024, 5, 11, 0, 0, 0)},
        {"end of 30-day month", at(2024, 4, 30, 23, 59, 59), 2024, at(2024, 5, 1, 0, 0, 0)},
        {"end of 31-day month", at(2024, 5, 31, 23, 59, 59), 2024, at(2024, 6, 1, 0, 0, 0)},
        {"end of year", at(2004, 12, 31, 23, 59, 59), 2004, at(2005, 1, 1, 0, 0, 0)},
        {"28 Feb leap year", at(2024, 2, 28, 23, 59, 59), 2024, at(2024, 2, 29, 0, 0, 0)},
        {"29 Feb leap year", at(2024, 2, 29, 23, 59, 59), 2024, at(2024, 3, 1, 0, 0, 0)},
        {"28 Feb common year", at(2023, 2, 28, 23, 59, 59), 2023, at(2023, 3, 1, 0, 0, 0)},
        {"28 Feb 2100", at(2100, 2, 28, 23, 59, 59), 2100, at(2100, 2, 29, 0, 0, 0)},
        // February keeps the length of the year read at the last activation.
        {"year changed by arrows", at(2023, 2, 28, 23, 59, 59), 2024, at(2023, 2, 29, 0, 0, 0)},
        // Days the month arrows left beyond the month's end.
        {"one past April's end", at(2024, 4, 31, 10, 0, 0), 2024, at(2024, 5, 1, 10, 0, 1)},
        {"one past common February", at(2023, 2, 29, 10, 0, 0), 2023, at(2023, 3, 1, 10, 0, 1)},
        {"far past February", at(2024, 2, 31, 10, 0, 0), 2024, at(2024, 2, 29, 10, 0, 1)},
        {"far past common Feb", at(2023, 2, 31, 10, 0, 0), 2023, at(2023, 2, 28, 10, 0, 1)},
        {"last year stays", at(9999, 12, 31, 23, 59, 59), 9999, at(9999, 1, 1, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        ClockFields f = c.from;
        // The lengths come from the case's lengthsYear, not from the year in the fields.
        app::advanceOneSecond(f, app::monthLengthsFor(c.lengthsYear));
        EXPECT_EQ(f, c.to) << c.what << ": got " << show(f);
    }
}

TEST(DialogsSoftwareClock, ArrowsChangeOneFieldAndWrap)
{
    struct Case {
        const char *what;
        ClockFields from;
        ClockField field;
        int direction;
        ClockFields to;
    };
    const ClockFields mid = at(2024, 6, 15, 12, 30, 30);
    const Case cases[] = {
        {"month up", mid, ClockField::Month, +1, at(2024, 7, 15, 12, 30, 30)},
        {"month down", mid, ClockField::Month, -1, at(2024, 5, 15, 12, 30, 30)},
        {"month 12 up", at(2024, 12, 15), ClockField::Month, +1, at(2024, 1, 15)},
        {"month 1 down", at(2024, 1, 15), ClockField::Month, -1, at(2024, 12, 15)},
        // The month arrows leave the day alone, however long the new month is.
        {"month to Feb keeps 31", at(2024, 1, 31), ClockField::Month, +1, at(2024, 2, 31)},
        {"day up", mid, ClockField::Day, +1, at(2024, 6, 16, 12, 30, 30)},
        {"day down", mid, ClockField::Day, -1, at(2024, 6, 14, 12, 30, 30)},
        {"day last up", at(2024, 6, 30), ClockField::Day, +1, at(2024, 6, 1)},
        {"day 1 down", at(2024, 6, 1), ClockField::Day, -1, at(2024, 6, 30)},
        {"day 1 down Feb", at(2024, 2, 1), ClockField::Day, -1, at(2024, 2, 29)},
        // Past the end it counts on; it wraps only exactly one past the end.
        {"day past end up", at(2024, 2, 31), ClockField::Day, +1, at(2024, 2, 32)},
        {"year up", mid, ClockField::Year, +1, at(2025, 6, 15, 12, 30, 30)},
        {"year down", mid, ClockField::Year, -1, at(2023, 6, 15, 12, 30, 30)},
        {"year top", at(9999, 6, 15), ClockField::Year, +1, at(9999, 6, 15)},
        {"year bottom", at(100, 6, 15), ClockField::Year, -1, at(100, 6, 15)},
        {"hour 23 up", at(2024, 6, 15, 23), ClockField::Hour, +1, at(2024, 6, 15, 0)},
        {"hour 0 down", at(2024, 6, 15, 0), ClockField::Hour, -1, at(2024, 6, 15, 23)},
        {"hour up", mid, ClockField::Hour, +1, at(2024, 6, 15, 13, 30, 30)},
        {"minute 59 up", at(2024, 6, 15, 5, 59), ClockField::Minute, +1, at(2024, 6, 15, 5, 0)},
        {"minute 0 down", at(2024, 6, 15, 5, 0), ClockField::Minute, -1, at(2024, 6, 15, 5, 59)},
        {"second 59 up", at(2024, 6, 15, 5, 1, 59), ClockField::Second, +1, at(2024, 6, 15, 5, 1, 0)},
        {"second 0 down", at(2024, 6, 15, 5, 1, 0), ClockField::Second, -1, at(2024, 6, 15, 5, 1, 59)},
        {"second down", mid, ClockField::Second, -1, at(2024, 6, 15, 12, 30, 29)},
    };
    for (const Case &c : cases) {
        ClockFields f = c.from;
        // Here the lengths come from the fields' own year, so the day wraps at 29 in February
        // 2024.
        app::stepClockField(f, c.field, c.direction, app::monthLengthsFor(c.from.year));
        EXPECT_EQ(f, c.to) << c.what << ": got " << show(f);
    }
}

TEST(DialogsSoftwareClock, FieldsComeFromPcTimeLessOffset)
{
    const double pc = makeDateSerial(2024, 3, 1, 0, 0, 5);
    // An empty offset reads as no offset, so the fields are the PC time itself.
    EXPECT_EQ(app::clockFieldsAt(pc, platform::Dynamic()), at(2024, 3, 1, 0, 0, 5));
    // An offset of ten seconds crosses back over the day, month and leap-year February.
    EXPECT_EQ(app::clockFieldsAt(pc, platform::Dynamic(10.0 / 86400)), at(2024, 2, 29, 23, 59, 55));
    // The offset is taken away, so an offset of -1 day gives the day after the PC date.
    EXPECT_EQ(app::clockFieldsAt(pc, platform::Dynamic(-1.0)), at(2024, 3, 2, 0, 0, 5));
}

TEST(DialogsSoftwareClock, OffsetIsPcTimeLessConfirmedTime)
{
    // Offsets are in days: a confirmed time one hour behind the PC gives pc - confirmed = 1/24.
    const double pc = makeDateSerial(2024, 6, 15, 12, 0, 0);
    struct Case {
        const char *what;
        ClockFields confirmed;
        double offsetDays;
    };
    const Case cases[] = {
        {"same moment", at(2024, 6, 15, 12, 0, 0), 0.0},
        {"one hour behind", at(2024, 6, 15, 11, 0, 0), 1.0 / 24},
        {"one minute ahead", at(2024, 6, 15, 12, 1, 0), -1.0 / 1440},
        {"a day and a second behind", at(2024, 6, 14, 11, 59, 59), 1.0 + 1.0 / 86400},
        {"a year ahead", at(2025, 6, 15, 12, 0, 0), -365.0},
        // A day beyond its month counts on into the next month.
        {"29 Feb of a common year", at(2023, 2, 29, 12, 0, 0),
         pc - makeDateSerial(2023, 3, 1, 12, 0, 0)},
        {"31 April", at(2024, 4, 31, 12, 0, 0), pc - makeDateSerial(2024, 5, 1, 12, 0, 0)},
    };
    for (const Case &c : cases) {
        const double offset = app::clockOffsetFor(pc, c.confirmed);
        EXPECT_NEAR(offset, c.offsetDays, 1e-9) << c.what;
        // The present time at that moment is the confirmed time.
        EXPECT_NEAR(app::presentTimeAt(pc, platform::Dynamic(offset)),
                    app::clockFieldsSerial(c.confirmed), 1e-9) << c.what;
        // And reading the clock back gives the confirmed fields (once normalised).
        const ClockFields back = app::clockFieldsAt(pc + 0.5, platform::Dynamic(offset));
        // The fields are compared after normalising, both sides half a day later, and only for day
        // and month.
        const platform::DateFields want =
            platform::splitDateSerial(app::clockFieldsSerial(c.confirmed) + 0.5);
        EXPECT_EQ(back.day, want.day) << c.what;
        EXPECT_EQ(back.month, want.month) << c.what;
    }
}

TEST(DialogsSoftwareClock, SerialOfFieldsStaysRepresentable)
{
    // Day 32 of December 9999 lies beyond the last date, and its serial is clamped to
    // maxDateSerial.
    EXPECT_EQ(app::clockFieldsSerial(at(9999, 12, 32)), platform::maxDateSerial);
    // The earliest date, 1 January 100, is exactly minDateSerial.
    EXPECT_EQ(app::clockFieldsSerial(at(100, 1, 1)), platform::minDateSerial);
}

TEST(DialogsSoftwareClock, DateAndTimeLines)
{
    const ClockFields f = at(2005, 1, 5, 9, 5, 7);
    // The US order is month, day, comma, year; the other order is day, month, year.
    EXPECT_EQ(app::clockDateLine(f, "January", true), "January  5,  2005");
    EXPECT_EQ(app::clockDateLine(f, "January", false), " 5 January  2005");
    // Without a language file the month name is empty.
    EXPECT_EQ(app::clockDateLine(f, "", false), " 5   2005");
    // Every number gets one leading blank where a sign would go, so ' 5', ' 2005', ' 9' and ' 23';
    // minutes and seconds are two zero-padded digits.
    EXPECT_EQ(app::clockTimeLine(f), " 9:05:07");
    EXPECT_EQ(app::clockTimeLine(at(2005, 1, 5, 23, 59, 0)), " 23:59:00");
}
