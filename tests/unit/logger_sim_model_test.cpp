// The simulated logger's header, memory block and live reading read back through the
// program's own decoders: what the simulator says is what the program understands.
#include "core/rebuild.h"
#include "core/status_header.h"
#include "logger_model.h"

#include <gtest/gtest.h>

using namespace loggersim;

namespace {

// Copies the simulator's Bytes into a QByteArray of the same length, so the program's decoders,
// which take QByteArray, see exactly the simulated bytes.
QByteArray bytesOf(const Bytes &b) { return QByteArray(b.data(), qsizetype(b.size())); }

// The ramp runs from -20 to 300 for input types 64 and up, and from 0 to 255 below them. The
// logger number is 300 plus the reading count mod 1000, so 1500 readings give 800.
LoggerConfig makeConfig(int type, int memoryCode, int rescales, int readings)
{
    LoggerConfig c;
    c.inputType = type;
    c.memoryCode = memoryCode;
    c.rescaleCount = rescales;
    c.loggerNumber = 300 + readings % 1000;
    c.rangeCode = 1;
    // The two 0xFFFF entries are expected to read back as 0, as the one-byte check below shows.
    c.rescalePositions = {10, 20, 0xFFFF, 0xFFFF};
    c.readings = generateWaveform(Wave::Ramp, readings, type >= 64 ? -20 : 0, type >= 64 ? 300 : 255, 97, type);
    return c;
}

} // namespace

TEST(LoggerSimModel, HeaderAndMemoryReadBackThroughTheProgramsDecoders)
{
    // The cases run from one reading to 8000, with rescale counts 0 to 3, memory codes 0 to 2 and
    // input types on both sides of 64.
    const LoggerConfig configs[] = {
        makeConfig(17, 0, 0, 1),
        makeConfig(17, 0, 0, 100),
        makeConfig(18, 0, 0, 1024),
        makeConfig(20, 1, 1, 3000),
        makeConfig(24, 0, 2, 1500),
        makeConfig(31, 2, 3, 8000),
        makeConfig(65, 0, 0, 400),
        makeConfig(64, 1, 1, 1500),
        makeConfig(66, 0, 2, 1000),
    };
    for (const LoggerConfig &c : configs) {
        SCOPED_TRACE("type " + std::to_string(c.inputType) + " readings " + std::to_string(c.readings.size()) +
                     " rescalings " + std::to_string(c.rescaleCount));
        // An empty string means validate found the configuration consistent. Any other string is
        // the reason it refuses the configuration.
        ASSERT_EQ(validate(c), "");
        const auto h = app::decodeStatusHeader(bytesOf(statusHeader(c)));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->inputType, c.inputType);
        EXPECT_EQ(h->loggerNumber, c.loggerNumber);
        EXPECT_EQ(h->capacity, capacity(c));
        // With a single reading the header reports no rescaling, whatever count was configured.
        EXPECT_EQ(h->rescaleCount, c.readings.size() > 1 ? c.rescaleCount : 0);
        EXPECT_EQ(h->readings, std::int64_t(c.readings.size()));
        EXPECT_EQ(h->announcedBytes, announcedBlockBytes(c));
        if (h->bytesPerSample == 1) {
            EXPECT_EQ(app::rescalePositions(*h->positionBytes), (std::array<int, 4>{10, 20, 0, 0}));
            EXPECT_EQ(h->rangeCode, 1);
        }
        // The newest reading was taken now: the times end at the present.
        const auto t = app::recordingTimes(1000.0, h->elapsedDays, h->rescaleCount, double(h->readings));
        EXPECT_NEAR(t.end, 1000.0, 1e-9);

        const Bytes block = memoryBlock(c);
        ASSERT_EQ(std::int64_t(block.size()), h->announcedBytes);
        const int b = h->bytesPerSample;
        // Readings are numbered from 1. samplePosition maps each one to its 1-based place in the
        // block, given the rescale count and the capacity.
        for (std::int64_t i = 1; i <= h->readings; ++i) {
            const long long p = app::samplePosition(i, h->rescaleCount, h->capacity);
            ASSERT_LE(p * b, std::int64_t(block.size()));
            // Positions are 1-based, hence k - 1.
            const auto at = [&](long long k) { return static_cast<unsigned char>(block[std::size_t(k - 1)]); };
            // A one-byte sample is the byte itself. A two-byte sample at p uses bytes 2p-1 and 2p:
            // the first divided by 16, plus the second times 16, minus 2048. For example, bytes
            // 128 and 128 give 8 + 2048 - 2048 = 8.
            const double raw = b == 1 ? at(p) : at(2 * p - 1) / 16.0 + at(2 * p) * 16.0 - 2048;
            ASSERT_DOUBLE_EQ(raw, c.readings[std::size_t(i - 1)]) << "reading " << i;
        }

        // The live reading is decoded with the header's sample width and must equal the newest
        // stored reading.
        const auto live = app::decodeLiveReading(bytesOf(liveReading(c)), b);
        ASSERT_TRUE(live);
        EXPECT_DOUBLE_EQ(live->raw, c.readings.back());
    }
}

TEST(LoggerSimModel, RefusesInconsistentLoggers)
{
    LoggerConfig c = makeConfig(17, 0, 0, 1025);  // more than half the memory without re-scaling
    EXPECT_NE(validate(c), "");
    c = makeConfig(17, 0, 1, 1000);  // a re-scaled memory holds more than half
    EXPECT_NE(validate(c), "");
    // One rescaling does not make 2049 readings acceptable either.
    c = makeConfig(17, 0, 1, 2049);
    EXPECT_NE(validate(c), "");
    c = makeConfig(200, 0, 0, 10);  // 4 bytes a sample
    EXPECT_NE(validate(c), "");
}
