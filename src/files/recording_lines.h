#pragma once
// The reading lines of a rev02 recording file: per line a time, a TAB and a value (or
// nothing, for a reading without a value), each number with "." or "," as its decimal separator, the line ended by CR LF, LF or CR.
// They are read straight from the file's text or its bytes, without a text per line or per
// number: the usual line ("45000.50000000<TAB>21.5") digit by digit (from bytes eight digits
// at once), any other line the general way, with the same numbers and the same errors.
#include "platform/dynamic.h"

#include <QByteArrayView>
#include <QStringView>
#include <optional>
#include <vector>

namespace app {

// A time or value of a reading line, the general way: every "," read as ".", then the
// invariant number reading (blanks anywhere dropped, the longest number at the start,
// "&H" hexadecimal, 0 when no number stands there). Raises 6 for a number beyond the
// range of a double.
double readingLineNumber(QStringView field);

// Whether a field holds nothing but blanks and TABs (or nothing at all).
bool isBlankField(QStringView field);

// The value part of a reading line: nothing for a reading without a value (a part of
// nothing but blanks and TABs), else the number as readingLineNumber reads it.
std::optional<double> readingLineValue(QStringView field);

// Reads `count` reading lines from the start of `text`, appending each line's time to
// `times` and its value to `values` (the empty value for a reading without one). Returns
// the number (from 1) of the first line without a TAB, or nothing when all lines were read.
// Raises 62 when the text ends before a line starts, 6 for a number beyond the range of a
// double.
std::optional<int> readReadingLines(QStringView text, int count, std::vector<double> &times,
                                    std::vector<platform::Dynamic> &values);

// The same from the bytes of a file whose lines are ASCII, read as those characters. False
// when a line is not read (a line without a TAB, with a byte beyond ASCII): the text decides
// then. Raises as readReadingLines does.
bool readAsciiReadingLines(QByteArrayView bytes, int count, std::vector<double> &times,
                           std::vector<platform::Dynamic> &values);

} // namespace app
