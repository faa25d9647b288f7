// Rebuild of the readings from a logger's memory image: sample layouts, range changes,
// the re-scaled address walk, times, and images or headers that do not fit the arrays or
// announce readings whose bytes never arrived.
#include "core/rebuild.h"

#include <gtest/gtest.h>
#include <limits>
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

QByteArray block(const std::vector<int> &bytes)
{
    QByteArray a;
    for (int b : bytes)
        a.append(char(b));
    return a;
}

// Readings of type 19 (raw / (2 x range)) with range 0.5 come out as the raw value.
MemoryImage oneByteImage(const std::vector<int> &bytes)
{
    MemoryImage m;
    m.received = block(bytes);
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

// A two-byte image of `readings` readings without re-scaling, range factor 1.
MemoryImage twoByteImage(const QByteArray &received, int readings)
{
    MemoryImage m = oneByteImage({});
    m.received = received;
    m.recordedReadings = readings;
    m.startAddress = readings - 1;
    m.bytesPerSample = 2;
    m.baseRangeFactor = Dynamic(1);
    return m;
}

ConversionInputs celsius()
{
    ConversionInputs in;
    in.fahrenheit = 0;
    return in;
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
    // Little-endian words / 16 - 2048: (16, 128) is 1.0, (0, 0) is -2048, (8, 129) 17.5.
    const MemoryImage m = twoByteImage(block({16, 128, 0, 0, 8, 129}), 3);
    ConversionInputs in = celsius();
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
        // Any count works: 2^(2^31 - 2) leaves 1 modulo 2047, as 2^31 - 2 is a multiple of 11.
        {3, std::numeric_limits<int>::max(), 2048, 3},
        {5, 2, 1, 5},  // no capacity to spread over: the reading's own position
        // The largest capacity the rebuild accepts: 2^40 x (i - 1) needs more than 64 bits.
        {999999999998LL, 41, 999999999999LL, 900488372221LL},
        {999999999998LL, 2, 999999999999LL, 999999999997LL},
    };
    for (const Row &r : rows)
        EXPECT_EQ(samplePosition(r.reading, r.rescales, r.capacity), r.position)
            << "reading " << r.reading << ", " << r.rescales << " re-scalings";
}

// A 2048-reading memory after two re-scalings holding 1125 readings, of which the first
// `received` bytes arrived; byte p holds p mod 200.
static MemoryImage twiceRescaledImage(int received)
{
    std::vector<int> bytes;
    for (int p = 1; p <= received; ++p)
        bytes.push_back(p % 200);
    MemoryImage m = oneByteImage(bytes);
    m.capacity = 2048;
    m.rescaleCount = 2;
    m.startAddress = 100;
    m.recordedReadings = 1024 + 100 + 1;
    return m;
}

TEST(GraphRebuild, TwoRescalingsReadSpreadSamples)
{
    // The whole memory was transferred.
    const RebuiltReadings r = rebuildReadings(twiceRescaledImage(2048), 19, {});
    ASSERT_EQ(r.count(), 1125);
    for (int i : {1, 2, 3, 1024, 1025, 1026, 1125})
        EXPECT_EQ(r.values[std::size_t(i - 1)].toNumber(), double(samplePosition(i, 2, 2048) % 200))
            << "reading " << i;
    EXPECT_EQ(r.times.back(), kEnd);
}

// A one-byte image of `bytes` times the value 7, for which the header announced 40000
// readings in a 65536-reading memory without re-scaling.
static MemoryImage oversizedImage(int bytes)
{
    MemoryImage m = oneByteImage(std::vector<int>(std::size_t(bytes), 7));
    m.capacity = 65536;
    m.recordedReadings = 40000;
    m.startAddress = 39999;
    return m;
}

// Every value is a number equal to `value`.
static void expectAllEqual(const RebuiltReadings &r, double value)
{
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        ASSERT_TRUE(r.values[k].isNumeric()) << "reading " << k + 1 << " of " << r.count();
        ASSERT_EQ(r.values[k].toNumber(), value) << "reading " << k + 1 << " of " << r.count();
    }
}

