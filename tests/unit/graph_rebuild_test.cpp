// Rebuild of the readings from a logger's memory image: sample layouts, range changes,
// the re-scaled address walk, times, and images or headers that do not fit the arrays.
#include "main_window/rebuild.h"

#include <gtest/gtest.h>
#include <vector>

using app::ConversionInputs;
using app::MemoryImage;
using app::rebuildReadings;
using app::RebuiltReadings;
using app::samplePosition;
using platform::Dynamic;

namespace {

constexpr double kEnd = 45000.5;             // a date serial
constexpr double kInterval = 1.0 / 98304;    // one elapsed count

QByteArray withBlanks(const std::vector<int> &bytes)
{
    QByteArray a;
    for (int b : bytes)
        a.append(char(b));
    return a + "  ";
}

// Readings of type 19 (raw / (2 x range)) with range 0.5 come out as the raw value.
MemoryImage oneByteImage(const std::vector<int> &bytes)
{
    MemoryImage m;
    m.rawData = withBlanks(bytes);
    m.capacity = 2048;
    m.rescaleCount = 0;
    m.recordedReadings = double(bytes.size());
    m.startAddress = double(bytes.size()) - 1;
    m.endTime = kEnd;
    m.interval = kInterval;
    m.baseRangeFactor = Dynamic(0.5);
    m.bytesPerSample = 1;
    return m;
}

std::vector<double> numbers(const RebuiltReadings &r)
{
    std::vector<double> out;
    for (const Dynamic &v : r.values)
        out.push_back(v.isEmpty() ? -99999 : v.toNumber());
    return out;
}

} // namespace

TEST(GraphRebuild, OneByteSamplesInOrderWithTimes)
{
    const RebuiltReadings r = rebuildReadings(oneByteImage({10, 20, 30, 40, 255}), 19, {});
    EXPECT_EQ(numbers(r), (std::vector<double>{10, 20, 30, 40, 255}));
    ASSERT_EQ(r.times.size(), 5u);
    EXPECT_EQ(r.times[4], kEnd);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(r.times[std::size_t(i)], kEnd - (4 - i) * kInterval, 1e-9);
    EXPECT_LT(r.times[0], r.times[1]);
}

TEST(GraphRebuild, SingleReading)
{
    const RebuiltReadings r = rebuildReadings(oneByteImage({42}), 19, {});
    EXPECT_EQ(numbers(r), (std::vector<double>{42}));
    EXPECT_EQ(r.times, (std::vector<double>{kEnd}));
}

TEST(GraphRebuild, TwoByteSamples)
{
    MemoryImage m = oneByteImage({});
    // Little-endian words / 16 - 2048: (16, 128) is 1.0, (0, 0) is -2048, (8, 129) 17.5.
    m.rawData = withBlanks({16, 128, 0, 0, 8, 129});
    m.recordedReadings = 3;
    m.startAddress = 2;
    m.bytesPerSample = 2;
    m.baseRangeFactor = Dynamic(1);
    ConversionInputs in;
    in.fahrenheit = 0;
    EXPECT_EQ(numbers(rebuildReadings(m, 64, in)), (std::vector<double>{1.0, -2048, 16.5}));
    in.fahrenheit = 1;
    EXPECT_EQ(numbers(rebuildReadings(m, 65, in)), (std::vector<double>{33.8, -3654.4, 61.7}));
}

TEST(GraphRebuild, RangeChangesDoubleTheRangeFactorBelowEachPosition)
{
    // No re-scaling: reading i lies at address i - 1. Below position 5 the range factor is
    // doubled, below position 2 doubled again; type 19 halves the raw value per doubling.
    MemoryImage m = oneByteImage(std::vector<int>(10, 40));
    m.rescalePositions = {0, 5, 2, 0, 0, 0, 0};
    EXPECT_EQ(numbers(rebuildReadings(m, 19, {})),
              (std::vector<double>{10, 10, 20, 20, 20, 40, 40, 40, 40, 40}));
}

TEST(GraphRebuild, OneRescalingWalksBothHalvesOfTheMemory)
{
    // Capacity 8, one re-scaling, start address 2: 4 + 2 + 1 = 7 readings whose addresses
    // run 6, 5, 4 (upper half) and then 3, 2, 1, 0; samples stay at position i.
    MemoryImage m = oneByteImage({1, 2, 3, 4, 5, 6, 7, 8});
    m.capacity = 8;
    m.rescaleCount = 1;
    m.startAddress = 2;
    m.recordedReadings = 7;
    m.rescalePositions = {0, 4, 0, 0, 0, 0, 0};
    const RebuiltReadings r = rebuildReadings(m, 19, {});
    // Readings at addresses below 4 (readings 1 to 4) had the doubled range factor.
    EXPECT_EQ(numbers(r), (std::vector<double>{0.5, 1, 1.5, 2, 5, 6, 7}));
}

TEST(GraphRebuild, SamplePositionsAfterTwoOrMoreRescalings)
{
    struct Row {
        long long reading;
        int rescales;
        long long capacity;
        long long position;
    };
    const Row rows[] = {
        {1, 2, 2048, 1},    {2, 2, 2048, 3},   {3, 2, 2048, 5},   {1024, 2, 2048, 2047},
        {1025, 2, 2048, 2}, {1026, 2, 2048, 4}, {7, 0, 2048, 7},   {7, 1, 2048, 7},
        {2, 3, 2048, 5},    {3, 3, 2048, 9},
        // 2^99 leaves 1 modulo 2047 (2^11 does): exact where a double would lose the digits.
        {2, 100, 2048, 2},  {3, 100, 2048, 3},
        {5, 2, 1, 5},  // no capacity to spread over: the reading's own position
    };
    for (const Row &r : rows)
        EXPECT_EQ(samplePosition(r.reading, r.rescales, r.capacity), r.position)
            << "reading " << r.reading << ", " << r.rescales << " re-scalings";
}

