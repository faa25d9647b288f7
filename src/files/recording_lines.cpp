#include "files/recording_lines.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace app {

using platform::Dynamic;
using platform::PlatformError;

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactDecimals = 22;
// Digits a 64-bit count takes without overflow, and the largest whole number below which
// every whole number is a double.
constexpr int kMostCountedDigits = 19;
constexpr std::uint64_t kExactWholeLimit = std::uint64_t(1) << 53;

template <class Char>
bool isDigit(Char c)
{
    return unsigned(c) - unsigned('0') <= 9;
}

// Reads an optional sign and digits with at most one "." or "," at `p`, stopping at the
// first other character; returns the position after them. Nothing when this quick reading
// cannot give the correctly rounded number: no digit, or more digits than a double holds
// exactly. The digits as a whole number divided by an exact power of ten is one correctly
// rounded operation, so the number equals what any correct decimal reading gives.
template <class Char>
const Char *quickNumber(const Char *p, const Char *end, double *out)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    for (; p < end && isDigit(*p); ++p, ++digits)
        whole = whole * 10 + unsigned(*p - '0');
    if (p < end && (*p == '.' || *p == ',')) {
        ++p;
        for (; p < end && isDigit(*p); ++p, ++decimals)
            whole = whole * 10 + unsigned(*p - '0');
        digits += decimals;
    }
    if (digits == 0 || digits > kMostCountedDigits || whole > kExactWholeLimit || decimals > kMostExactDecimals)
        return nullptr;
    const double v = double(whole) / kExactPowersOfTen[decimals];
    *out = negative ? -v : v;
    return p;
}

