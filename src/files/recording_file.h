#pragma once
// The recording text file (".txt"): a recording saved by the program and opened again.
//   1      "loggerfile"                      quoted
//   2      revision "rev02"                  quoted
//   3      number of reading lines           bare number
//   4..10  title, ident, description, line 4, location, line 6, statistics line (quoted)
//   11     multiplier                        bare number
//   12     logger number                     bare number
//   13     units text                        quoted
//   14..   one reading per line: the time (a date serial, "#####.########"), a TAB, the
//          value under the pattern of the units code; both with the regional decimal
//          separator
// Lines end with CR LF. The reader also takes "rev01" files (each reading two fields, time
// and value) and files of any other revision (no description texts, the field after the
// count is the multiplier). It reads the header field by field, so the line breaks between
// header fields do not matter, and it takes "," as well as "." in rev02 reading lines. A
// value of nothing or of blanks alone is a reading without a value, as a download holds
// one outside its table: the writer writes it as nothing after the TAB.
#include "platform/dynamic.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace app {

inline constexpr const char *kRecordingMagic = "loggerfile";
inline constexpr const char *kRecordingRevision = "rev02";
inline constexpr const char *kRecordingFileFilter = "txt files (*.txt)|*.txt";
// Most readings a recording holds, and the largest file the reader looks at: a file of
// 16384 readings with long description texts stays far below it.
inline constexpr int kMaxRecordingReadings = 16384;
inline constexpr qint64 kMaxRecordingFileBytes = 16 * 1024 * 1024;
// The largest size of a value a recording may hold: far beyond what any logger and scale
// give, and still labelled whole by the graph's axis and statistics (ten digits).
inline constexpr double kMaxRecordingValue = 1e9;
// Whether a reading's value may stand in a recording file: the empty value, a text, or a
// number within +-kMaxRecordingValue.
inline bool recordingValueFits(const platform::Dynamic &v)
{
    return !v.isNumber() || std::abs(v.toNumber()) <= kMaxRecordingValue;
}
// The longest time a recording may span, in days: a hundred years, where a logger's clock
// counts seven and a half, and the graph's time grid still covers it.
inline constexpr double kMaxRecordingSpanDays = 36525;

// A reading that a recording file cannot hold: its number from 1, and why.
struct RecordingMisfit {
    enum class Kind {
        NoDate,         // its time is a date after the year 9999 (up to the year 99999)
        FarFromDates,   // its time lies before the year 100 or after 99999, or is no number
        BackInTime,     // its time lies before the one of the reading before it
        TooLong,        // its time lies more than kMaxRecordingSpanDays after the first
        ValueTooLarge,  // its value is beyond +-kMaxRecordingValue
    };
    std::size_t reading = 0;
    Kind kind = Kind::NoDate;
    double number = 0;  // the time, the days after the first, or the value
};
// The rule every recording file keeps, for Save As as for Open: the first reading that
// breaks it, or nothing.
std::optional<RecordingMisfit> firstRecordingMisfit(std::span<const double> times,
                                                    std::span<const platform::Dynamic> values);
// What is wrong with a reading of that kind, as an English sentence pattern: %1 the
// reading's number, %2 its time as a date, days after the first or value, %3 the limit it
// passes (only the placeholders its kind needs).
const char *recordingMisfitPattern(RecordingMisfit::Kind kind);
// That sentence for the reading, from `pattern` (a translation of its kind's pattern): a
// time through the date pattern `datePattern` (its year in full: it may have five digits),
// days as a whole number with the regional thousands separator. "Reading 12 has the time
// 01/01/10000 00:00:00, beyond ...".
QString recordingMisfitText(const RecordingMisfit &misfit, const QString &pattern, const QString &datePattern);
// The same from the English pattern, the time as "yyyy-mm-dd hh:nn:ss" (for the log).
QString recordingMisfitText(const RecordingMisfit &misfit);
// The times as a file written from them gives them back: rounded to the eight decimals of
// a day that its reading lines hold.
std::vector<double> recordingFileTimes(std::span<const double> times);

// The seven description texts in file order: title, ident, description, line 4, location,
// line 6, statistics line.
using DescriptionTexts = std::array<QString, 7>;

// Pattern of the values in reading lines and in the statistics line for a units code (an
// input-type code after a download, a units code 1..11 after File Open). Empty: the
// general number format.
QString recordingValuePattern(double unitCode);

// A number or the empty value through a pattern, with `decimalSeparator` as its decimal
// separator whatever the regional settings (the patterns here have no grouping).
QString formatWithSeparator(const platform::Dynamic &value, const QString &pattern, QChar decimalSeparator);

// "Max = " max "         Min = " min "         Avg = " average, each under `pattern`.
QString recordingStatisticsLine(const platform::Dynamic &max, const platform::Dynamic &min,
                                const platform::Dynamic &average, const QString &pattern,
                                QChar decimalSeparator);

// What the writer needs: the readings to save (times and values of equal length), the
// seven texts (the statistics line already built), the header numbers, the units and the
// units code that selects the value pattern, and the regional decimal separator.
struct RecordingToWrite {
    std::span<const double> times;
    std::span<const platform::Dynamic> values;
    DescriptionTexts description;
    platform::Dynamic multiplier;
    platform::Dynamic loggerNumber;
    QString units;
    double unitCode = 0;
    QChar decimalSeparator = QLatin1Char('.');
};

// The file's bytes: the lines in UTF-8, each ended by CR LF. A double quote inside a text
// is written as two apostrophes, so no text can end its field early.
QByteArray recordingFileBytes(const RecordingToWrite &r);

// The units code a units text selects ("degF" 1, "degC" 2, "kOhm" 3, "Volt" 4, "Amp" 5,
// "% RH" 6, "A rms" 7, "V rms" 10, "V rms " 11), by exact comparison; nothing for others.
std::optional<int> unitCodeForUnits(const QString &units);
// The multiplier a units code forces: 2 for 10, 1 for 11; others keep `multiplier`.
platform::Dynamic multiplierForUnitCode(double unitCode, const platform::Dynamic &multiplier);

// A recording as read from a file.
struct RecordingFile {
    QString revision;
    DescriptionTexts description;   // all empty for a revision other than rev01 and rev02
    platform::Dynamic multiplier;   // as read; 0 or empty became 1
    platform::Dynamic loggerNumber;
    QString units;
    std::vector<double> times;      // one per reading, 1..16384 of them
    std::vector<platform::Dynamic> values;  // numbers, or empty for a reading without a value
};

enum class RecordingReadError {
    None,
    NotRecordingFile,  // the first field is not "loggerfile"
    NotReadable,       // anything else: cut short, bad count, a line without its TAB, ...
};

struct RecordingReadResult {
    RecordingReadError error = RecordingReadError::None;
    RecordingFile recording;  // complete only when error is None
    QString detail;           // why it was refused, for the log
    bool ok() const { return error == RecordingReadError::None; }
};

// Reads a recording file's bytes. A file is taken whole or refused: the count must be a
// whole number from 1 to 16384, every reading must be there (a rev02 line with its TAB),
// the readings must keep the rule of firstRecordingMisfit, and the file must be no larger
// than kMaxRecordingFileBytes.
RecordingReadResult readRecordingFile(const QByteArray &bytes);

// The name Save As writes: ".txt" is added unless the fourth character from the end (the
// first of a shorter name) is a ".".
QString recordingSaveName(const QString &chosen);

} // namespace app
