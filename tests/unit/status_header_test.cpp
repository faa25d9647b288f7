// Decoding of the status header in both layouts, the input-type table, recording times and
// rate, transfer time-out and the live reading.
#include "core/status_header.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace app;

namespace {

// Turns spaced hex text into bytes. The spaces are removed first so that each header field can be
// written as its own group, for example "02 3412 1000" gives the bytes 02, 34, 12, 10, 00.
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

} // namespace

// Every row gives the 22 header bytes with the values decoded from them. Rows that differ in a
// single field show which bytes that field is read from, and what happens at the edges: memory
// codes out of range, the receive-buffer cap, ignored high bits and the number of re-scalings.
TEST(StatusHeaderDecode, TableOfHeaders)
{
    struct Case {
        const char *name;
        const char *bytes;  // 22 bytes, byte 1 first
        int bytesPerSample, capacity, loggerNumber, inputType;
        double elapsedDays;
        std::int64_t sampleCounter;
        int rescaleCount;
        // announcedBytes is readings times bytes per sample: 1025 two-byte readings announce 2050.
        // expectedBytes is what the transfer waits for. After two re-scalings that is the whole
        // memory (1024 × 2 = 2048). It is capped at 32766 when the memory is larger, as in the
        // 65536-reading row.
        std::int64_t startAddress, readings, announcedBytes, expectedBytes;
    };
    const Case cases[] = {
        // m=2: 8192 readings; counter 10000 with one day elapsed: two re-scalings, so the
        // whole memory is transferred.
        {"one-byte worked example",
         "02 3412 1000 2000 ffff ffff 008001 00 10 11 1027 0000 02",
         1, 8192, 0x1234, 17, 1.0, 10000, 2, 1808, 5905, 8192, 8192},
        {"one-byte, not started: elapsed 0 gives one reading",
         "00 0100 ffff ffff ffff ffff 000000 00 00 12 0005 0000 00",
         1, 2048, 1, 18, 0.0, 0, 0, 0, 1, 1, 1},
        {"memory code above 5 counts as 0",
         "07 0200 ffff ffff ffff ffff 010000 00 00 14 0003 0000 01",
         1, 2048, 2, 20, 1 / 98304.0, 768, 0, 768, 769, 769, 769},
        {"one re-scaling transfers the announced readings only",
         "00 0300 ffff ffff ffff ffff 0a0000 00 00 18 0005 0000 00",
         1, 2048, 3, 24, 10 / 98304.0, 1280, 1, 256, 1281, 1281, 1281},
        {"largest memory is capped at the receive buffer",
         "05 0400 ffff ffff ffff ffff 000001 00 00 1f ffff 0000 00",
         1, 65536, 4, 31, 65536 / 98304.0, 65535, 1, 32767, 65536, 65536, 32766},
        {"elapsed top nibble only; high bits of byte 15 ignored",
         "00 0500 ffff ffff ffff ffff 000000 f1 00 11 0001 0000 00",
         1, 2048, 5, 17, 16777216 / 98304.0, 256, 0, 256, 257, 257, 257},
        // Two-byte layout: elapsed in bytes 11..14, flags 15, 24-bit counter 18..20.
        {"two-byte, one re-scaling",
         "01 0600 ffffffffffffff 00 0003f1 10 77 41 000400 00 00",
         2, 2048, 6, 65, (3 * 65536 + 16777216) / 98304.0, 1024, 1, 0, 1025, 2050, 2050},
        {"two-byte, two re-scalings: whole memory",
         "00 0700 ffffffffffffff 05 000000 00 00 40 000500 00 00",
         2, 1024, 7, 64, 5 / 98304.0, 1280, 2, 256, 769, 2048, 2048},
        {"two-byte, more than 100 re-scalings count as 0",
         "00 0800 ffffffffffffff 01 000000 00 00 42 000001 00 00",
         2, 1024, 8, 66, 1 / 98304.0, 65536, 0, 65536, 65537, 131074, 32766},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = hex(c.bytes);
        ASSERT_EQ(bytes.size(), 22);
        // The problem starts at Short, so the check on the next lines shows that a successful
        // decode overwrites it with None rather than leaving it alone.
        HeaderProblem problem = HeaderProblem::Short;
        const auto h = decodeStatusHeader(bytes, &problem);
        ASSERT_TRUE(h);
        EXPECT_EQ(problem, HeaderProblem::None);
        EXPECT_EQ(h->bytesPerSample, c.bytesPerSample);
        EXPECT_EQ(h->capacity, c.capacity);
        EXPECT_EQ(h->loggerNumber, c.loggerNumber);
        EXPECT_EQ(h->inputType, c.inputType);
        // The elapsed time is a count divided by 98304, which is rarely a whole number, so it is
        // compared with a tolerance of a few units in the last place.
        EXPECT_DOUBLE_EQ(h->elapsedDays, c.elapsedDays);
        EXPECT_EQ(h->sampleCounter, c.sampleCounter);
        EXPECT_EQ(h->rescaleCount, c.rescaleCount);
        EXPECT_EQ(h->startAddress, c.startAddress);
        EXPECT_EQ(h->readings, c.readings);
        EXPECT_EQ(h->announcedBytes, c.announcedBytes);
        EXPECT_EQ(h->expectedBytes, c.expectedBytes);
    }
}

