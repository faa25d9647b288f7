// The reading lines of a rev02 recording file, read without a text per line: every line
// must give the numbers and errors of the general reading (the line up to CR or LF, split
// at its first TAB, each side with "," as "." through the invariant number reading), bit
// for bit, whatever its separators, signs, exponents, blanks, line ends or digit counts,
// read from the text or from the bytes of an ASCII file.
#include "files/recording_lines.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace app;
using platform::Dynamic;
using platform::PlatformError;

namespace {

// The bits a reading without a value stands as in an outcome: a NaN, which no reading
// line gives as a number.
constexpr std::uint64_t kNoValue = ~std::uint64_t(0);

struct Outcome {
    std::vector<std::uint64_t> times, values;  // the bits, so -0 and 0 differ; kNoValue
    int lineWithoutTab = 0;
    int error = 0;
    bool operator==(const Outcome &) const = default;
};

std::string show(const Outcome &o)
{
    std::string s = "error " + std::to_string(o.error) + ", no TAB in " + std::to_string(o.lineWithoutTab) + ":";
#if !defined(__clang__)
// GCC 12 sees an overlapping copy in the inlined " " + std::string (GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    for (std::size_t i = 0; i < o.times.size(); ++i)
        s += " " + std::to_string(std::bit_cast<double>(o.times[i])) + "/" +
             std::to_string(std::bit_cast<double>(o.values[i]));
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return s;
}

// Reads the lines from a text, or from bytes as ASCII; a line the bytes leave to the text
// counts as line -1 without TAB.
Outcome readLines(const QString *text, const QByteArray *bytes, int count)
{
    Outcome o;
    std::vector<double> times;
    std::vector<Dynamic> values;
    try {
        if (text) {
            if (const std::optional<int> line = readReadingLines(*text, count, times, values))
                o.lineWithoutTab = *line;
        } else if (!readAsciiReadingLines(*bytes, count, times, values)) {
            o.lineWithoutTab = -1;
        }
    } catch (const PlatformError &e) {
        o.error = e.number();
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        o.times.push_back(std::bit_cast<std::uint64_t>(times[i]));
        o.values.push_back(values[i].isEmpty() ? kNoValue : std::bit_cast<std::uint64_t>(values[i].toNumber()));
    }
    if (o.error || o.lineWithoutTab)
        o.times.clear(), o.values.clear();
    return o;
}

// Reads the lines from the text and, when it is ASCII, from its bytes, which must read the
// same: as they are, and (when the text's lines end within it) followed by a long line,
// which leaves room to read eight bytes at once.
Outcome read(const QString &text, int count)
{
    const Outcome o = readLines(&text, nullptr, count);
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        Outcome expected = o;
        if (expected.lineWithoutTab)
            expected.lineWithoutTab = -1;
        const QByteArray bytes = text.toLatin1();
        EXPECT_EQ(readLines(nullptr, &bytes, count), expected) << "bytes of " << text.toStdString();
        if (!text.isEmpty() && (text.back() == '\n' || text.back() == '\r') && o.error != platform::ErrInputPastEnd) {
            const QByteArray more = bytes + "12345678.12345678\t-12345678.12345678\r\n";
            EXPECT_EQ(readLines(nullptr, &more, count), expected) << "bytes and more of " << text.toStdString();
        }
    }
    return o;
}

// The general reading, line by line: a value part of blanks and TABs alone, or nothing, is
// a reading without a value.
Outcome general(const QString &text, int count)
{
    Outcome o;
    auto number = [](QString s) { return platform::val(s.replace(',', '.')); };
    qsizetype pos = 0;
    try {
        for (int i = 1; i <= count; ++i) {
            if (pos >= text.size())
                throw PlatformError(platform::ErrInputPastEnd, "input past end of file");
            qsizetype end = pos;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n')
                ++end;
            const QString line = text.mid(pos, end - pos);
            pos = end;
            if (pos < text.size() && text[pos] == '\r')
                ++pos;
            if (pos < text.size() && text[pos] == '\n')
                ++pos;
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0) {
                o.lineWithoutTab = i;
                break;
            }
            o.times.push_back(std::bit_cast<std::uint64_t>(number(line.left(tab))));
            const QString value = line.mid(tab + 1);
            const bool blank = std::all_of(value.begin(), value.end(), [](QChar c) { return c == ' ' || c == '\t'; });
            o.values.push_back(blank ? kNoValue : std::bit_cast<std::uint64_t>(number(value)));
        }
    } catch (const PlatformError &e) {
        o.error = e.number();
    }
    if (o.error || o.lineWithoutTab)
        o.times.clear(), o.values.clear();
    return o;
}

} // namespace

