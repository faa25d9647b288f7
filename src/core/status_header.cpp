/*
 * Decodes the logger's replies. It builds the two-byte request, checks a 22-byte status header and
 * splits it into raw fields by layout. From the counts it derives the re-scalings, start address,
 * reading count and bytes to expect. Helpers turn position bytes, baud rate, elapsed days and a
 * live reply into positions, a time-out, recording times and a raw reading.
 */
#include "core/status_header.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Header byte n (1..22).
int headerByte(const QByteArray &b, int n) { return static_cast<unsigned char>(b[n - 1]); }

} // namespace

QByteArray requestBytes(char letter)
{
    QByteArray r(2, '\0');
    r[1] = letter;
    return r;
}

double transferProgress(double arrivedBytes, double expectedBytes)
{
    // The negated tests also send NaN to 0. Example: 1000 of 4000 bytes gives 25.
    if (!(expectedBytes > 0) || !(arrivedBytes > 0))
        return 0;
    return std::min(100.0, arrivedBytes * 100.0 / expectedBytes);
}

double rangeFactorOf(int rangeCode)
{
    // Adding 4 before the second modulo keeps a negative code in 0..3: -1 gives 3, so 0.125; code
    // 6 gives 2, so 0.25.
    const int m = ((rangeCode % 4) + 4) % 4;
    return std::ldexp(1.0, -m);
}

std::optional<StatusHeader> decodeStatusHeader(const QByteArray &bytes, HeaderProblem *problem)
{
    auto refuse = [&](HeaderProblem p) -> std::optional<StatusHeader> {
        if (problem)
            *problem = p;
        return std::nullopt;
    };
    // The size check comes first, because every headerByte call below reads up to byte 22 with no
    // bound of its own.
    if (bytes.size() < kStatusHeaderBytes)
        return refuse(HeaderProblem::Short);
    if (headerByte(bytes, 17) >= 128)
        return refuse(HeaderProblem::UnsupportedWidth);
    if (problem)
        *problem = HeaderProblem::None;

    StatusHeader h;
    h.memoryCode = headerByte(bytes, 1) > 5 ? 0 : headerByte(bytes, 1);
    h.inputType = headerByte(bytes, 17);
    h.bytesPerSample = bytesPerSampleOf(h.inputType);
    h.capacity = (2048 << h.memoryCode) / h.bytesPerSample;
    h.loggerNumber = headerByte(bytes, 2) + 256 * headerByte(bytes, 3);
    // Any width other than 1 takes the two-byte layout, whose elapsed and flag bytes sit one byte
    // earlier and which adds a third count byte at 20.
    if (h.bytesPerSample == 1) {
        std::array<std::uint8_t, 8> pos{};
        for (int j = 0; j < 8; ++j)
            pos[std::size_t(j)] = std::uint8_t(headerByte(bytes, 4 + j));
        h.positionBytes = pos;
        h.elapsed0 = headerByte(bytes, 12);
        h.elapsed1 = headerByte(bytes, 13);
        h.elapsed2 = headerByte(bytes, 14);
        h.elapsed3 = headerByte(bytes, 15) & 0x0F;
        h.flagByte = headerByte(bytes, 16);
        h.count0 = headerByte(bytes, 18);
        h.count1 = headerByte(bytes, 19);
        h.rangeCode = headerByte(bytes, 22);
    } else {
        h.elapsed0 = headerByte(bytes, 11);
        h.elapsed1 = headerByte(bytes, 12);
        h.elapsed2 = headerByte(bytes, 13);
        h.elapsed3 = headerByte(bytes, 14) & 0x0F;
        h.flagByte = headerByte(bytes, 15);
        h.count0 = headerByte(bytes, 18);
        h.count1 = headerByte(bytes, 19);
        h.countHigh = headerByte(bytes, 20);
    }

    const std::int64_t elapsed = h.elapsed0 + (std::int64_t(h.elapsed1) << 8) +
                                 (std::int64_t(h.elapsed2) << 16) + (std::int64_t(h.elapsed3) << 24);
    h.elapsedDays = double(elapsed) / kElapsedCountsPerDay;
    h.sampleCounter = elapsed == 0 ? 0 : h.count0 + 256 * std::int64_t(h.count1) + 65536 * std::int64_t(h.countHigh);
    // capacity is at least 1024, so capacity / 512 is at least 2.
    int k = (h.count1 + 256 * h.countHigh) / (h.capacity / 512);
    if (k > kMaxRescaleCount || elapsed == 0)
        k = 0;
    h.rescaleCount = k;
    // Example: capacity 2048 divides by 4, so count byte 8 gives k = 2 and a sample counter of
    // 2048. The start address is then 2048 - 2 x 1024 = 0 and the readings 1024 + 0 + 1 = 1025.
    // With k above 1, the whole memory, 2048 x bytes per sample, is announced.
    h.startAddress = h.sampleCounter - std::int64_t(k) * h.capacity / 2;
    h.readings = k == 0 ? h.startAddress + 1 : h.capacity / 2 + h.startAddress + 1;
    h.announcedBytes = k > 1 ? std::int64_t(h.bytesPerSample) * h.capacity : h.bytesPerSample * h.readings;
    h.expectedBytes = std::min<std::int64_t>(h.announcedBytes, kMaxTransferBytes);
    return h;
}

std::array<int, 4> rescalePositions(const std::array<std::uint8_t, 8> &positionBytes)
{
    std::array<int, 4> out{};
    for (std::size_t j = 0; j < 4; ++j) {
        // Low byte first: bytes 0x34 and 0x12 give 0x1234 = 4660.
        const int v = positionBytes[2 * j] + 256 * positionBytes[2 * j + 1];
        out[j] = v == 65535 ? 0 : v;
    }
    return out;
}

double transferTimeoutTicks(double bytes, double baudRate)
{
    // A NaN baud rate also fails the test and counts as 1200. Example: 32766 bytes at 9600 baud
    // give about 47.8.
    const double baud = baudRate > 0 ? baudRate : 1200.0;
    return 14.0 * bytes / baud;
}

RecordingTimes recordingTimes(double shownNow, double elapsedDays, int rescaleCount, double readingCount)
{
    RecordingTimes t;
    const double x = rescaleCount > 1 ? std::ldexp(1.0, rescaleCount - 1) : 1.0;
    t.start = shownNow - elapsedDays;
    t.interval = x / kElapsedCountsPerDay;
    t.end = t.start + t.interval * (readingCount - 1);
    // 98304 counts a day are 4096 an hour. At 13 re-scalings x is 4096, so the hourly rate of 1 is
    // not above 1, and the rate becomes 24 a day.
    const double perHour = 4096.0 / x;
    t.perHour = perHour > 1;
    t.rate = t.perHour ? perHour : perHour * 24;
    return t;
}

std::optional<LiveReading> decodeLiveReading(const QByteArray &bytes, int bytesPerSample)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const int b1 = static_cast<unsigned char>(bytes[0]);
    const int b2 = static_cast<unsigned char>(bytes[1]);
    LiveReading r;
    if (bytesPerSample == 1) {
        r.raw = b1;
        r.rangeByte = b2;
    } else if (bytesPerSample == 2) {
        // The first byte divided by 16 plus the second times 16, less 2048: bytes 128 and 128 give
        // 8 + 2048 - 2048 = 8.
        r.raw = b2 * 16.0 + b1 / 16.0 - 2048.0;
    } else {
        return std::nullopt;
    }
    return r;
}

} // namespace app
