#include "files/recording_file.h"

#include "core/input_types.h"
#include "files/file_safe.h"
#include "files/recording_lines.h"

#include "platform/date_serial.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/statement_file.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace app {

using platform::Dynamic;
using platform::PlatformError;
using platform::StatementReader;
using platform::StatementWriter;

namespace {

const QString kTimePattern = QStringLiteral("#####.########");

// The thousands separator that goes with a decimal separator (the patterns of the file do
// not group digits, but the formatter needs one).
QChar groupSeparatorBeside(QChar decimalSeparator)
{
    return decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

// A header number: bare in the file form, a text quoted, empty as nothing.
QString headerValue(const Dynamic &v)
{
    return v.isText() ? quotedField(v.toText()) : StatementWriter::statementText({v});
}

// A time or value that arrived as a text, as a number by the invariant reading (an empty
// text is 0); a number stays. Non-finite numbers are refused.
double invariantNumber(const QString &text)
{
    const double v = platform::val(text);
    if (!std::isfinite(v))
        throw PlatformError(platform::ErrOverflow, "not a finite number: " + text);
    return v;
}

double fieldNumber(const Dynamic &field)
{
    if (field.isText())
        return invariantNumber(field.toText());
    const double v = field.numberOr(0);
    if (!std::isfinite(v))
        throw PlatformError(platform::ErrOverflow, "not a finite number");
    return v;
}

} // namespace

QString recordingValuePattern(double code)
{
    return QString::fromLatin1(inputTypeRow(code).recordingPattern);
}

QString formatWithSeparator(const Dynamic &value, const QString &pattern, QChar decimalSeparator)
{
    return platform::NumberPattern(pattern).formatValue(value, decimalSeparator, groupSeparatorBeside(decimalSeparator));
}

QString recordingStatisticsLine(const Dynamic &max, const Dynamic &min, const Dynamic &average,
                                const QString &pattern, QChar sep)
{
    const QString gap(9, QLatin1Char(' '));
    return QStringLiteral("Max = ") + formatWithSeparator(max, pattern, sep) + gap + QStringLiteral("Min = ") +
           formatWithSeparator(min, pattern, sep) + gap + QStringLiteral("Avg = ") +
           formatWithSeparator(average, pattern, sep);
}

QByteArray recordingFileBytes(const RecordingToWrite &r)
{
    const std::size_t count = std::min(r.times.size(), r.values.size());
    QByteArray out;
    auto headerLine = [&out](const QString &text) {
        out += text.toUtf8();
        out += "\r\n";
    };
    headerLine(quotedField(QString::fromLatin1(kRecordingMagic)));
    headerLine(quotedField(QString::fromLatin1(kRecordingRevision)));
    headerLine(StatementWriter::numberText(double(count)));
    for (const QString &text : r.description)
        headerLine(quotedField(text));
    headerLine(headerValue(r.multiplier));
    headerLine(headerValue(r.loggerNumber));
    headerLine(quotedField(r.units));

    // The readings go straight into the file's bytes, each pattern taken apart once: the
    // array is kept longer than the longest usual line ahead of `size`, its written part.
    const platform::NumberPattern timePattern(kTimePattern);
    const platform::NumberPattern valuePattern(recordingValuePattern(r.unitCode));
    const QChar sep = r.decimalSeparator, group = groupSeparatorBeside(sep);
    constexpr qsizetype kLongestLine = 2 * platform::NumberPattern::kMaxPlaceholderText + 3;
    constexpr qsizetype kUsualLine = 24;  // "45000.12345678\t-123.45\r\n"
    qsizetype size = out.size();
    out.resize(size + kLongestLine + kUsualLine * qsizetype(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (out.size() - size < kLongestLine)
            out.resize(size + kLongestLine + kUsualLine * qsizetype(count - i));
        // The usual reading: a number under a pattern of placeholders, written in place.
        char *const line = out.data() + size;
        const Dynamic &value = r.values[i];
        char *end = value.isNumber() ? timePattern.writePlaceholders(line, r.times[i], sep) : nullptr;
        if (end) {
            *end++ = '\t';
            end = valuePattern.writePlaceholders(end, value.toNumber(), sep);
        }
        if (end) {
            *end++ = '\r';
            *end++ = '\n';
            size = end - out.constData();
            continue;
        }
        platform::NumberPattern::Utf8Text text;
        timePattern.appendTo(text, r.times[i], sep, group);
        text.append('\t');
        valuePattern.appendValueTo(text, value, sep, group);
        text.append("\r\n", 2);
        out.resize(size);
        out.append(text.constData(), text.size());
        size = out.size();
    }
    out.resize(size);
    return out;
}

std::optional<int> unitCodeForUnits(const QString &units) { return codeForOpenedUnits(units); }

Dynamic multiplierForUnitCode(double unitCode, const Dynamic &multiplier)
{
    if (const std::optional<double> forced = inputTypeRow(unitCode).openedMultiplier)
        return Dynamic(*forced);
    return multiplier;
}

namespace {

// Why a file is refused.
struct Refusal {
    RecordingReadError error;
    QString detail;
};

// The header: magic, revision, count (put in *count), the texts of rev01 and rev02,
// multiplier, logger number, units.
std::optional<Refusal> readHeader(StatementReader &in, RecordingFile &rec, int *count)
{
    const Dynamic magic = in.readField();
    if (!magic.isText() || magic.toText() != QLatin1String(kRecordingMagic))
        return Refusal{RecordingReadError::NotRecordingFile, QStringLiteral("not a recording file")};

    rec.revision = in.readText();
    const double n = fieldNumber(in.readField());
    if (n != std::floor(n) || n < 1 || n > kMaxRecordingReadings)
        return Refusal{RecordingReadError::NotReadable,
                       QStringLiteral("count %1 is not a whole number from 1 to %2").arg(n).arg(kMaxRecordingReadings)};
    *count = int(n);

    if (rec.revision == QLatin1String("rev02") || rec.revision == QLatin1String("rev01"))
        for (QString &text : rec.description)
            text = in.readText();

    rec.multiplier = in.readField();
    if (rec.multiplier.isText() && !rec.multiplier.isNumeric())
        return Refusal{RecordingReadError::NotReadable, QStringLiteral("multiplier is not a number")};
    if (rec.multiplier.numberOr(0) == 0)
        rec.multiplier = 1;
    rec.loggerNumber = in.readField();
    rec.units = in.readText();
    return std::nullopt;
}

// How far into a file its header is looked for without decoding all of it.
constexpr qsizetype kHeaderBytes = 4096;

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// The usual file read without decoding all of it: rev02, an ASCII header in the first
// bytes, ASCII reading lines. The header is read from the text of those bytes alone, which
// reads as the whole file's text does when every field ends before their end (ASCII reads
// the same in either decoding); the lines are read from the bytes. False when the file is
// not such a file or anything about it is unusual (a refusal, an error): the whole file's
// text decides then.
bool readUsualFile(const QByteArray &bytes, RecordingFile &rec)
{
    const QByteArray head = bytes.left(kHeaderBytes);
    if (!isAscii(head))
        return false;
    try {
        StatementReader in = StatementReader::fromBytes(head);
        int n = 0;
        if (readHeader(in, rec, &n) || rec.revision != QLatin1String("rev02"))
            return false;
        const qsizetype at = head.size() - in.remaining().size();
        if (at >= head.size() && head.size() < bytes.size())
            return false;
        rec.times.reserve(std::size_t(n));
        rec.values.reserve(std::size_t(n));
        return readAsciiReadingLines(QByteArrayView(bytes).sliced(at), n, rec.times, rec.values);
    } catch (const PlatformError &) {
        return false;
    }
}

} // namespace

RecordingReadResult readRecordingFile(const QByteArray &bytes)
{
    RecordingReadResult result;
    auto refuse = [&result](RecordingReadError error, const QString &detail) {
        result.error = error;
        result.detail = detail;
        result.recording = RecordingFile();
        return result;
    };
    if (bytes.size() > kMaxRecordingFileBytes)
        return refuse(RecordingReadError::NotReadable, QStringLiteral("larger than any recording"));

    RecordingFile &rec = result.recording;
    if (!readUsualFile(bytes, rec)) {
        rec = RecordingFile();
        try {
            StatementReader in = StatementReader::fromBytes(bytes);
            int n = 0;
            if (const std::optional<Refusal> r = readHeader(in, rec, &n))
                return refuse(r->error, r->detail);
            rec.times.reserve(std::size_t(n));
            rec.values.reserve(std::size_t(n));
            if (rec.revision == QLatin1String("rev02")) {
                if (const std::optional<int> line = readReadingLines(in.remaining(), n, rec.times, rec.values))
                    return refuse(RecordingReadError::NotReadable, QStringLiteral("reading %1 has no TAB").arg(*line));
            } else {
                for (int i = 1; i <= n; ++i) {
                    rec.times.push_back(fieldNumber(in.readField()));
                    // A value field of nothing, or of blanks alone, is a reading without
                    // a value, as in a rev02 line.
                    Dynamic value = in.readField();
                    if (value.isText() && isBlankField(value.toText()))
                        value = Dynamic();
                    if (!value.isEmpty())
                        value = fieldNumber(value);
                    rec.values.push_back(std::move(value));
                }
            }
        } catch (const PlatformError &e) {
            return refuse(RecordingReadError::NotReadable,
                          QStringLiteral("error %1 (%2)").arg(e.number()).arg(e.detail()));
        }
    }
    if (const std::optional<RecordingMisfit> misfit = firstRecordingMisfit(rec.times, rec.values))
        return refuse(RecordingReadError::NotReadable, recordingMisfitText(*misfit));
    return result;
}

// Only what the graph can draw: no logger gives other times or values.
std::optional<RecordingMisfit> firstRecordingMisfit(std::span<const double> times, std::span<const Dynamic> values)
{
    using Kind = RecordingMisfit::Kind;
    const std::size_t count = std::min(times.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = times[i];
        if (!(t >= platform::minDateSerial && t <= platform::maxDateSerial))
            return RecordingMisfit{i + 1, platform::unclampedDateFields(t) ? Kind::NoDate : Kind::FarFromDates, t};
        if (i > 0 && t < times[i - 1])
            return RecordingMisfit{i + 1, Kind::BackInTime, t};
        if (t - times[0] > kMaxRecordingSpanDays)
            return RecordingMisfit{i + 1, Kind::TooLong, t - times[0]};
        if (!recordingValueFits(values[i]))
            return RecordingMisfit{i + 1, Kind::ValueTooLarge, values[i].toNumber()};
    }
    return std::nullopt;
}

const char *recordingMisfitPattern(RecordingMisfit::Kind kind)
{
    switch (kind) {
    case RecordingMisfit::Kind::NoDate:
        return "Reading %1 has the time %2, beyond the dates of the years 100 to 9999 that a recording file holds.";
    case RecordingMisfit::Kind::FarFromDates:
        return "Reading %1 has a time outside the years 100 to 9999; a recording file holds only dates of those "
               "years.";
    case RecordingMisfit::Kind::BackInTime:
        return "Reading %1 has a time before the one of the reading before it, which a recording file does not "
               "hold.";
    case RecordingMisfit::Kind::TooLong:
        return "Reading %1 lies %2 days after the first, beyond the %3 that a recording file holds.";
    case RecordingMisfit::Kind::ValueTooLarge:
        break;
    }
    return "Reading %1 has the value %2, beyond the +-%3 that a recording file holds.";
}

QString recordingMisfitText(const RecordingMisfit &misfit, const QString &pattern, const QString &datePattern)
{
    // Each kind fills only the placeholders its pattern has: a translation may put them in
    // any order.
    const QString reading = QString::number(misfit.reading);
    switch (misfit.kind) {
    case RecordingMisfit::Kind::NoDate:
        if (const std::optional<platform::DateFields> date = platform::unclampedDateFields(misfit.number))
            return pattern.arg(reading, platform::formatDateFields(*date, datePattern));
        break;
    case RecordingMisfit::Kind::FarFromDates:
    case RecordingMisfit::Kind::BackInTime:
        return pattern.arg(reading);
    case RecordingMisfit::Kind::TooLong: {
        // Whole days, never rounded down to the limit they pass.
        const platform::NumberPattern days(QStringLiteral("#,##0"));
        return pattern.arg(reading, days.format(std::max(std::round(misfit.number), kMaxRecordingSpanDays + 1)),
                           days.format(kMaxRecordingSpanDays));
    }
    case RecordingMisfit::Kind::ValueTooLarge:
        return pattern.arg(reading, QString::number(misfit.number, 'g', 15),
                           QString::number(kMaxRecordingValue, 'f', 0));
    }
    return pattern.arg(reading);
}

QString recordingMisfitText(const RecordingMisfit &misfit)
{
    return recordingMisfitText(misfit, QString::fromLatin1(recordingMisfitPattern(misfit.kind)),
                               QStringLiteral("yyyy-mm-dd hh:nn:ss"));
}

std::vector<double> recordingFileTimes(std::span<const double> times)
{
    const platform::NumberPattern pattern(kTimePattern);
    std::vector<double> out;
    out.reserve(times.size());
    for (const double t : times) {
        double written = t;
        try {
            written = readingLineNumber(pattern.format(t, QLatin1Char('.'), QLatin1Char(',')));
        } catch (const PlatformError &) {
            // Beyond a double as text: no date either way.
        }
        out.push_back(written);
    }
    return out;
}

QString recordingSaveName(const QString &chosen)
{
    const qsizetype at = chosen.size() >= 4 ? chosen.size() - 4 : 0;
    if (chosen.isEmpty() || chosen.at(at) != QLatin1Char('.'))
        return chosen + QStringLiteral(".txt");
    return chosen;
}

} // namespace app
