// The main window's conversion of readings and rebuild of a downloaded recording: they take
// the shared state and the committed memory image and hand them to the pure functions.
#include "core/conversion.h"
#include "core/graph_axes.h"
#include "core/rebuild.h"
#include "main_window/log1.h"

#include <algorithm>
#include <span>

namespace app {

Dynamic Log1::convertReading(const Dynamic &raw, const Dynamic &inputType, const Dynamic &rangeFactor)
{
    return app::convertReading(raw, inputType, rangeFactor, ConversionInputs::from(module1()));
}

void Log1::rebuildReadings()
{
    Module1 &m = module1();
    MemoryImage image;
    // The two blanks after the block are padding, not bytes the logger sent.
    image.received = rawData.left(std::max<qsizetype>(0, rawData.size() - 2));
    image.capacity = recordingCapacity.numberOr(0);
    image.rescaleCount = rescaleCount.numberOr(0);
    image.startAddress = startAddress.numberOr(0);
    image.recordedReadings = recordedReadings.numberOr(0);
    for (int k = 0; k <= 6; ++k)
        image.rescalePositions[std::size_t(k)] = rescalePositions[k].numberOr(0);
    image.endTime = recordingEndTime.numberOr(0);
    image.interval = recordingInterval.numberOr(0);
    image.baseRangeFactor = m.baseRangeFactor;
    const double width = m.bytesPerSample.numberOr(0);
    image.bytesPerSample = width == 1 || width == 2 ? int(width) : 0;

    const RebuiltReadings r = app::rebuildReadings(image, inputTypeCode(recordingInputType),
                                                   ConversionInputs::from(m), kMaxReadings,
                                                   kMaxMemoryBytes);
    // Only the readings whose bytes arrived, at most the newest kMaxReadings of them.
    m.readingCount = r.count();
    m.shownCount = r.count();
    for (int i = 1; i <= r.count(); ++i) {
        values[i] = shownValues[i] = r.values[std::size_t(i - 1)];
        times[i] = shownTimes[i] = r.times[std::size_t(i - 1)];
    }
    zoomed = 0;
}

void Log1::computeRecordStatistics()
{
    Module1 &m = module1();
    const int count = clampedReadingCount(m.readingCount);
    const Statistics stats = computeStatistics(std::span<const Dynamic>(&values[1], std::size_t(count)));
    m.recordMax = stats.max;
    m.recordMin = stats.min;
    m.recordAverage = stats.average;
}

} // namespace app
