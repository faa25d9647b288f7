// Fuzz target: a status header (the first 22 bytes) and the memory block after it, decoded
// and rebuilt into readings the way a download commits them. The rebuild keeps only the
// readings whose bytes arrived, never more than the arrays hold, each with its time.
#include "core/rebuild.h"
#include "core/status_header.h"
#include "walked_readings.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<app::StatusHeader> h = app::decodeStatusHeader(bytes.left(app::kStatusHeaderBytes));
    if (!h)
        return 0;
    const app::RecordingTimes t = app::recordingTimes(45000.5, h->elapsedDays, h->rescaleCount, double(h->readings));

    app::MemoryImage image;
    image.received = bytes.mid(app::kStatusHeaderBytes, qsizetype(h->expectedBytes));
    image.capacity = h->capacity;
    image.rescaleCount = h->rescaleCount;
    image.startAddress = double(h->startAddress);
    image.recordedReadings = fuzz::walkedReadings(*h, image.received);
    if (h->positionBytes) {
        const std::array<int, 4> p = app::rescalePositions(*h->positionBytes);
        for (std::size_t j = 0; j < 4; ++j)
            image.rescalePositions[j + 1] = p[j];
    }
    image.endTime = t.end;
    image.interval = t.interval;
    image.baseRangeFactor = platform::Dynamic(h->rangeCode ? app::rangeFactorOf(*h->rangeCode) : 1.0);
    image.bytesPerSample = h->bytesPerSample;

    app::ConversionInputs in;
    in.fahrenheit = 0;
    in.selectedMultiplier = 1;
    const app::RebuiltReadings r = app::rebuildReadings(image, h->inputType, in);
    if (r.count() > 16384 || r.count() > h->readings || r.times.size() != r.values.size())
        __builtin_trap();
    // Oldest first: the times do not fall.
    for (std::size_t k = 1; k < r.times.size(); ++k)
        if (t.interval >= 0 && r.times[k - 1] > r.times[k])
            __builtin_trap();
    return 0;
}