TEST(GraphRebuild, ReadingsBeyondTheTransferredBytesAreLeftOut)
{
    // Readings 32767 to 40000 lie beyond the 32766 bytes a transfer carries: they are no
    // readings. Of the rest the newest 16384 are kept (readings 16383 to 32766), with the
    // times they were taken.
    for (int bytes : {32766, 40000}) {  // 40000: the block is read no further than 32766
        SCOPED_TRACE(bytes);
        const RebuiltReadings r = rebuildReadings(oversizedImage(bytes), 19, {});
        ASSERT_EQ(r.count(), 16384);
        expectAllEqual(r, 7);
        EXPECT_NEAR(r.times.back(), kEnd - (40000 - 32766) * kInterval, 1e-6);
        EXPECT_NEAR(r.times.front(), kEnd - (40000 - 16383) * kInterval, 1e-6);
    }
}

TEST(GraphRebuild, NewestReadingNeedingThePaddingIsLeftOut)
{
    // A full two-byte memory announces 16384 readings, but only 32766 bytes arrive: the
    // newest reading would be read from the padding after the block (a spike of -1534).
    QByteArray received;
    for (int k = 0; k < 16383; ++k)
        received += "\x40\x81";  // word 0x8140: 20.0 degrees
    MemoryImage m = twoByteImage(received, 16384);
    m.capacity = 16384;
    const RebuiltReadings r = rebuildReadings(m, 64, celsius());
    ASSERT_EQ(r.count(), 16383);
    expectAllEqual(r, 20.0);
    EXPECT_NEAR(r.times.back(), kEnd - kInterval, 1e-9);

    // The same for one-byte samples: one reading more than bytes arrived.
    MemoryImage one = oneByteImage({5, 6, 7});
    one.recordedReadings = 4;
    one.startAddress = 3;
    const RebuiltReadings r1 = rebuildReadings(one, 19, {});
    EXPECT_EQ(numbers(r1), (std::vector<double>{5, 6, 7}));
    EXPECT_NEAR(r1.times.back(), kEnd - kInterval, 1e-12);
}

TEST(GraphRebuild, SpreadSamplesBeyondTheBlockAreLeftOutAndTheOthersKeepTheirTimes)
{
    // Two re-scalings spread the readings over the memory, but only 1000 bytes arrived:
    // the readings whose samples lie beyond them are no readings.
    const RebuiltReadings r = rebuildReadings(twiceRescaledImage(1000), 19, {});
    std::vector<double> values, times;
    for (int i = 1; i <= 1125; ++i) {
        const long long p = samplePosition(i, 2, 2048);
        if (p <= 1000) {
            values.push_back(double(p % 200));
            times.push_back(kEnd - (1125 - i) * kInterval);
        }
    }
    ASSERT_LT(values.size(), 1125u);
    EXPECT_EQ(numbers(r), values);
    ASSERT_EQ(r.times.size(), times.size());
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_NEAR(r.times[k], times[k], 1e-7) << k;  // repeated subtraction
}

TEST(GraphRebuild, TwoByteSampleCutByTheBlockEndIsNoReading)
{
    // One whole word and a lone low byte.
    const RebuiltReadings r = rebuildReadings(twoByteImage(QByteArray("\x10\x80\x10", 3), 2), 64, celsius());
    EXPECT_EQ(numbers(r), (std::vector<double>{1.0}));
    EXPECT_EQ(r.times, (std::vector<double>{kEnd - kInterval}));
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
        {"re-scalings beyond any int count as none", [](MemoryImage &x) { x.rescaleCount = 1e300; }, 3},
        {"re-scalings not a number count as none",
         [](MemoryImage &x) { x.rescaleCount = std::numeric_limits<double>::quiet_NaN(); }, 3},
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