// The one-byte header here matches the first table row except in the two bytes before the counter
// (0102 instead of ffff). The position bytes yield four re-scaling positions, and the last of them
// reflects that change.
TEST(StatusHeaderDecode, LayoutSpecificFields)
{
    const auto one = decodeStatusHeader(hex("02 3412 1000 2000 ffff 0102 008001 00 10 11 1027 0000 02"));
    ASSERT_TRUE(one);
    ASSERT_TRUE(one->positionBytes);
    EXPECT_EQ(rescalePositions(*one->positionBytes), (std::array<int, 4>{16, 32, 0, 0x0201}));
    ASSERT_TRUE(one->rangeCode);
    EXPECT_EQ(*one->rangeCode, 2);
    EXPECT_EQ(one->flagByte, 0x10);
    EXPECT_EQ(one->flagBit(4), 1);
    EXPECT_EQ(one->flagBit(3), 0);
    // The warning needs this flag bit together with this input type (17). The two-byte header
    // below sets the same flag byte 0x10 on type 65 and gets no warning.
    EXPECT_TRUE(one->warnsOfManyRescalings());

    // Same flag on another type: no warning. The two-byte layout has no positions and no
    // range code; its byte 16 and bytes 21, 22 are not read.
    const auto two = decodeStatusHeader(hex("01 0600 ffffffffffffff 00 0003f1 10 77 41 000400 99 99"));
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->positionBytes);
    EXPECT_FALSE(two->rangeCode);
    EXPECT_EQ(two->flagByte, 0x10);
    EXPECT_FALSE(two->warnsOfManyRescalings());
}

TEST(StatusHeaderDecode, RefusesShortAndWideHeadersAndIgnoresTrailingBytes)
{
    const QByteArray good = hex("00 0100 ffff ffff ffff ffff 640000 00 00 11 6300 0000 00");
    HeaderProblem problem = HeaderProblem::None;
    // One byte short of the 22 needed is refused as Short, the same as an empty array; no partial
    // decode is returned.
    EXPECT_FALSE(decodeStatusHeader(good.left(21), &problem));
    EXPECT_EQ(problem, HeaderProblem::Short);
    EXPECT_FALSE(decodeStatusHeader(QByteArray(), &problem));
    EXPECT_EQ(problem, HeaderProblem::Short);

    QByteArray wide = good;
    wide[16] = char(0x80);  // 3 bytes a sample: neither layout
    EXPECT_FALSE(decodeStatusHeader(wide, &problem));
    EXPECT_EQ(problem, HeaderProblem::UnsupportedWidth);

    // Bytes after the first 22 are ignored. The readings stay at 100, the same as for the
    // exact-length header.
    const auto longer = decodeStatusHeader(good + hex("ffffff"));
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->readings, 100);
}