TEST(RecordingLines, EachLineReadsAsTheGeneralReadingDoes)
{
    const char *lines[] = {
        // the usual lines, "." and ","
        "45000.50000000\t21.5", "45000,50000000\t21,5", "45000.5\t-3.256", "1\t2", "45000.50000000\t21.37",
        // up to seven digits before the separator and eight after it, and a digit more
        "1234567.12345678\t-7654321,87654321", "12345678.1\t1", "1.123456789\t2", "0000000.00000000\t-0000000.0",
        "+45000.5\t+.5", "99999999999.99999999\t0.000000000000001",
        // a separator at either end, a second one, none at all
        "45000.\t.5", "45000,\t,5", "5.\t21,", "1.5.5\t2,5,5", ".\t,", "45000\t0",
        // signs
        "+3\t-0,5", "-0\t-0", "+0.0\t-0.000", "+-1\t--2", "-\t+", "- 5\t+ 7", "-.5\t+,5",
        // exponents and other radixes
        "1e3\t1E-2", "2.5d2\t1D1", "1e\t2E+", "1e308\t-1e-320", "&H10\t&HFFFF", "&O17\t&17",
        // blanks and TABs around and inside the numbers, more than one TAB
        " 45000.5 \t 2 1x", "  7\t\t 8 \t", "4 5\t1 2", "1\t2\t3", "\t5", "5\t", "\t", " \t ",
        // many digits: beyond 2^53, beyond 19 digits, beyond 22 decimals, beyond the buffer
        "9007199254740992\t9007199254740993", "1801439850948198.3\t-1801439850948198,3",
        "12345678901234567890\t0.1234567890123456789012",
        "0.00000000000000000000001\t1.00000000000000000000005",
        "45000.123456789012345\t0.30000000000000004441",
        "0000000000000000000000000000000000000000000000000000000000000000000001\t1",
        "1.000000000000000000000000000000000000000000000000000000000000000000000001\t-2",
        // what is no number at all, other characters
        "x\ty", "45000.5\t2°C", "45000.5\t\u0662", "\u00a045000.5\t2", "45000.5\t2\u00a0", "4\u20ac\t5",
    };
    const char *ends[] = {"\r\n", "\n", "\r", ""};
    for (const char *line : lines)
        for (const char *end : ends) {
            const QString text = QString::fromUtf8(line) + QString::fromLatin1(end);
            EXPECT_EQ(read(text, 1), general(text, 1)) << '"' << line << "\" + " << std::strlen(end) << " end bytes: "
                                                       << show(read(text, 1)) << " against "
                                                       << show(general(text, 1));
        }
}

TEST(RecordingLines, LineEndsCountsAndErrors)
{
    struct Case {
        const char *what;
        const char *text;
        int count;
        int lineWithoutTab = 0;
        int error = 0;
    } cases[] = {
        {"CR LF, LF and CR mixed", "1\t2\r\n3\t4\n5\t6\r7\t8", 4},
        {"LF CR is two line ends", "1\t2\n\r3\t4\r\n", 2, 2},
        {"an empty line", "1\t2\r\n\r\n3\t4\r\n", 3, 2},
        {"a line without TAB", "1\t2\r\n1 2\r\n", 2, 2},
        {"the text ends before the last line", "1\t2\r\n", 2, 0, platform::ErrInputPastEnd},
        {"an empty text", "", 1, 0, platform::ErrInputPastEnd},
        {"lines beyond the count are left", "1\t2\r\nno tab\r\n", 1},
        {"a number beyond the range", "1\t2\r\n1e999\t3\r\n", 2, 0, platform::ErrOverflow},
        {"a value beyond the range", "1\t-1e999\r\n", 1, 0, platform::ErrOverflow},
        {"hexadecimal beyond 32 bits", "&H100000000\t2\r\n", 1, 0, platform::ErrOverflow},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const Outcome o = read(text, c.count);
        EXPECT_EQ(o, general(text, c.count)) << c.what << ": " << show(o);
        EXPECT_EQ(o.lineWithoutTab, c.lineWithoutTab) << c.what;
        EXPECT_EQ(o.error, c.error) << c.what;
        if (!c.lineWithoutTab && !c.error) {
            EXPECT_EQ(int(o.times.size()), c.count) << c.what;
        }
    }
}

TEST(RecordingLines, RandomLinesReadAsTheGeneralReadingDoes)
{
    // Lines of the characters numbers are made of, in many mixtures, and usual lines of
    // random digits with every count of decimals a time or value may have.
    std::mt19937 random(26);
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789.,.,+- \t\teEdD&H\r\nx");
    QString text;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            const int length = int(random() % 24);
            for (int k = 0; k < length; ++k)
                text += alphabet[qsizetype(random() % alphabet.size())];
        } else {
            auto digits = [&random](int n) {
                QString s;
                for (int k = 0; k < n; ++k)
                    s += QChar(char16_t(u'0' + random() % 10));
                return s;
            };
            text += digits(1 + int(random() % 10)) + QLatin1Char(random() % 2 ? '.' : ',') +
                    digits(int(random() % 26)) + QLatin1Char('\t') + (random() % 2 ? QStringLiteral("-") : QString()) +
                    digits(1 + int(random() % 6)) + QLatin1Char('.') + digits(int(random() % 12));
        }
        text += QLatin1String(random() % 3 ? "\r\n" : "\n");
    }
    // Line by line, so that every line is compared whatever the lines before it gave.
    qsizetype start = 0;
    for (int i = 0; i < count && start < text.size(); ++i) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const QString line = text.mid(start, end - start);
        start = end;
        ASSERT_EQ(read(line, 1), general(line, 1)) << "line " << i << ": " << line.toStdString();
    }
}
