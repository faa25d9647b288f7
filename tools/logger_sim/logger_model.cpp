/*
 * Builds the bytes a simulated data logger answers with, all derived from one LoggerConfig: a
 * status header, a two-byte live reading and a memory block, plus readings generated as a waveform
 * or read from a text file. The input-type code sets one or two bytes per reading, and with the
 * memory code it sets the capacity. The sample and elapsed counters come from the config or are
 * derived from the reading and re-scaling counts. announcedBlockBytes reads the counter back to
 * size the block, and memoryBlock puts each reading where re-scaling moved it; validate returns a
 * message for a config these can't represent.
 */
#include "logger_model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace loggersim {

namespace {

// Little-endian 16-bit store at byte index at (0-based, unlike byteAt); bits above 16 are dropped,
// so put16(h, 1, x) fills header bytes 2 and 3.
void put16(Bytes &b, int at, std::uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Header byte n (1..22) lives at index n - 1.
char &byteAt(Bytes &b, int n) { return b[std::size_t(n - 1)]; }

// The 28-bit elapsed count, low byte first, in header bytes n to n + 3.
void putElapsed(Bytes &h, int n, std::uint32_t elapsed)
{
    // Only 28 bits go out, so byte n + 3 carries at most the top 4 bits.
    elapsed &= 0x0FFFFFFF;
    for (int k = 0; k < 4; ++k)
        byteAt(h, n + k) = char((elapsed >> (8 * k)) & 0xFF);
}

// Offset binary in sixteenths: -2048 gives 0, 0 gives 32768, and 1.5 gives 2049.5 * 16 = 32792;
// values outside -2048..2047.9375 are clamped to 0 or 65535.
std::uint16_t twoByteWord(double value)
{
    const double w = std::round((value + 2048.0) * 16.0);
    return std::uint16_t(std::clamp(w, 0.0, 65535.0));
}

unsigned char oneByteRaw(double value)
{
    return static_cast<unsigned char>(std::clamp(std::round(value), 0.0, 255.0));
}

// Bytes a reading takes for an input-type code: 1, or 2 for codes 64 to 127 (as the
// header's byte 17 carries the code).
int layoutBytes(int inputType) { return (inputType & 0xFF) / 64 + 1; }

// Puts a value on the grid its layout stores, so a reading kept in the config equals what its
// bytes decode to. Two-byte readings go to sixteenths within -2048..2047.9375 (3.14 becomes
// round(50.24) / 16 = 3.125); one-byte readings go to whole numbers within 0..255.
double quantise(double v, int inputType)
{
    if (layoutBytes(inputType) == 2)
        return std::clamp(std::round(v * 16.0) / 16.0, -2048.0, 2047.9375);
    return std::clamp(std::round(v), 0.0, 255.0);
}

// At least 1, so an empty reading list counts as one reading: sample counter 0 and elapsed count
// 0.
int readingCount(const LoggerConfig &c) { return std::max<int>(1, int(c.readings.size())); }

// Position (1-based) in memory of reading i (1 = oldest) once the memory has been
// re-scaled k > 1 times: each re-scaling keeps every other reading, spread over the memory.
std::int64_t memoryPosition(std::int64_t i, int k, int cap)
{
    // Before a second re-scaling, and for the oldest reading always, a reading sits at its own
    // position.
    if (k <= 1 || i == 1)
        return i;
    // 2^(k-1), with the shift capped at 40 so it cannot overflow 64 bits.
    const std::int64_t step = std::int64_t(1) << std::min(k - 1, 40);
    const std::int64_t m = cap - 1;
    // Factors are reduced modulo cap - 1 before multiplying, and + m keeps the remainder
    // non-negative. With cap 2048 and k 2 (step 2, m 2047): reading 2 goes to position 3, reading
    // 3 to 5, and reading 1025 to 2 + 0 = 2.
    return 2 + ((step % m) * ((i - 1) % m) - 1 + m) % m;
}

} // namespace

int bytesPerSample(const LoggerConfig &c) { return layoutBytes(c.inputType); }

int capacity(const LoggerConfig &c)
{
    // Memory codes 0..5 give 2048 << code bytes, and any other low byte counts as 0. Divided by
    // the sample size this is the reading count: code 2 with two-byte readings gives 8192 / 2 =
    // 4096.
    const int m = (c.memoryCode & 0xFF) > 5 ? 0 : (c.memoryCode & 0xFF);
    return (2048 << m) / bytesPerSample(c);
}

std::string validate(const LoggerConfig &c)
{
    const int b = bytesPerSample(c);
    // Input codes of 128 and up give 3 or 4 bytes per sample, which no header branch writes.
    if (b > 2)
        return "input type " + std::to_string(c.inputType) + " has no layout this logger speaks";
    if (c.loggerNumber < 0 || c.loggerNumber > 0xFFFF)
        return "logger number must be 0..65535";
    const int cap = capacity(c);
    const int n = int(c.readings.size());
    // Checked before the explicit-counter return below, so it holds for every config.
    if (c.rescaleCount < 0 || c.rescaleCount > 20)
        return "re-scalings must be 0..20";
    // An explicit sample counter ends the checks, the reading count and counter width included.
    if (c.sampleCounter)
        return {};
    // Without re-scaling the readings fill at most half the memory; with it they fill more than
    // half and at most all of it. For cap 2048 that is 1..1024 and 1025..2048.
    if (c.rescaleCount == 0 && (n < 1 || n > cap / 2))
        return "without re-scalings the logger holds 1.." + std::to_string(cap / 2) + " readings";
    if (c.rescaleCount > 0 && (n <= cap / 2 || n > cap))
        return "with re-scalings the logger holds " + std::to_string(cap / 2 + 1) + ".." +
               std::to_string(cap) + " readings";
    const std::uint64_t counter = sampleCounterOf(c);
    // The counter must fit the header's counter bytes: 16 bits for one-byte readings, and 24 for
    // two-byte readings, whose header adds a third byte.
    if (counter > (b == 1 ? 0xFFFFu : 0xFFFFFFu))
        return "the sample counter does not fit the header";
    return {};
}

std::uint32_t sampleCounterOf(const LoggerConfig &c)
{
    if (c.sampleCounter)
        return *c.sampleCounter;
    const int n = readingCount(c);
    // Without re-scaling the counter is the newest reading's index, counted from 0.
    if (c.rescaleCount == 0)
        return std::uint32_t(n - 1);
    const int half = capacity(c) / 2;
    const std::int64_t start = n - half - 1;
    // Each re-scaling adds half a memory: cap 2048, n 1500 and k 2 give (1500 - 1024 - 1) + 2 *
    // 1024 = 2523.
    return std::uint32_t(std::max<std::int64_t>(0, start + std::int64_t(c.rescaleCount) * half));
}

std::uint32_t elapsedCountOf(const LoggerConfig &c)
{
    // An explicit value keeps only its low 28 bits, like the header field.
    if (c.elapsedCount)
        return *c.elapsedCount & 0x0FFFFFFF;
    // The newest reading was taken just now: n - 1 intervals of 2^(k-1) counts each.
    const std::uint64_t interval = c.rescaleCount > 1 ? (std::uint64_t(1) << (c.rescaleCount - 1)) : 1;
    // Capped at 28 bits; k 3 with 1500 readings gives 4 * 1499 = 5996.
    return std::uint32_t(std::min<std::uint64_t>(interval * std::uint64_t(readingCount(c) - 1), 0x0FFFFFFF));
}

int announcedBlockBytes(const LoggerConfig &c)
{
    const int b = bytesPerSample(c);
    const int cap = capacity(c);
    if (elapsedCountOf(c) == 0)
        return b;  // a logger that has not started holds one reading
    const std::uint32_t counter = sampleCounterOf(c);
    const int high = b == 2 ? int((counter >> 8) & 0xFFFF) : int((counter >> 8) & 0xFF);
    // cap / 512 is half the memory divided by 256, so dividing the counter's bits above the low 8
    // by it counts the half-memories passed. Counter 2523 with cap 2048 gives 9 / 4 = 2.
    int k = high / (cap / 512);
    // A count above 100 is taken as none.
    if (k > 100)
        k = 0;
    // After two or more, the whole memory is announced.
    if (k > 1)
        return b * cap;
    const std::int64_t start = std::int64_t(counter & (b == 2 ? 0xFFFFFF : 0xFFFF)) - std::int64_t(k) * cap / 2;
    // With k 1, n 1500 and cap 2048 give counter 1499, start 1499 - 1024 = 475, and 1024 + 475 + 1
    // = 1500 readings, n again; with k 0 the count is the counter plus one.
    const std::int64_t readings = k == 0 ? start + 1 : cap / 2 + start + 1;
    return int(std::max<std::int64_t>(1, readings) * b);
}

Bytes statusHeader(const LoggerConfig &c)
{
    // Header byte n is index n - 1. In the one-byte layout, re-scaling positions fill bytes 4 to
    // 11 and elapsed fills 12 to 15; the flag goes in 16, the counter's low 16 bits in 18 and 19,
    // and the range code in 22. The two-byte layout fills 4 to 10 with 0xFF, elapsed 11 to 14, and
    // the flag 15; it uses 18 and 19 as well, and puts counter bits 16 to 23 in 20.
    Bytes h(kHeaderSize, '\0');
    const std::uint32_t elapsed = elapsedCountOf(c);
    const std::uint32_t counter = sampleCounterOf(c);
    byteAt(h, 1) = char(c.memoryCode & 0xFF);
    // Index 1: header bytes 2 and 3, after the memory code in byte 1.
    put16(h, 1, std::uint32_t(c.loggerNumber));
    // Byte 17 holds the input type in both layouts.
    byteAt(h, 17) = char(c.inputType & 0xFF);
    if (bytesPerSample(c) == 1) {
        for (int j = 0; j < 4; ++j)
            put16(h, 3 + 2 * j, std::uint32_t(c.rescalePositions[std::size_t(j)]));
        putElapsed(h, 12, elapsed);
        byteAt(h, 16) = char(c.flagByte & 0xFF);
        put16(h, 17, counter & 0xFFFF);
        byteAt(h, 22) = char(c.rangeCode & 0xFF);
    } else {
        for (int n = 4; n <= 10; ++n)
            byteAt(h, n) = char(0xFF);
        putElapsed(h, 11, elapsed);
        byteAt(h, 15) = char(c.flagByte & 0xFF);
        put16(h, 17, counter & 0xFFFF);
        byteAt(h, 20) = char((counter >> 16) & 0xFF);
    }
    return h;
}

Bytes liveReading(const LoggerConfig &c)
{
    // liveValue if set, else the newest reading, else 0.
    const double v = c.liveValue ? *c.liveValue : (c.readings.empty() ? 0.0 : c.readings.back());
    Bytes r(2, '\0');
    // The one-byte layout sends the raw count, then the range code; the two-byte layout sends the
    // word, low byte first.
    if (bytesPerSample(c) == 1) {
        r[0] = char(oneByteRaw(v));
        r[1] = char(c.rangeCode & 0xFF);
    } else {
        put16(r, 0, twoByteWord(v));
    }
    return r;
}

Bytes memoryBlock(const LoggerConfig &c)
{
    const int b = bytesPerSample(c);
    const int cap = capacity(c);
    // Sized by what the header announces, not by the reading count: positions past it are skipped,
    // and slots no reading reaches stay 0.
    Bytes block(std::size_t(announcedBlockBytes(c)), '\0');
    const auto slots = std::int64_t(block.size()) / b;
    for (std::size_t idx = 0; idx < c.readings.size(); ++idx) {
        // idx + 1 because positions count readings from 1, the oldest.
        const std::int64_t p = memoryPosition(std::int64_t(idx) + 1, c.rescaleCount, cap);
        if (p < 1 || p > slots)
            continue;
        const double v = c.readings[idx];
        if (b == 1)
            block[std::size_t(p - 1)] = char(oneByteRaw(v));
        else
            put16(block, int(2 * (p - 1)), twoByteWord(v));
    }
    return block;
}

std::optional<double> parseNumber(const std::string &text)
{
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // The whole text must be a finite number: "12abc", "inf" and "nan" give nullopt, and stod's
    // throw on empty text or text without digits is caught above.
    if (used != text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<Wave> waveFromName(const std::string &name)
{
    // Only these exact lowercase names are accepted.
    if (name == "sine") return Wave::Sine;
    if (name == "ramp") return Wave::Ramp;
    if (name == "square") return Wave::Square;
    if (name == "constant") return Wave::Constant;
    return std::nullopt;
}

std::vector<double> generateWaveform(Wave wave, int count, double low, double high, int period,
                                     int inputType)
{
    std::vector<double> out;
    // A negative count reserves nothing, and the loop adds nothing.
    out.reserve(std::size_t(std::max(count, 0)));
    // At least 2 samples per period.
    const int per = std::max(period, 2);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        // phase lies in [0, 1); with period 4 a sine gives units of about 0.5, 1, 0.5 and 0 before
        // scaling to low..high.
        const double phase = double(i % per) / per;
        double unit = 0.0;  // 0..1
        switch (wave) {
        case Wave::Sine: unit = 0.5 + 0.5 * std::sin(2 * pi * phase); break;
        case Wave::Ramp: unit = phase; break;
        // Low for the first half of each period, high for the second.
        case Wave::Square: unit = phase < 0.5 ? 0.0 : 1.0; break;
        // Constant stays at low.
        case Wave::Constant: unit = 0.0; break;
        }
        // Quantised like file readings, so generated values match their bytes.
        out.push_back(quantise(low + (high - low) * unit, inputType));
    }
    return out;
}

std::vector<double> readReadingsFile(const std::string &path, int inputType)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<double> out;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Text from # on is a comment; a line may hold several numbers separated by whitespace.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const std::optional<double> v = parseNumber(word);
            // One bad word fails the whole file, named by path and line number.
            if (!v)
                throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": \"" + word +
                                         "\" is not a number");
            out.push_back(quantise(*v, inputType));
        }
    }
    return out;
}

} // namespace loggersim
