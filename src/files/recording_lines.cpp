#include "files/recording_lines.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace app {

using platform::Dynamic;
using platform::PlatformError;

namespace {

// A number of the general way's common form, read without building texts: blanks, an
// optional sign, digits with at most one decimal point ("." or ","), blanks. Nothing for
// anything else.
std::optional<double> plainNumber(QStringView s)
{
    char buffer[64];
    std::size_t n = 0;
    qsizetype i = 0;
    const qsizetype end = s.size();
    while (i < end && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < end && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    bool digits = false, point = false;
    for (; i < end && n < sizeof buffer; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buffer[n++] = char(c);
            digits = true;
        } else if ((c == u'.' || c == u',') && !point) {
            buffer[n++] = '.';
            point = true;
        } else {
            break;
        }
    }
    while (i < end && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    if (!digits || i != end)
        return std::nullopt;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + n, v);
    if (ec != std::errc() || ptr != buffer + n || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactDecimals = 22;
// Digits a 64-bit count takes without overflow, and the largest whole number below which
// every whole number is a double.
constexpr int kMostCountedDigits = 19;
constexpr std::uint64_t kExactWholeLimit = std::uint64_t(1) << 53;

bool isDigit(char16_t c) { return unsigned(c - u'0') <= 9; }

// Reads an optional sign and digits with at most one "." or "," at `p`, stopping at the
// first other character. False (with `p` anywhere) when this quick reading cannot give
// the correctly rounded number: no digit, or more digits than a double holds exactly. The
// digits as a whole number divided by an exact power of ten is one correctly rounded
// operation, so the number equals what any correct decimal reading gives.
bool quickNumber(const char16_t *&p, const char16_t *end, double *out)
{
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+'))
        negative = *p++ == u'-';
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    for (; p < end && isDigit(*p); ++p, ++digits)
        whole = whole * 10 + unsigned(*p - u'0');
    if (p < end && (*p == u'.' || *p == u',')) {
        ++p;
        for (; p < end && isDigit(*p); ++p, ++decimals)
            whole = whole * 10 + unsigned(*p - u'0');
        digits += decimals;
    }
    if (digits == 0 || digits > kMostCountedDigits || whole > kExactWholeLimit || decimals > kMostExactDecimals)
        return false;
    const double v = double(whole) / kExactPowersOfTen[decimals];
    *out = negative ? -v : v;
    return true;
}

const char16_t *skipBlanks(const char16_t *p, const char16_t *end, bool tabs)
{
    while (p < end && (*p == u' ' || (tabs && *p == u'\t')))
        ++p;
    return p;
}

// After a line's last character: its CR LF, LF or CR consumed.
const char16_t *pastLineEnd(const char16_t *p, const char16_t *end)
{
    if (p < end && *p == u'\r')
        ++p;
    if (p < end && *p == u'\n')
        ++p;
    return p;
}

// The usual reading line at `p` read quickly: blanks, a time, blanks, the TAB, blanks and
// TABs, a value, blanks and TABs, the line end. False for any other line.
bool quickLine(const char16_t *&p, const char16_t *end, double *time, double *value)
{
    const char16_t *q = skipBlanks(p, end, false);
    if (!quickNumber(q, end, time))
        return false;
    q = skipBlanks(q, end, false);
    if (q == end || *q != u'\t')
        return false;
    q = skipBlanks(q + 1, end, true);
    if (!quickNumber(q, end, value))
        return false;
    q = skipBlanks(q, end, true);
    if (q < end && *q != u'\r' && *q != u'\n')
        return false;
    p = pastLineEnd(q, end);
    return true;
}

} // namespace

double readingLineNumber(QStringView field)
{
    if (const std::optional<double> v = plainNumber(field))
        return *v;
    QString text = field.toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = platform::val(text);
    if (!std::isfinite(v))
        throw PlatformError(platform::ErrOverflow, "not a finite number: " + text);
    return v;
}

std::optional<int> readReadingLines(QStringView text, int count, std::vector<double> &times,
                                    std::vector<Dynamic> &values)
{
    const char16_t *p = text.utf16(), *const end = p + text.size();
    for (int i = 1; i <= count; ++i) {
        if (p >= end)
            throw PlatformError(platform::ErrInputPastEnd, "input past end of file");
        double time = 0, value = 0;
        if (!quickLine(p, end, &time, &value)) {
            // The general way: the line up to its end, split at its first TAB.
            const char16_t *lineEnd = p;
            while (lineEnd < end && *lineEnd != u'\r' && *lineEnd != u'\n')
                ++lineEnd;
            const QStringView line(p, lineEnd);
            const qsizetype tab = line.indexOf(u'\t');
            if (tab < 0)
                return i;
            time = readingLineNumber(line.left(tab));
            value = readingLineNumber(line.mid(tab + 1));
            p = pastLineEnd(lineEnd, end);
        }
        times.push_back(time);
        values.emplace_back(value);
    }
    return std::nullopt;
}

} // namespace app