// Each row pins one input-type code: its caption, where its units come from, any fixed multiplier,
// how the header range byte is used, whether live readings halve the range, and the sample width.
// Codes outside the known set (10, 99, 101) still get a row, with no caption.
TEST(StatusHeaderInputTypes, TableRows)
{
    struct Case {
        int code;
        const char *caption;
        UnitsSource units;
        std::optional<double> multiplier;
        HeaderRangeRule range;
        bool liveHalves;
        int bytesPerSample;
    };
    const Case cases[] = {
        {16, nullptr, UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::PowerOfHalf, true, 1},
        {17, "Temperature", UnitsSource::DegreeUnits, std::nullopt, HeaderRangeRule::CodeItself, false, 1},
        {18, "QX-3", UnitsSource::UnitNames, 2.0, HeaderRangeRule::PowerOfHalf, true, 1},
        {21, "QX-7", UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::CodeItself, false, 1},
        {24, "QX-P1  250A", UnitsSource::UnitNames, 4.0, HeaderRangeRule::PowerOfHalf, true, 1},
        {25, "QX-P1  2500A", UnitsSource::UnitNames, 0.4, HeaderRangeRule::PowerOfHalf, true, 1},
        {27, "QX-P2  5000A", UnitsSource::UnitNames, 0.2, HeaderRangeRule::PowerOfHalf, true, 1},
        {29, "QX-5", UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::PowerOfHalf, true, 1},
        {31, "QX-10", UnitsSource::UnitNames, 1.0, HeaderRangeRule::PowerOfHalf, true, 1},
        {32, "Custom", UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::PowerOfHalf, true, 1},
        {64, "J Thermocouple", UnitsSource::DegreeUnits, std::nullopt, HeaderRangeRule::NotRead, false, 2},
        {66, "T Thermocouple", UnitsSource::DegreeUnits, std::nullopt, HeaderRangeRule::NotRead, false, 2},
        {10, nullptr, UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::CodeItself, false, 1},
        {99, nullptr, UnitsSource::UnitNames, std::nullopt, HeaderRangeRule::NotRead, false, 2},
        {101, nullptr, UnitsSource::None, std::nullopt, HeaderRangeRule::NotRead, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const InputTypeInfo info = inputTypeInfo(c.code);
        // Unknown codes have a null caption. Null-ness is compared first, and the texts are
        // compared only when both are set.
        EXPECT_EQ(info.caption == nullptr, c.caption == nullptr);
        if (c.caption && info.caption) {
            EXPECT_STREQ(info.caption, c.caption);
        }
        EXPECT_EQ(info.units, c.units);
        EXPECT_EQ(info.multiplier, c.multiplier);
        EXPECT_EQ(info.headerRange, c.range);
        EXPECT_EQ(info.liveRangeHalves(), c.liveHalves);
        EXPECT_EQ(info.bytesPerSample, c.bytesPerSample);
    }
    EXPECT_EQ(rangeFactorOf(0), 1.0);
    EXPECT_EQ(rangeFactorOf(1), 0.5);
    EXPECT_EQ(rangeFactorOf(2), 0.25);
    EXPECT_EQ(rangeFactorOf(3), 0.125);
    // The factor halves for codes 0 to 3. Code 6 is pinned at 0.25, the same as code 2, so the
    // factor does not keep halving past 3.
    EXPECT_EQ(rangeFactorOf(6), 0.25);
}

// With elapsed 1.25 days and 101 readings: the start is now − 1.25, and the end is start + 100
// intervals. The interval stays at 1 count for 0 and 1 re-scalings and doubles with each one
// after. The rate is 4096 divided by the interval in counts, per hour. Below one an hour it
// switches to a rate per day: 4096 counts give 1 an hour, shown as 24 a day.
TEST(StatusHeaderTimes, StartEndIntervalAndRateFromElapsedAndRescalings)
{
    struct Case {
        int rescales;
        double interval;  // in counts
        double rate;
        bool perHour;
    };
    const Case cases[] = {
        {0, 1, 4096, true},
        {1, 1, 4096, true},
        {2, 2, 2048, true},
        {12, 2048, 2, true},
        {13, 4096, 24, false},  // one an hour is shown as 24 a day
        {14, 8192, 12, false},
    };
    const double now = 45000.5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rescales);
        const RecordingTimes t = recordingTimes(now, 1.25, c.rescales, 101);
        EXPECT_DOUBLE_EQ(t.start, now - 1.25);
        EXPECT_DOUBLE_EQ(t.interval, c.interval / 98304.0);
        EXPECT_DOUBLE_EQ(t.end, t.start + 100 * c.interval / 98304.0);
        EXPECT_DOUBLE_EQ(t.rate, c.rate);
        EXPECT_EQ(t.perHour, c.perHour);
    }
    // A single reading ends where it starts.
    const RecordingTimes single = recordingTimes(now, 0, 0, 1);
    EXPECT_DOUBLE_EQ(single.end, now);
}