// Eight bytes at once, the first in the low byte of a word.
static_assert(std::endian::native == std::endian::little);
std::uint64_t eightBytes(const char *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// How many of the eight bytes are digits before the first that is not. Bytes 0x30 to 0x39
// become 0 to 9, and only those stay below 0x80 after adding 0x76; a carry out of a byte
// comes only from one that is no digit, so it cannot change the bytes before it.
int leadingDigits(std::uint64_t w)
{
    const std::uint64_t x = w ^ 0x3030303030303030;
    const std::uint64_t others = (x | (x + 0x7676767676767676)) & 0x8080808080808080;
    return others ? std::countr_zero(others) / 8 : 8;
}

// The value of the first n (1 to 8) digits of the eight bytes: moved to the top, then
// combined pairwise into two-, four- and eight-digit numbers.
std::uint64_t digitsValue(std::uint64_t w, int n)
{
    std::uint64_t x = (w ^ 0x3030303030303030) << (8 * (8 - n));
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
    return (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
}

// quickNumber for bytes, eight digits at a time without a branch per digit, where the bytes
// reach far enough: up to seven digits, a separator and up to eight digits (a time of the
// file's form has eight decimals). Anything else goes quickNumber's way.
const char *quickNumber(const char *p, const char *end, double *out)
{
    const char *const start = p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    if (end - p < 18)
        return quickNumber<char>(start, end, out);
    std::uint64_t w = eightBytes(p);
    const int digits = leadingDigits(w);
    if (digits == 8)
        return quickNumber<char>(start, end, out);
    std::uint64_t whole = digits ? digitsValue(w, digits) : 0;
    p += digits;
    int decimals = 0;
    if (*p == '.' || *p == ',') {
        ++p;
        w = eightBytes(p);
        decimals = leadingDigits(w);
        if (decimals == 8 && isDigit(p[8]))
            return quickNumber<char>(start, end, out);
        if (decimals)
            whole = whole * std::uint64_t(kExactPowersOfTen[decimals]) + digitsValue(w, decimals);
        p += decimals;
    }
    if (digits + decimals == 0)
        return nullptr;
    // At most fifteen digits: the whole number is a double as it is.
    const double v = double(whole) / kExactPowersOfTen[decimals];
    *out = negative ? -v : v;
    return p;
}

template <class Char>
const Char *skipBlanks(const Char *p, const Char *end, bool tabs)
{
    while (p < end && (*p == ' ' || (tabs && *p == '\t')))
        ++p;
    return p;
}

// After a line's last character: its CR LF, LF or CR consumed.
template <class Char>
const Char *pastLineEnd(const Char *p, const Char *end)
{
    if (p < end && *p == '\r')
        ++p;
    if (p < end && *p == '\n')
        ++p;
    return p;
}

template <class Char>
bool isLineEnd(const Char *p, const Char *end)
{
    return p == end || *p == '\r' || *p == '\n';
}

// The usual reading line at `p` read quickly: blanks, a time, blanks, the TAB, blanks and
// TABs, a value or nothing (a reading without a value), blanks and TABs, the line end.
// Returns the start of the next line, or nothing for any other line.
template <class Char>
const Char *quickLine(const Char *p, const Char *end, double *time, std::optional<double> *value)
{
    p = quickNumber(skipBlanks(p, end, false), end, time);
    if (!p)
        return nullptr;
    p = skipBlanks(p, end, false);
    if (p == end || *p != '\t')
        return nullptr;
    p = skipBlanks(p + 1, end, true);
    if (isLineEnd(p, end)) {
        value->reset();
        return pastLineEnd(p, end);
    }
    double number = 0;
    p = quickNumber(p, end, &number);
    if (!p)
        return nullptr;
    *value = number;
    p = skipBlanks(p, end, true);
    if (!isLineEnd(p, end))
        return nullptr;
    return pastLineEnd(p, end);
}

// What became of a reading line.
enum class LineRead { Read, NoTab, NotAscii };

// Reads the line at `p` the quick way or the general way and moves `p` to the next line.
// Bytes are read as ASCII; a line of bytes with any other byte is left to the caller.
template <class Char>
LineRead readLine(const Char *&p, const Char *end, double *time, std::optional<double> *value)
{
    if (const Char *next = quickLine(p, end, time, value)) {
        p = next;
        return LineRead::Read;
    }
    // The general way: the line up to its end, split at its first TAB.
    const Char *lineEnd = p;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
        ++lineEnd;
    QString bytesText;
    QStringView line;
    if constexpr (sizeof(Char) == 1) {
        for (const Char *c = p; c < lineEnd; ++c)
            if (uchar(*c) >= 0x80)
                return LineRead::NotAscii;
        bytesText = QString::fromLatin1(p, lineEnd - p);
        line = bytesText;
    } else {
        line = QStringView(p, lineEnd);
    }
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return LineRead::NoTab;
    *time = readingLineNumber(line.left(tab));
    *value = readingLineValue(line.mid(tab + 1));
    p = pastLineEnd(lineEnd, end);
    return LineRead::Read;
}

// Reads `count` lines; the first line that is not read, with what became of it, or nothing.
template <class Char>
std::optional<std::pair<int, LineRead>> readLines(const Char *p, const Char *end, int count, std::vector<double> &times,
                                                  std::vector<Dynamic> &values)
{
    for (int i = 1; i <= count; ++i) {
        if (p >= end)
            throw PlatformError(platform::ErrInputPastEnd, "input past end of file");
        double time = 0;
        std::optional<double> value;
        if (const LineRead r = readLine(p, end, &time, &value); r != LineRead::Read)
            return std::pair(i, r);
        times.push_back(time);
        if (value)
            values.emplace_back(*value);
        else
            values.emplace_back();
    }
    return std::nullopt;
}

} // namespace

double readingLineNumber(QStringView field)
{
    QString text = field.toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = platform::val(text);
    if (!std::isfinite(v))
        throw PlatformError(platform::ErrOverflow, "not a finite number: " + text);
    return v;
}

bool isBlankField(QStringView field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

std::optional<double> readingLineValue(QStringView field)
{
    if (isBlankField(field))
        return std::nullopt;
    return readingLineNumber(field);
}

std::optional<int> readReadingLines(QStringView text, int count, std::vector<double> &times,
                                    std::vector<Dynamic> &values)
{
    const char16_t *p = text.utf16();
    if (const auto stopped = readLines(p, p + text.size(), count, times, values))
        return stopped->first;
    return std::nullopt;
}

bool readAsciiReadingLines(QByteArrayView bytes, int count, std::vector<double> &times, std::vector<Dynamic> &values)
{
    const char *p = bytes.data();
    return !readLines(p, p + bytes.size(), count, times, values);
}

} // namespace app
