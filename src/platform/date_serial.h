#pragma once
// Date serials: a date and time as one double, the whole days since 30 December 1899 plus
// the time of day as a fraction of a day (noon is .5). Differences of serials are days.
// The calendar is the Gregorian one throughout; years 100 to 9999 can be represented.
#include <QDateTime>
#include <functional>
#include <optional>

namespace platform {

struct DateFields {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateFields &, const DateFields &) = default;
};

// The first and last representable moments: 1 January 100 00:00:00 and 31 December 9999
// 23:59:59.
extern const double minDateSerial;
extern const double maxDateSerial;

bool isLeapYear(int year);
// Days of a month 1..12 of a year (February 29 in leap years).
int daysInMonth(int year, int month);

// Builds a serial from fields that may overflow and roll over into the next or previous
// unit: month 13 is January of the next year, month 0 December of the year before, day 0
// the last day of the previous month, hour 24 the next day, second 60 the next minute,
// negative values count back. Raises 5 (invalid call) when the result lies outside the
// representable years.
double makeDateSerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The fields of a serial, rounded to the nearest second. A serial outside the representable
// range is clamped to it.
DateFields splitDateSerial(double serial);

// The fields of a serial of the years 100 to 99999, not clamped to the year 9999: past the
// last representable moment it is rounded up to the second, so it never reads as one of the
// representable years (that moment and a little more gives 1 January 10000 00:00:00).
// Nothing for a serial outside those years or not a number (an earlier year would read as
// one of a later century in a date).
std::optional<DateFields> unclampedDateFields(double serial);

// Conversions to and from Qt's local date and time (milliseconds kept in the fraction).
double toDateSerial(const QDateTime &t);
QDateTime fromDateSerial(double serial);

// The present PC time as a serial, in whole seconds, through the replaceable clock.
double now();
// Replaces the clock (tests set the time); resetClock() goes back to the PC clock.
void setClockForTests(std::function<double()> clock);
void resetClock();

} // namespace platform