// The time-out is 14 × bytes ÷ baud rate. A zero or negative rate falls back to 1200, so 8192
// bytes give 14 × 8192 / 1200 ≈ 95.6 ticks, never a division by zero.
TEST(StatusHeaderTimes, TransferTimeoutNeverDividesByZero)
{
    EXPECT_DOUBLE_EQ(transferTimeoutTicks(8192, 1200), 14.0 * 8192 / 1200);
    EXPECT_DOUBLE_EQ(transferTimeoutTicks(8192, 4800), 14.0 * 8192 / 4800);
    EXPECT_DOUBLE_EQ(transferTimeoutTicks(8192, 0), 14.0 * 8192 / 1200);
    EXPECT_DOUBLE_EQ(transferTimeoutTicks(8192, -4800), 14.0 * 8192 / 1200);
    EXPECT_TRUE(std::isfinite(transferTimeoutTicks(32766, 0)));
}

TEST(StatusHeaderLive, BothLayouts)
{
    // In the one-byte layout the first byte is the raw value (0x7b = 123) and the second is the
    // range byte.
    const auto one = decodeLiveReading(hex("7b02"), 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->raw, 123);
    EXPECT_EQ(one->rangeByte, 2);
    EXPECT_EQ(decodeLiveReading(hex("ff00"), 1)->raw, 255);

    struct Case {
        const char *bytes;
        double raw;
    };
    // These rows fit a little-endian word read as sixteenths less 2048. "1080" is 0x8010 = 32784,
    // and 32784 / 16 − 2048 = 1.0. "ffff" gives 4095.9375 − 2048 = 2047.9375. No range byte comes
    // with them.
    const Case two[] = {{"1080", 1.0}, {"0000", -2048.0}, {"f08f", 255.0}, {"ffff", 2047.9375}, {"0880", 0.5}};
    for (const Case &c : two) {
        SCOPED_TRACE(c.bytes);
        const auto r = decodeLiveReading(hex(c.bytes), 2);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->raw, c.raw);
        EXPECT_FALSE(r->rangeByte);
    }
    EXPECT_FALSE(decodeLiveReading(hex("7b"), 1));
    // A sample width of 0, as before any header was read, gives no reading even when the bytes are
    // enough.
    EXPECT_FALSE(decodeLiveReading(hex("7b02"), 0));  // no header read yet
}

TEST(StatusHeaderProtocol, RequestsAndProgress)
{
    // Each request is a zero byte followed by a command letter.
    EXPECT_EQ(requestBytes(kHeaderRequest), QByteArray("\0R", 2));
    EXPECT_EQ(requestBytes(kLiveRequest), QByteArray("\0D", 2));
    struct Case {
        double arrived, expected, percent;
    };
    // Progress is arrived ÷ expected × 100, clamped to 0–100. 4096 of 8192 gives 50. Nothing
    // expected, or a negative arrival, gives 0.
    const Case cases[] = {
        {0, 8192, 0}, {4096, 8192, 50}, {8192, 8192, 100},
        {40000, 8192, 100},  // more than announced never shows above 100
        {32766, 32766, 100}, {100, 0, 0}, {-5, 100, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arrived);
        EXPECT_DOUBLE_EQ(transferProgress(c.arrived, c.expected), c.percent);
    }
}
