/*
 * Works the six clock fields of the date and time dialog. It reads them from the PC time less the
 * stored offset, advances them on the tick and steps them from the arrows. It turns them back into
 * a date serial and from there into a new offset, and formats the two display lines. The month
 * lengths come from monthLengthsFor for one year and are passed to every step; nothing here
 * recomputes them when the year changes.
 */
#include "core/software_clock.h"

#include "core/module1.h"
#include "platform/date_serial.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <algorithm>

namespace app {

MonthLengths monthLengthsFor(int year)
{
    MonthLengths lengths;
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        lengths[m] = days[m - 1];
    // Every fourth year counts as a leap year, centuries included, so 1900 gets 29 days here.
    if (year % 4 == 0)
        lengths[2] = 29;
    return lengths;
}

int monthLength(const MonthLengths &lengths, int month)
{
    return (month >= 1 && month <= 12) ? lengths[month] : 0;
}

ClockFields clockFieldsAt(double pcNow, const platform::Dynamic &offset)
{
    const platform::DateFields d = platform::splitDateSerial(presentTimeAt(pcNow, offset));
    ClockFields f;
    f.month = std::int16_t(d.month);
    f.day = std::int16_t(d.day);
    f.year = std::int16_t(d.year);
    f.hour = std::int16_t(d.hour);
    f.minute = std::int16_t(d.minute);
    f.second = std::int16_t(d.second);
    return f;
}

void advanceOneSecond(ClockFields &f, const MonthLengths &lengths)
{
    // Works in int so that the carries can be compared with 60, 24 and the month length + 1 before
    // the fields are narrowed back. Example: 31 January 23:59:59 carries the second, minute and
    // hour into a day of 32, which is 31 + 1 and so becomes 1 February.
    int second = f.second + 1, minute = f.minute, hour = f.hour;
    int day = f.day, month = f.month, year = f.year;
    if (second == 60) {
        ++minute;
        second = 0;
    }
    if (minute == 60) {
        ++hour;
        minute = 0;
    }
    if (hour == 24) {
        ++day;
        hour = 0;
    }
    if (day == monthLength(lengths, month) + 1) {
        day = 1;
        ++month;
    }
    if (month == 13) {
        // The last representable year does not carry into one a date serial cannot hold.
        year = std::min(year + 1, kLastClockYear);
        month = 1;
    }
    // Catches a day the arrows left beyond a shorter month. A day of 31 in a 28-day February
    // becomes 28 on the next tick, and 32 in a 30-day month is cut to 30 rather than carried,
    // since only exactly one past the end carries.
    if (day > monthLength(lengths, month))
        day = monthLength(lengths, month);
    f = {std::int16_t(month), std::int16_t(day), std::int16_t(year),
         std::int16_t(hour), std::int16_t(minute), std::int16_t(second)};
}

namespace {

// One step of a field that wraps from `last` to `first` going up and back going down.
std::int16_t wrapStep(int value, int direction, int first, int last)
{
    // Any direction that is not positive, 0 included, steps down.
    if (direction > 0)
        return std::int16_t(value == last ? first : value + 1);
    return std::int16_t(value == first ? last : value - 1);
}

} // namespace

void stepClockField(ClockFields &f, ClockField which, int direction, const MonthLengths &lengths)
{
    switch (which) {
    case ClockField::Month:
        f.month = wrapStep(f.month, direction, 1, 12);
        break;
    case ClockField::Day:
        if (direction > 0) {
            // Counts on past a day the month arrows left too large; wraps only at one past
            // the month's last day.
            f.day = std::int16_t(f.day + 1);
            if (f.day == monthLength(lengths, f.month) + 1)
                f.day = 1;
        } else {
            // Going down from a day beyond the month's end, such as 31 in April, only subtracts
            // one, giving 30.
            f.day = std::int16_t(f.day == 1 ? monthLength(lengths, f.month) : f.day - 1);
        }
        break;
    case ClockField::Year:
        f.year = std::int16_t(std::clamp(f.year + (direction > 0 ? 1 : -1), kFirstClockYear,
                                         kLastClockYear));
        break;
    case ClockField::Hour:
        f.hour = wrapStep(f.hour, direction, 0, 23);
        break;
    case ClockField::Minute:
        f.minute = wrapStep(f.minute, direction, 0, 59);
        break;
    case ClockField::Second:
        f.second = wrapStep(f.second, direction, 0, 59);
        break;
    }
}

double clockFieldsSerial(const ClockFields &f)
{
    try {
        return platform::makeDateSerial(f.year, f.month, f.day, f.hour, f.minute, f.second);
    } catch (const platform::PlatformError &) {
        // Only a day rolled past 31 December 9999 (or fields never read) gets here.
        return f.year >= kLastClockYear ? platform::maxDateSerial : platform::minDateSerial;
    }
}

double clockOffsetFor(double pcNow, const ClockFields &confirmed)
{
    // Example: a PC time of 45000.75 and a confirmed moment of 45000.5 give 0.25. presentTimeAt
    // subtracts that quarter day again, so the shown time starts at the confirmed moment and then
    // moves with the PC clock.
    return pcNow - clockFieldsSerial(confirmed);
}

double presentTimeAt(double pcNow, const platform::Dynamic &offset)
{
    return pcNow - offset.numberOr(0);
}

double presentTime()
{
    return presentTimeAt(platform::now(), module1().clockOffset);
}

QString clockDateLine(const ClockFields &f, const QString &monthName, bool usOrder)
{
    using platform::strText;
    if (usOrder)
        return monthName + ' ' + strText(f.day) + ", " + strText(f.year);
    return strText(f.day) + ' ' + monthName + ' ' + strText(f.year);
}

QString clockTimeLine(const ClockFields &f)
{
    using platform::formatNumber;
    // Minutes and seconds are padded to two digits, so 5 and 9 become 05 and 09.
    return platform::strText(f.hour) + ':' + formatNumber(f.minute, "00") + ':' + formatNumber(f.second, "00");
}

ClockFields sharedClockFields(const Module1 &m)
{
    // Brace order follows the ClockFields members: month, day, year, hour, minute, second.
    return {m.clockMonth, m.clockDay, m.clockYear, m.clockHour, m.clockMinute, m.clockSecond};
}

void storeSharedClockFields(Module1 &m, const ClockFields &f)
{
    m.clockMonth = f.month;
    m.clockDay = f.day;
    m.clockYear = f.year;
    m.clockHour = f.hour;
    m.clockMinute = f.minute;
    m.clockSecond = f.second;
}

} // namespace app
