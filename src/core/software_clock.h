#pragma once
// The software clock of the date and time dialog, without any widget: six fields that a
// one-second tick advances and the arrow buttons change, the lengths of the months they
// use, the lines the dialog shows, and the clock offset that OK stores.
//
// The program never sets the PC clock. Its present time is the PC time less the clock
// offset, a difference of two date serials in days.
#include "platform/bounded_array.h"
#include "platform/dynamic.h"

#include <QString>
#include <cstdint>

namespace app {

struct Module1;

// Years the clock can show. A date serial represents years 100 to 9999; the year arrows
// stop at these ends and the tick does not carry past the last year.
inline constexpr int kFirstClockYear = 100;
inline constexpr int kLastClockYear = 9999;

struct ClockFields {
    std::int16_t month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    friend bool operator==(const ClockFields &, const ClockFields &) = default;
};

// Days of months 1..12 (element 0 unused). February has 29 days when the year divides by
// 4, centuries included, as the dialog has always counted.
using MonthLengths = platform::BoundedArray<int, 0, 12>;
MonthLengths monthLengthsFor(int year);

// Days of `month` in `lengths`; 0 for a month outside 1..12, so a tick on fields that were
// never read cannot index outside the table.
int monthLength(const MonthLengths &lengths, int month);

// The six fields of the present time: the date serial `pcNow` less `offset`, taken as
// presentTimeAt takes it. The PC time is taken once, so the fields always belong to the
// same moment.
ClockFields clockFieldsAt(double pcNow, const platform::Dynamic &offset);

// One second on: seconds carry into minutes, hours, days, months and years. A day one past
// the end of its month starts the next month; a day left further beyond it (by the month
// arrows) is cut back to the month's last day.
void advanceOneSecond(ClockFields &f, const MonthLengths &lengths);

enum class ClockField { Month, Day, Year, Hour, Minute, Second };

// The up (+1) or down (-1) arrow of one field. Month, hour, minute and second wrap within
// their ranges; the day wraps from 1 to the month's last day going down, and going up
// becomes 1 only when it reaches one past the month's last day; the year stays within
// kFirstClockYear..kLastClockYear.
void stepClockField(ClockFields &f, ClockField which, int direction, const MonthLengths &lengths);

// The moment the fields name, as a date serial. A day beyond the end of its month counts on
// into the next month (29 February of a common year is 1 March). Kept within the
// representable range.
double clockFieldsSerial(const ClockFields &f);

// The offset OK stores: the PC time less the confirmed moment, in days.
double clockOffsetFor(double pcNow, const ClockFields &confirmed);

// The program's present time: the PC time less the offset (empty, or anything that is not a
// number, counts as 0).
double presentTimeAt(double pcNow, const platform::Dynamic &offset);
// The same with the PC clock and the shared clock offset.
double presentTime();

// The date line: "January 5, 2005" in US order, "5 January 2005" otherwise, each number as
// the signed number text (a blank before a number that is not negative).
QString clockDateLine(const ClockFields &f, const QString &monthName, bool usOrder);
// The time line: the hour as signed number text, then ":mm:ss" with two digits each.
QString clockTimeLine(const ClockFields &f);

// The clock fields of the shared state.
ClockFields sharedClockFields(const Module1 &m);
void storeSharedClockFields(Module1 &m, const ClockFields &f);

} // namespace app
