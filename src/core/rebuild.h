#pragma once
// Rebuild of the readings of a downloaded recording from the logger's memory image. Pure:
// the image, the header values committed with it and the conversion inputs go in; the
// readings in engineering units and their times come out.
#include "core/conversion.h"
#include "platform/dynamic.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace app {

// The memory image and the status-header values committed with it at the end of a download.
struct MemoryImage {
    QByteArray received;         // the bytes of the block that arrived (no padding)
    double capacity = 0;         // readings the logger's memory holds
    double rescaleCount = 0;     // re-scalings reported by the header
    double startAddress = 0;     // start of the address walk
    double recordedReadings = 0; // readings in the image
    std::array<double, 7> rescalePositions{};  // 1..4 from the header, 5 holds 0
    double endTime = 0;          // date serial of the newest reading
    double interval = 0;         // days between readings
    platform::Dynamic baseRangeFactor;
    int bytesPerSample = 1;      // 1 or 2
};

// More readings than any status header can announce (three count bytes and half a memory).
inline constexpr long long kMaxAnnouncedReadings = 1LL << 25;

struct RebuiltReadings {
    // Element k is reading k + 1 (oldest first); a value is a number or empty.
    std::vector<platform::Dynamic> values;
    std::vector<double> times;
    int count() const { return int(values.size()); }
};

// Walks the image newest reading first, picking each sample's bytes, its range factor and
// its time, and converts it with `inputType` and `in`.
// Only readings whose bytes arrived are readings: a sample whose bytes lie beyond the
// received block (memory beyond what a transfer carries, or the padding after the block)
// is left out, and the readings around it keep their own times. At most `maxReadings` are
// kept, the newest ones; the block is read no further than `maxBytes`. A sample width other
// than 1 or 2 gives empty values.
RebuiltReadings rebuildReadings(const MemoryImage &image, int inputType, const ConversionInputs &in,
                                int maxReadings = 16384, int maxBytes = 32766);

// Position (from 1) of the sample of reading i in the memory, for `rescales` re-scalings and
// a memory of `capacity` readings: reading i itself, except after two or more re-scalings,
// when the surviving samples are spread over the memory every 2^(rescales-1) positions.
long long samplePosition(long long i, int rescales, long long capacity);

} // namespace app