TEST(GraphRebuild, TwoRescalingsReadSpreadSamples)
{
    // The whole 2048-byte memory was transferred; byte p holds p mod 200.
    std::vector<int> bytes;
    for (int p = 1; p <= 2048; ++p)
        bytes.push_back(p % 200);
    MemoryImage m = oneByteImage(bytes);
    m.rescaleCount = 2;
    m.startAddress = 100;
    m.recordedReadings = 1024 + 100 + 1;
    const RebuiltReadings r = rebuildReadings(m, 19, {});
    ASSERT_EQ(r.count(), 1125);
    for (int i : {1, 2, 3, 1024, 1025, 1026, 1125})
        EXPECT_EQ(r.values[std::size_t(i - 1)].toNumber(), double(samplePosition(i, 2, 2048) % 200))
            << "reading " << i;
    EXPECT_EQ(r.times.back(), kEnd);
}

// A one-byte image of `bytes` times the value 7 (plus the two blanks), for which the header
// announced 40000 readings in a 65536-reading memory without re-scaling.
static MemoryImage oversizedImage(int bytes)
{
    MemoryImage m = oneByteImage(std::vector<int>(std::size_t(bytes), 7));
    m.capacity = 65536;
    m.recordedReadings = 40000;
    m.startAddress = 39999;
    return m;
}

TEST(GraphRebuild, HeaderAnnouncingMoreThanTheArraysHoldKeepsTheNewest)
{
    // 16384 readings are kept (the newest); samples beyond the image plus its two blanks
    // are empty.
    const RebuiltReadings r = rebuildReadings(oversizedImage(32766), 19, {});
    ASSERT_EQ(r.count(), 16384);
    EXPECT_EQ(r.times.back(), kEnd);
    EXPECT_NEAR(r.times.front(), kEnd - 16383 * kInterval, 1e-6);  // repeated subtraction
    // Reading 40000 - 16383 = 23617 is the oldest kept, at position 23617 inside the image.
    EXPECT_EQ(r.values.front().toNumber(), 7);
    // Positions 32767 and 32768 are the two blanks (code 32); 32769 on lie beyond the image.
    EXPECT_EQ(r.values[std::size_t(32767 - 23617)].toNumber(), 32);
    EXPECT_EQ(r.values[std::size_t(32768 - 23617)].toNumber(), 32);
    EXPECT_TRUE(r.values[std::size_t(32769 - 23617)].isEmpty());
    EXPECT_TRUE(r.values.back().isEmpty());
}

TEST(GraphRebuild, ImageLongerThanTheMemoryIsReadNoFurther)
{
    // More bytes than a memory transfer can hold: nothing past 32766 + 2 is read.
    const RebuiltReadings r = rebuildReadings(oversizedImage(40000), 19, {});
    EXPECT_EQ(r.values[std::size_t(32768 - 23617)].toNumber(), 7);
    EXPECT_TRUE(r.values[std::size_t(32769 - 23617)].isEmpty());
}

TEST(GraphRebuild, TwoByteSampleCutByTheImageEndIsEmpty)
{
    MemoryImage m = oneByteImage({});
    m.rawData = QByteArray("\x10\x80\x10", 3);  // one whole word and a lone low byte
    m.recordedReadings = 2;
    m.startAddress = 1;
    m.bytesPerSample = 2;
    m.baseRangeFactor = Dynamic(1);
    ConversionInputs in;
    in.fahrenheit = 0;
    const RebuiltReadings r = rebuildReadings(m, 64, in);
    EXPECT_EQ(r.values[0].toNumber(), 1.0);
    EXPECT_TRUE(r.values[1].isEmpty());
}

TEST(GraphRebuild, HeaderValuesThatCannotBeWalked)
{
    MemoryImage m = oneByteImage({10, 20, 30});
    struct Variant {
        const char *what;
        void (*change)(MemoryImage &);
        int count;
    };
    const Variant variants[] = {
        {"no readings", [](MemoryImage &x) { x.recordedReadings = 0; }, 0},
        {"negative readings", [](MemoryImage &x) { x.recordedReadings = -5; }, 0},
        {"re-scalings beyond 100 count as none", [](MemoryImage &x) { x.rescaleCount = 500; }, 3},
        {"negative start address", [](MemoryImage &x) {
             x.startAddress = -5000;
             x.rescalePositions = {0, 3, 2, 1, 1, 0, 0};
         }, 3},
        {"capacity 0 with re-scalings", [](MemoryImage &x) {
             x.capacity = 0;
             x.rescaleCount = 3;
         }, 3},
        {"sample width 3", [](MemoryImage &x) { x.bytesPerSample = 3; }, 3},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        MemoryImage changed = m;
        v.change(changed);
        const RebuiltReadings r = rebuildReadings(changed, 19, {});
        EXPECT_EQ(r.count(), v.count);
        EXPECT_EQ(r.times.size(), r.values.size());
    }
    MemoryImage wide = m;
    wide.bytesPerSample = 3;
    for (const Dynamic &v : rebuildReadings(wide, 19, {}).values)
        EXPECT_TRUE(v.isEmpty());
    MemoryImage noFactor = m;
    noFactor.baseRangeFactor = Dynamic();
    for (const Dynamic &v : rebuildReadings(noFactor, 19, {}).values)
        EXPECT_TRUE(v.isEmpty());
}
