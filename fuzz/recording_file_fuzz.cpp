// Fuzz target: the recording file reader on arbitrary bytes. A file it takes is complete
// (1..16384 readings, finite times and values) and, written again, reads back whole.
#include "files/recording_file.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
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
    return 0;
}
