// A logger's replies on any bytes, the way a download uses them: the 22-byte status header
// decoded, the recording times worked out from it, the rest of the input taken as the
// memory block and rebuilt into readings with the header's input type, range and
// re-scalings, converted with a multiplier, temperature unit and scale profiles the input
// chooses; and a live reading converted the same way.
#include "core/conversion.h"
#include "core/rebuild.h"
#include "core/status_header.h"
#include "fuzz_input.h"
#include "walked_readings.h"

namespace {

// A profile of 31 entries: each a number from the input, or (odd first byte) no entry.
app::ProfileTable profile(fuzz::Input &in)
{
    app::ProfileTable p;
    for (int k = 0; k < 31 && in.left() > 0; ++k) {
        if (in.byte() & 1)
            continue;
        p.value[std::size_t(k)] = in.anyDouble();
        p.slope[std::size_t(k)] = in.anyDouble();
        p.usable.set(std::size_t(k));
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const QByteArray headerBytes = in.bytes(app::kStatusHeaderBytes);
    const QByteArray liveBytes = in.bytes(app::kLiveReadingBytes);
    const std::uint8_t choices = in.byte();
    const double now = in.anyDouble();
    const double baud = in.anyDouble();

    app::ConversionInputs conv;
    if (choices & 1)
        conv.selectedMultiplier = in.anyDouble();
    if (choices & 2)
        conv.fahrenheit = double(in.byte() % 3);
    if (choices & 4) {
        conv.mv100 = profile(in);
        conv.v10 = profile(in);
        conv.ma420 = profile(in);
        conv.custom = profile(in);
    }
    const QByteArray block = in.rest();

    const auto header = app::decodeStatusHeader(headerBytes);
    if (!header)
        return 0;
    const app::StatusHeader &h = *header;
    (void)app::transferTimeoutTicks(double(h.expectedBytes), baud);
    (void)app::transferProgress(double(block.size()), double(h.expectedBytes));
    const app::RecordingTimes t = app::recordingTimes(now, h.elapsedDays, h.rescaleCount, double(h.readings));

    const app::InputTypeInfo info = app::inputTypeInfo(h.inputType);
    double rangeFactor = h.rangeCode.value_or(1);
    if (info.headerRange == app::HeaderRangeRule::PowerOfHalf && h.rangeCode)
        rangeFactor = app::rangeFactorOf(*h.rangeCode);

    if (const auto live = app::decodeLiveReading(liveBytes, h.bytesPerSample)) {
        double liveRange = rangeFactor;
        if (info.liveRangeHalves() && live->rangeByte)
            liveRange = app::rangeFactorOf(*live->rangeByte);
        (void)app::convertReadingValue(live->raw, h.inputType, liveRange, conv);
    }

    app::MemoryImage image;
    image.received = block.left(app::kMaxTransferBytes);
    image.capacity = h.capacity;
    image.rescaleCount = h.rescaleCount;
    image.startAddress = double(h.startAddress);
    image.recordedReadings = fuzz::walkedReadings(h, image.received);
    if (h.positionBytes) {
        const std::array<int, 4> positions = app::rescalePositions(*h.positionBytes);
        for (std::size_t j = 1; j <= 4; ++j)
            image.rescalePositions[j] = positions[j - 1];
    }
    image.endTime = t.end;
    image.interval = t.interval;
    image.baseRangeFactor = rangeFactor;
    image.bytesPerSample = h.bytesPerSample;
    const app::RebuiltReadings r = app::rebuildReadings(image, h.inputType, conv);
    if (r.values.size() != r.times.size())
        abort();
    return 0;
}
