// Fuzz target: the recording file reader on arbitrary bytes. A file it takes is complete
// (1..16384 readings, finite times and values) and, written again, reads back whole, with
// its readings without a value in the same places. The
// bytes as a reading line give the numbers of the general reading, bit for bit, read from
// the text or from the bytes.
#include "files/recording_file.h"
#include "files/recording_lines.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Reads the first line of `text` as a reading line, quickly and the general way; traps
// when they differ.
void compareReadingLine(const QString &text)
{
    std::vector<double> times;
    std::vector<platform::Dynamic> values;
    int quickError = 0, generalError = 0;
    std::optional<int> noTab;
    try {
        noTab = app::readReadingLines(text, 1, times, values);
    } catch (const platform::PlatformError &e) {
        quickError = e.number();
    }
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView line = QStringView(text).left(end);
    const qsizetype tab = line.indexOf(u'\t');
    double time = 0;
    std::optional<double> value;
    try {
        if (text.isEmpty())
            throw platform::PlatformError(platform::ErrInputPastEnd, "input past end of file");
        if (tab >= 0) {
            time = app::readingLineNumber(line.left(tab));
            value = app::readingLineValue(line.mid(tab + 1));
        }
    } catch (const platform::PlatformError &e) {
        generalError = e.number();
    }
    if (quickError != generalError)
        __builtin_trap();
    if (quickError)
        return;
    if (noTab.has_value() != (tab < 0))
        __builtin_trap();
    if (tab >= 0 && (times.size() != 1 || std::bit_cast<std::uint64_t>(times[0]) != std::bit_cast<std::uint64_t>(time) ||
                     values[0].isEmpty() != !value ||
                     (value && std::bit_cast<std::uint64_t>(values[0].toNumber()) != std::bit_cast<std::uint64_t>(*value))))
        __builtin_trap();
}

// The same line read from its bytes as ASCII reads as from the text (a line without TAB is
// left to the text).
void compareAsciiLine(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return;
    std::vector<double> fromText, fromBytes;
    std::vector<platform::Dynamic> textValues, byteValues;
    int textError = 0, bytesError = 0;
    bool textRead = false, bytesRead = false;
    try {
        textRead = !app::readReadingLines(QString::fromLatin1(bytes), 1, fromText, textValues);
    } catch (const platform::PlatformError &e) {
        textError = e.number();
    }
    try {
        bytesRead = app::readAsciiReadingLines(bytes, 1, fromBytes, byteValues);
    } catch (const platform::PlatformError &e) {
        bytesError = e.number();
    }
    if (textError != bytesError || textRead != bytesRead)
        __builtin_trap();
    if (textRead && (std::bit_cast<std::uint64_t>(fromText[0]) != std::bit_cast<std::uint64_t>(fromBytes[0]) ||
                     textValues[0].isEmpty() != byteValues[0].isEmpty() ||
                     std::bit_cast<std::uint64_t>(textValues[0].toNumber()) !=
                         std::bit_cast<std::uint64_t>(byteValues[0].toNumber())))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    compareReadingLine(QString::fromLatin1(bytes));
    compareAsciiLine(bytes);
    const app::RecordingReadResult r = app::readRecordingFile(bytes);
    if (!r.ok()) {
        if (!r.recording.times.empty() || !r.recording.values.empty())
            __builtin_trap();  // a refused file hands nothing over
        return 0;
    }
    const app::RecordingFile &f = r.recording;
    if (f.times.empty() || f.times.size() > std::size_t(app::kMaxRecordingReadings) ||
        f.times.size() != f.values.size())
        __builtin_trap();
    for (std::size_t i = 0; i < f.times.size(); ++i)
        if (!std::isfinite(f.times[i]) || !std::isfinite(f.values[i].numberOr(0)))
            __builtin_trap();

    app::RecordingToWrite w;
    w.times = f.times;
    w.values = f.values;
    w.description = f.description;
    w.multiplier = f.multiplier;
    w.loggerNumber = f.loggerNumber;
    w.units = f.units;
    w.unitCode = app::unitCodeForUnits(f.units).value_or(0);
    const app::RecordingReadResult again = app::readRecordingFile(app::recordingFileBytes(w));
    if (!again.ok() || again.recording.times.size() != f.times.size())
        __builtin_trap();
    // A reading without a value stays without one, and only such a reading.
    for (std::size_t i = 0; i < f.values.size(); ++i)
        if (again.recording.values[i].isEmpty() != f.values[i].isEmpty())
            __builtin_trap();
    return 0;
}
