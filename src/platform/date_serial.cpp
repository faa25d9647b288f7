/*
 * Converts between calendar fields and date serials by counting days with a proleptic Gregorian
 * day-number algorithm, shifted so that 30 December 1899 is serial day 0. makeDateSerial turns
 * overflowing fields into whole seconds. splitDateSerial and unclampedDateFields turn seconds back
 * into fields through fieldsOfSeconds. now() reads a replaceable clock.
 */
#include "platform/date_serial.h"

#include "platform/errors.h"

#include <cmath>

namespace platform {

namespace {

constexpr qint64 SecondsPerDay = 86400;

// Rounds toward negative infinity where C++ division truncates: floorDiv(-1, 12) gives -1, not 0,
// so month 0 and days before the epoch fall in the earlier period.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar (month 1..12).
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Counting the year from March puts February's leap day at its end, so January and February
    // belong to the year before here.
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int *year, int *month, int *day)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    *year = int(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

// The day number of the serial epoch; subtracting it makes 30 December 1899 serial day 0.
const qint64 epochDays = daysFromCivil(1899, 12, 30);

// Whole days of a serial day number from fields that may overflow.
qint64 serialDays(int year, int month, int day)
{
    const qint64 m0 = qint64(month) - 1;
    // Month 13 gives m0 = 12, the year one up and m = 1; month 0 gives m0 = -1, the year one down
    // and m = 12. Day overflow needs no such step because it is added as a plain day count.
    const qint64 y = qint64(year) + floorDiv(m0, 12);
    const int m = int(m0 - floorDiv(m0, 12) * 12) + 1;
    return daysFromCivil(y, m, 1) + (qint64(day) - 1) - epochDays;
}

std::function<double()> &clockFunction()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

const double minDateSerial = double(serialDays(100, 1, 1));
const double maxDateSerial = double(serialDays(9999, 12, 31)) + double(SecondsPerDay - 1) / SecondsPerDay;

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = int(((month - 1) % 12 + 12) % 12);
    return (m == 1 && isLeapYear(year)) ? 29 : days[m];
}

double makeDateSerial(int year, int month, int day, int hour, int minute, int second)
{
    const qint64 seconds = serialDays(year, month, day) * SecondsPerDay + qint64(hour) * 3600 +
                           qint64(minute) * 60 + qint64(second);
    const double serial = double(seconds) / SecondsPerDay;
    // The check is on the final serial, so fields that roll past 31 December 9999 raise even when
    // the year given lies in range.
    if (serial < minDateSerial || serial > maxDateSerial)
        throw PlatformError(ErrInvalidCall, QStringLiteral("date outside the years 100 to 9999"));
    return serial;
}

namespace {

// The fields of a moment given in whole seconds from the start of serial day 0.
DateFields fieldsOfSeconds(qint64 total)
{
    const qint64 days = floorDiv(total, SecondsPerDay);
    const qint64 secs = total - days * SecondsPerDay;
    DateFields f;
    civilFromDays(days + epochDays, &f.year, &f.month, &f.day);
    f.hour = int(secs / 3600);
    f.minute = int(secs / 60 % 60);
    f.second = int(secs % 60);
    return f;
}

} // namespace

DateFields splitDateSerial(double serial)
{
    if (!(serial >= minDateSerial))  // also NaN
        serial = minDateSerial;
    if (serial > maxDateSerial)
        serial = maxDateSerial;
    // Rounding to the nearest second can carry a serial less than half a second short of midnight
    // into the next day.
    return fieldsOfSeconds(std::llround(serial * SecondsPerDay));
}

std::optional<DateFields> unclampedDateFields(double serial)
{
    static const double last = double(serialDays(99999, 12, 31)) + double(SecondsPerDay - 1) / SecondsPerDay;
    if (!(serial >= minDateSerial && serial <= last))  // also NaN
        return std::nullopt;
    const double seconds = serial * SecondsPerDay;
    // Past maxDateSerial the seconds round up, so any fraction beyond 23:59:59 on 31 December 9999
    // reads as 1 January 10000 and never as that year's last second.
    return fieldsOfSeconds(serial > maxDateSerial ? qint64(std::ceil(seconds)) : std::llround(seconds));
}

double toDateSerial(const QDateTime &t)
{
    const QDate d = t.date();
    const double days = double(serialDays(d.year(), d.month(), d.day()));
    return days + double(t.time().msecsSinceStartOfDay()) / (SecondsPerDay * 1000.0);
}

QDateTime fromDateSerial(double serial)
{
    const DateFields f = splitDateSerial(serial);
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second));
}

double now()
{
    if (clockFunction())
        return clockFunction()();
    QDateTime t = QDateTime::currentDateTime();
    // Dropping the milliseconds makes now() return whole seconds.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return toDateSerial(t);
}

void setClockForTests(std::function<double()> clock) { clockFunction() = std::move(clock); }

void resetClock() { clockFunction() = nullptr; }

} // namespace platform
