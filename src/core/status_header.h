#pragma once
// The logger's 22-byte status header and live reading, decoded without any window: the two
// header layouts and what follows from a header (capacity,
// counts, bytes to transfer, re-scalings, recording times and rate, transfer time-out).
#include "core/input_types.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace app {

// Requests: a NUL byte, then the letter. Every reply starts with the acknowledge byte.
inline constexpr char kLiveRequest = 'D';
inline constexpr char kHeaderRequest = 'R';
inline constexpr char kMemoryRequest = 'T';
inline constexpr char kHighCalibrationRequest = 'H';
inline constexpr char kLowCalibrationRequest = 'L';
inline constexpr unsigned char kAcknowledge = 0x04;
inline constexpr int kLiveReadingBytes = 2;

QByteArray requestBytes(char letter);

// Percentage of a transfer that has arrived, kept within 0..100 (0 when nothing is expected).
double transferProgress(double arrivedBytes, double expectedBytes);

inline constexpr int kStatusHeaderBytes = 22;
inline constexpr double kElapsedCountsPerDay = 98304.0;  // one count is 0.87890625 s
inline constexpr int kMaxTransferBytes = 32766;          // the receive buffer
inline constexpr int kMaxRescaleCount = 100;              // a larger count counts as 0

// --- Input types ---

// The status header's rules of an input type are columns of the input-type table.
using InputTypeInfo = InputType;
inline const InputTypeInfo &inputTypeInfo(int code) { return inputTypeRow(code); }
// 2^-(code Mod 4): 1, 0.5, 0.25 or 0.125.
double rangeFactorOf(int rangeCode);

// --- Status header ---

enum class HeaderProblem {
    None,
    Short,             // fewer than 22 bytes: dropped, the request is repeated
    UnsupportedWidth,  // input-type code 128 or above (3 or 4 bytes a sample): no layout decodes it
};

struct StatusHeader {
    int bytesPerSample = 1;   // 1: one-byte layout, 2: two-byte layout
    int memoryCode = 0;       // header byte 1, codes above 5 counted as 0
    int capacity = 0;         // readings the memory holds: 2048 x 2^m / bytes per sample
    int loggerNumber = 0;
    // Header bytes 4..11 of the one-byte layout (the re-scaling positions); the two-byte
    // layout does not carry them.
    std::optional<std::array<std::uint8_t, 8>> positionBytes;
    int elapsed0 = 0, elapsed1 = 0, elapsed2 = 0, elapsed3 = 0;  // elapsed3: its low four bits
    int flagByte = 0;
    int inputType = 0;
    int count0 = 0, count1 = 0, countHigh = 0;  // countHigh 0 in the one-byte layout
    std::optional<int> rangeCode;               // header byte 22, one-byte layout only

    // Derived.
    double elapsedDays = 0;
    std::int64_t sampleCounter = 0;   // 0 while the elapsed count is 0
    int rescaleCount = 0;             // 0..100
    std::int64_t startAddress = 0;
    std::int64_t readings = 0;        // readings the logger announces (at least 1)
    std::int64_t announcedBytes = 0;  // bytes per sample x readings, or the whole memory after 2+ re-scalings
    std::int64_t expectedBytes = 0;   // announcedBytes limited to what the receive buffer holds

    // Bit j (0..7) of the flag byte: 0 or 1.
    int flagBit(int j) const { return (flagByte >> j) & 1; }
    // Flag bit 4 of a logger that reports it: more than four re-scalings.
    bool warnsOfManyRescalings() const { return inputTypeRow(inputType).warnsOfManyRescalings && flagBit(4) == 1; }
};

// Decodes a received header. Bytes after the 22nd are ignored. Without a header, *problem
// (when given) says why.
std::optional<StatusHeader> decodeStatusHeader(const QByteArray &bytes, HeaderProblem *problem = nullptr);

// Re-scaling positions 1..4 from header bytes 4..11, low byte first; 65535 counts as 0.
std::array<int, 4> rescalePositions(const std::array<std::uint8_t, 8> &positionBytes);

// Watchdog ticks (seconds) a transfer of `bytes` may take: 14 x bytes / baud. A baud rate
// that is not positive counts as 1200, the slowest rate the logger speaks.
double transferTimeoutTicks(double bytes, double baudRate);

// --- Recording times ---

struct RecordingTimes {
    double start = 0;     // date serial of the first reading
    double interval = 0;  // days between readings
    double end = 0;       // date serial of the newest reading
    double rate = 0;      // readings per hour, or per day when perHour is false
    bool perHour = true;
};

// From the present time as the program shows it (`shownNow`: PC time minus the clock offset),
// the header's elapsed days and re-scalings and the logger's reading count.
RecordingTimes recordingTimes(double shownNow, double elapsedDays, int rescaleCount, double readingCount);

// --- Live reading ---

struct LiveReading {
    double raw = 0;
    std::optional<int> rangeByte;  // one-byte layout: the range code byte as received
};

// Decodes the 2 bytes of a live reading for a logger of `bytesPerSample` (1 or 2, from the
// last status header); nullopt when fewer than 2 bytes came or no header was read yet
// (any other width).
std::optional<LiveReading> decodeLiveReading(const QByteArray &bytes, int bytesPerSample);

} // namespace app
