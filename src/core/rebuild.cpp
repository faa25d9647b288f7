#include "core/rebuild.h"

#include <algorithm>
#include <cmath>

namespace app {

using platform::Dynamic;

long long samplePosition(long long i, int rescales, long long capacity)
{
    if (rescales <= 1 || i <= 1 || capacity < 2)
        return i;
    // 2 + ((2^(rescales-1) x (i - 1) - 1) modulo (capacity - 1)), in exact integer arithmetic;
    // the product of two residues is taken in 128 bits, as it may not fit in 64. The power
    // is taken by squaring, so a reading costs a few steps whatever the count.
    const long long m = capacity - 1;
    const auto times = [m](long long a, long long b) { return (long long)((__int128)a * b % m); };
    long long power = 1 % m;
    long long square = 2 % m;
    for (int e = rescales - 1; e > 0; e >>= 1) {
        if (e & 1)
            power = times(power, square);
        square = times(square, square);
    }
    const long long x = times(power, (i - 1) % m);
    return 2 + (x - 1 + m) % m;
}

RebuiltReadings rebuildReadings(const MemoryImage &image, int inputType, const ConversionInputs &in,
                                int maxReadings, int maxBytes)
{
    RebuiltReadings out;
    const double announced = std::floor(image.recordedReadings);
    if (!(announced >= 1) || maxReadings < 1)
        return out;
    const long long n = announced > kMaxAnnouncedReadings ? kMaxAnnouncedReadings : (long long)announced;

    const auto *bytes = reinterpret_cast<const unsigned char *>(image.received.constData());
    const long long length = std::min<long long>(image.received.size(), maxBytes);
    const double capacity = image.capacity;
    const long long wholeCapacity = std::isfinite(capacity) && capacity > 0 && capacity < 1e12
                                        ? (long long)std::llround(capacity)
                                        : 0;
    // Checked before it becomes an int: a count out of range (or not a number) counts as none.
    const int rescales = image.rescaleCount >= 0 && image.rescaleCount <= 100
                             ? int(image.rescaleCount)
                             : 0;

    const bool baseUsable = image.baseRangeFactor.isNumeric();
    const double base = image.baseRangeFactor.numberOr(0);

    // Room for the readings that can arrive (as many as there are samples in the received
    // bytes, usually), made at once rather than growing the arrays reading by reading.
    const long long arrivable = image.bytesPerSample == 2 ? length / 2 : length;
    const auto room = std::size_t(std::max(0LL, std::min({n, (long long)maxReadings, arrivable})));
    out.values.reserve(room);
    out.times.reserve(room);

    double t = image.endTime;
    double address = image.startAddress;
    int level = rescales;  // L: how many halvings of the memory lie before the address
    int rangeLevel = 0;    // K: range changes passed so far (only grows)

    // Newest first; turned round at the end.
    for (long long i = n; i >= 1 && out.count() < maxReadings; --i) {
        const double addr = address + level * capacity / 2;
        while (rangeLevel < 5 && image.rescalePositions[std::size_t(rangeLevel + 1)] > addr)
            ++rangeLevel;
        const double rangeFactor = std::ldexp(1.0, rangeLevel) * base;

        const long long p = samplePosition(i, rescales, wholeCapacity);
        std::optional<double> raw;
        bool arrived = false;
        if (image.bytesPerSample == 1) {
            arrived = p >= 1 && p <= length;
            if (arrived)
                raw = double(bytes[p - 1]);
        } else if (image.bytesPerSample == 2) {
            arrived = p >= 1 && 2 * p <= length;
            if (arrived)
                raw = bytes[2 * p - 2] / 16.0 + bytes[2 * p - 1] * 16.0 - 2048;
        } else {
            arrived = p >= 1 && p <= length;  // no layout to read it with: an empty value
        }
        if (arrived) {
            std::optional<double> value;
            if (raw && baseUsable)
                value = convertReadingValue(*raw, inputType, rangeFactor, in);
#if !defined(__clang__)
// GCC 12 takes the moved Dynamic's QString or double for uninitialized once inlined (GCC bug 80635).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            out.values.push_back(value ? Dynamic(*value) : Dynamic());
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
            out.times.push_back(t);
        }
        t -= image.interval;

        // Address of the next older reading.
        if (address == 0 && level > 0)
            --level;
        const int rr = rescales == 0 ? 1 : rescales;
        const int ll = level == 0 ? 1 : level;
        const double step = std::ldexp(1.0, rr - ll);
        if (address > 0)
            address -= step;
        else
            address = capacity / 2 - step;
        if (address < 0)
            address = 0;
    }
#if !defined(__clang__)
// GCC 12 takes the swapped Dynamics' QString or double for uninitialized once inlined (GCC bug 80635).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    std::reverse(out.values.begin(), out.values.end());
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    std::reverse(out.times.begin(), out.times.end());
    return out;
}

} // namespace app
