#pragma once
// What a simulated logger holds and how it puts it on the wire: the 22-byte status header in
// its one-byte and two-byte layouts, the two-byte live reading and the memory block.
// Pure code: no terminal, no thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loggersim {

using Bytes = std::string;  // raw bytes on the line

inline constexpr int kHeaderSize = 22;
inline constexpr unsigned char kAck = 0x04;

struct LoggerConfig {
    int inputType = 17;   // header byte 17; 64 and above use the two-byte layout
    int loggerNumber = 1; // 0..65535
    int memoryCode = 0;   // header byte 1; capacity 2048 x 2^code / bytes per sample (codes above 5 count as 0)
    int rescaleCount = 0; // re-scalings: 0 (memory not yet half full) or 1 and more
    std::array<int, 4> rescalePositions{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};  // one-byte layout only
    int flagByte = 0;
    int rangeCode = 0;    // header byte 22 and the live reading's second byte (one-byte layout)
    // Stored readings, oldest first: raw 0..255 for the one-byte layout; for the two-byte
    // layout the value -2048..2047.9375 in steps of 1/16.
    std::vector<double> readings{128};
    // Overrides of the header's counts (faults and edge cases); by default they follow from
    // the readings and re-scalings.
    std::optional<std::uint32_t> elapsedCount;   // 28 bits, 98304 counts a day
    std::optional<std::uint32_t> sampleCounter;  // 16 bits (one-byte layout) or 24 bits
    // The live reading; by default the newest stored reading.
    std::optional<double> liveValue;
};

int bytesPerSample(const LoggerConfig &c);
// Capacity in readings.
int capacity(const LoggerConfig &c);
// Empty when the configuration is consistent, else what is wrong with it.
std::string validate(const LoggerConfig &c);

std::uint32_t sampleCounterOf(const LoggerConfig &c);
std::uint32_t elapsedCountOf(const LoggerConfig &c);
// Bytes of the memory block the header announces: bytes per sample x readings, or the whole
// memory once it has been re-scaled more than once.
int announcedBlockBytes(const LoggerConfig &c);

// The 22 header bytes (without the acknowledge byte).
Bytes statusHeader(const LoggerConfig &c);
// The 2 live-reading bytes (without the acknowledge byte).
Bytes liveReading(const LoggerConfig &c);
// The memory block (without the acknowledge byte), announcedBlockBytes long.
Bytes memoryBlock(const LoggerConfig &c);

// The whole text as a finite number, else nullopt.
std::optional<double> parseNumber(const std::string &text);

enum class Wave { Sine, Ramp, Square, Constant };
std::optional<Wave> waveFromName(const std::string &name);
// count readings between low and high, period readings per cycle, quantised for the layout
// of inputType (whole numbers 0..255, or sixteenths).
std::vector<double> generateWaveform(Wave wave, int count, double low, double high, int period,
                                     int inputType);
// Numbers separated by blanks or line ends; "#" starts a comment to the line end. Throws
// std::runtime_error naming the file and line of anything that is not a number.
std::vector<double> readReadingsFile(const std::string &path, int inputType);

} // namespace loggersim
