#include "platform/format.h"

#include "platform/date_serial.h"
#include "platform/regional.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// ------------------------------------------------------------------ number patterns

enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    Kind kind;
    QString text;     // for literals
    QByteArray utf8;  // the same as UTF-8, as it is printed
    bool isDigit() const { return kind == Kind::Zero || kind == Kind::Hash; }
};

// Splits a pattern at the ";" that stand outside quotes and escapes.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
        } else if (c == '"') {
            const qsizetype close = pattern.indexOf('"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close + 1;
            current += pattern.mid(i, end - i);
            i = end - 1;
        } else if (c == ';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// Reads the literal at pattern[*i] when it is an escape or a quoted text; true if it was.
bool readQuotedLiteral(const QString &pattern, qsizetype *i, QString *text)
{
    const QChar c = pattern[*i];
    if (c == '\\') {
        if (*i + 1 < pattern.size())
            *text = pattern[++*i];
        else
            text->clear();
        return true;
    }
    if (c == '"') {
        const qsizetype close = pattern.indexOf('"', *i + 1);
        const qsizetype end = close < 0 ? pattern.size() : close;
        *text = pattern.mid(*i + 1, end - *i - 1);
        *i = end;
        return true;
    }
    return false;
}

QList<Token> tokenize(const QString &section)
{
    QList<Token> tokens;
    bool pointSeen = false;
    auto literal = [&tokens](Kind kind, const QString &text) { tokens.append({kind, text, text.toUtf8()}); };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString text;
        if (readQuotedLiteral(section, &i, &text))
            literal(Kind::Literal, text);
        else if (c == '0')
            tokens.append({Kind::Zero, {}, {}});
        else if (c == '#')
            tokens.append({Kind::Hash, {}, {}});
        else if (c == '.' && !pointSeen) {
            pointSeen = true;
            tokens.append({Kind::Point, {}, {}});
        } else if (c == ',')
            tokens.append({Kind::Comma, {}, {}});
        else if (c == '%')
            literal(Kind::Percent, QStringLiteral("%"));
        else
            literal(Kind::Literal, QString(c));
    }
    return tokens;
}

// Small character buffers for the digits of a number, without a heap allocation for the
// usual sizes.
using CharBuffer = QVarLengthArray<char, 48>;

// 10^0 to 10^19, every power of ten a 64-bit whole number holds.
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

__extension__ typedef unsigned __int128 UInt128;

// The 15 decimal digits of n (below 10^15), in four independent groups of up to four
// digits, two digits at a time.
void writeFifteenDigits(std::uint64_t n, char *out)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const auto high = std::uint32_t(n / 100000000), low = std::uint32_t(n % 100000000);
    const std::uint32_t groups[4] = {high / 10000, high % 10000, low / 10000, low % 10000};
    out[0] = char('0' + groups[0] / 100);
    std::memcpy(out + 1, kPairs + 2 * (groups[0] % 100), 2);
    for (int g = 1; g < 4; ++g) {
        std::memcpy(out + 4 * g - 1, kPairs + 2 * (groups[g] / 100), 2);
        std::memcpy(out + 4 * g + 1, kPairs + 2 * (groups[g] % 100), 2);
    }
}

// The 15 significant digits of a value from 1e-5 to below 1e15 as a whole number n from
// 10^14 to below 10^15, and the exponent of the first: a = n * 10^(e10 - 14). They come
// from the exact binary value a = m / 2^s: a * 10^k is m * 10^k / 2^s, a 128-bit product
// rounded half up, the same as the correctly rounded digits with an exact tie rounded up.
// False for a value outside that range.
bool exactDigits(double a, std::uint64_t *n, int *e10)
{
    if (!(a >= 1e-5 && a < 1e15))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = int(bits >> 52);  // positive: no sign bit
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int s = 1075 - biased;  // 3..70 in this range
    const UInt128 one = 1;
    // 2^(biased-1023) <= a: the decimal exponent is about log10(2) times that, or one more.
    static constexpr double kNextPower[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                                            1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int e = ((biased - 1023) * 78913) >> 18;  // -6..14 here
    e += e >= -5 && a >= kNextPower[e + 5];
    for (;;) {
        const int k = 14 - e;
        if (k < 0 || k >= int(std::size(kPowersOfTen)))
            return false;
        const UInt128 p = m * UInt128(kPowersOfTen[k]);
        const UInt128 whole = p >> s;
        if (whole >= kPowersOfTen[15]) {
            ++e;
            continue;
        }
        if (whole < kPowersOfTen[14]) {
            --e;
            continue;
        }
        const UInt128 rest = p & ((one << s) - 1);
        *n = std::uint64_t(whole) + (rest >= (one << (s - 1)) ? 1 : 0);
        if (*n == kPowersOfTen[15]) {
            *n = kPowersOfTen[14];
            ++e;
        }
        *e10 = e;
        return true;
    }
}

// The value's 15 significant digits, as the platform converts a double to decimal, and the
// exponent of the first. They are the 16 correctly rounded digits cut back to 15: the same
// unless the 16th digit is a 5, where the platform's own conversion decides (it rounds an
// exact tie up, where the library would round it to even).
void significantDigits(double a, CharBuffer *digits, int *exponent)
{
    char buf[64];
    digits->clear();
    if (std::uint64_t n = 0; exactDigits(a, &n, exponent)) {
        digits->resize(15);
        writeFifteenDigits(n, digits->data());
        return;
    }
    // The shortest digits that read back as the value: when there are 15 or fewer, they are
    // its 15 digits (the value lies closer to them than half a unit of the 15th digit).
    const auto shortest = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific);
    if (shortest.ec == std::errc()) {
        const char *e = std::find(buf, shortest.ptr, 'e');
        const qsizetype count = e - buf > 1 ? e - buf - 1 : 1;  // "d" or "d.ddd"
        if (e != shortest.ptr && count <= 15) {
            digits->append(buf[0]);
            if (count > 1)
                digits->append(buf + 2, count - 1);
            while (digits->size() < 15)
                digits->append('0');
            *shortest.ptr = '\0';
            *exponent = std::atoi(e + 1);
            return;
        }
    }
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 15);
    if (r.ec == std::errc() && buf[16] != '5') {  // d.ddddddddddddddde+XX
        *r.ptr = '\0';
        digits->append(buf[0]);
        digits->append(buf + 2, 14);
        int e = 0;
        const char *p = buf + 18;  // past "e"
        const bool negative = *p == '-';
        for (++p; *p; ++p)
            e = 10 * e + (*p - '0');
        *exponent = negative ? -e : e;
        if (buf[16] > '5') {
            qsizetype i = 14;
            while (i >= 0 && (*digits)[i] == '9')
                (*digits)[i--] = '0';
            if (i < 0) {
                (*digits)[0] = '1';  // 9.99...9 became 10.0...0
                ++*exponent;
            } else {
                ++(*digits)[i];
            }
        }
        return;
    }
    const QByteArray e = QString::number(a, 'e', 14).toLatin1();  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf('e');
    digits->append(e[0]);
    digits->append(e.constData() + 2, ePos - 2);
    *exponent = e.mid(ePos + 1).toInt();
}

// A non-negative number rounded half away from zero to a count of decimals, as digits: the
// whole part without leading zeros (none for 0) and exactly `decimals` fraction digits.
struct Rounded {
    CharBuffer whole;
    CharBuffer fraction;
    bool isZero() const
    {
        return whole.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    }
};

Rounded roundDecimal(double a, int decimals, int powerOfTen = 0)
{
    CharBuffer digits;
    int pointPos = 1;  // digits before the decimal point
    if (a != 0) {
        int exponent = 0;
        significantDigits(a, &digits, &exponent);
        pointPos = exponent + 1 + powerOfTen;
    } else {
        digits.append('0');
    }
    const qsizetype keep = qsizetype(pointPos) + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            } else {
                ++digits[i];
            }
        }
    }
    Rounded r;
    bool leading = true;
    for (int i = 0; i < pointPos; ++i) {
        const char c = i < digits.size() ? digits[i] : '0';
        if (leading && c == '0')
            continue;
        leading = false;
        r.whole.append(c);
    }
    for (int i = 0; i < decimals; ++i) {
        const qsizetype idx = qsizetype(pointPos) + i;
        r.fraction.append((idx >= 0 && idx < digits.size()) ? digits[idx] : '0');
    }
    return r;
}

// A text onto a line of UTF-8.
void appendUtf8(NumberPattern::Utf8Text &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), bytes.size());
}

} // namespace

// A separator as the UTF-8 bytes it is printed with.
struct NumberPattern::Separator {
    char bytes[4] = {};
    int size = 0;
    explicit Separator(QChar c)
    {
        if (c.unicode() < 0x80) {
            bytes[0] = char(c.unicode());
            size = 1;
            return;
        }
        const QByteArray b = QString(c).toUtf8();
        size = int(std::min<qsizetype>(b.size(), qsizetype(sizeof bytes)));
        std::memcpy(bytes, b.constData(), std::size_t(size));
    }
};

// One section of a number pattern, taken apart once: its tokens and what they ask for.
struct NumberPattern::Section {
    QList<Token> tokens;
    qsizetype point = -1;  // index of the decimal point token, -1 for none
    qsizetype intEnd = 0;  // tokens before the point
    qsizetype firstDigit = -1;
    bool grouping = false;  // "," between whole-part placeholders
    int scaling = 0;        // "," after the last placeholder: divides by 1000 each
    int decimals = 0;
    bool percent = false;
    int minWhole = 0;          // whole digits always printed ("0" placeholders)
    QList<Kind> fractionKinds;  // the placeholders after the point
    int minDecimals = 0;        // decimals always printed: up to the last "0" placeholder
    bool placeholdersOnly = false;  // digit placeholders around at most a point, nothing else

    explicit Section(const QString &section);
    // Prints a non-negative value onto `out`; true when it rounds to zero.
    bool render(double value, const Separator &decimalSep, const Separator &groupSep, Utf8Text *out) const;
    // The same for a section of placeholders only and a value whose digits exactDigits
    // gives, written from `out` on (using kMaxPlaceholderText bytes at most): the end of
    // the text, or nullptr, with nothing written, for any other.
    char *renderPlaceholders(double value, const Separator &decimalSep, char *out, bool *zero) const;
};

NumberPattern::Section::Section(const QString &section) : tokens(tokenize(section))
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    }
    intEnd = point < 0 ? tokens.size() : point;

    // Whole-part placeholders, thousands grouping and scaling commas.
    qsizetype lastDigit = -1, firstZero = -1;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].isDigit()) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            if (tokens[i].kind == Kind::Zero && firstZero < 0)
                firstZero = i;
        }
    }
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].kind != Kind::Comma || firstDigit < 0 || i < firstDigit)
            continue;
        if (i < lastDigit)
            grouping = true;
        else
            ++scaling;
    }
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i > point && point >= 0 && tokens[i].isDigit()) {
            ++decimals;
            fractionKinds.append(tokens[i].kind);
            if (tokens[i].kind == Kind::Zero)
                minDecimals = decimals;
        }
        if (tokens[i].kind == Kind::Percent)
            percent = true;
    }
    if (firstZero >= 0) {
        for (qsizetype i = firstZero; i < intEnd; ++i)
            minWhole += tokens[i].isDigit();
    }
    // What renderPlaceholders writes, a sign, 32 whole places or 16 copied, a separator of 4
    // bytes and 20 decimals copied, stays within kMaxPlaceholderText.
    placeholdersOnly = decimals < int(std::size(kPowersOfTen)) && minWhole <= 32 &&
                       std::all_of(tokens.begin(), tokens.end(), [](const Token &t) {
                           return t.isDigit() || t.kind == Kind::Point;
                       });
}

char *NumberPattern::Section::renderPlaceholders(double value, const Separator &decimalSep, char *out,
                                                 bool *zero) const
{
    // The places of the number as digits: place i (0 the first significant digit, negative
    // ones before it) at digits[kLead + i], zeros all round the 15 significant digits.
    constexpr int kLead = 20;
    char digits[64];
    std::memset(digits, '0', sizeof digits);
    int pointPos = 0;  // places before the decimal point
    int kept = 0;      // significant places that stay after rounding
    if (value != 0) {
        std::uint64_t n = 0;
        int e10 = 0;
        if (!exactDigits(value, &n, &e10))
            return nullptr;
        pointPos = e10 + 1;
        kept = std::min(pointPos + decimals, 15);
        if (kept >= 0) {
            char *first = digits + kLead;
            writeFifteenDigits(n, first);
            // Rounded half up at the last place that stays; the places after it are zeros.
            const bool up = kept < 15 && first[kept] >= '5';
            std::memset(first + kept, '0', std::size_t(15 - kept));
            if (up) {
                int i = kept - 1;
                while (i >= 0 && first[i] == '9')
                    first[i--] = '0';
                if (i >= 0) {
                    ++first[i];
                } else {  // 99.9 became 100.0: one more place before the point
                    first[0] = '1';
                    ++kept;
                    ++pointPos;
                }
            }
        } else {
            kept = 0;
        }
        if (kept == 0)
            pointPos = 0;  // the value rounds to zero
    }
    *zero = kept == 0;

    // Whole part: the places before the point (the first is never a zero), padded to minWhole.
    // Each part is copied at its greatest length (a few fixed moves) and the end moved on
    // by its real one; the bytes beyond are scratch that the next part overwrites.
    for (int k = std::max(pointPos, 0); k < minWhole; ++k)
        *out++ = '0';
    std::memcpy(out, digits + kLead, 16);
    out += std::max(pointPos, 0);
    if (point < 0)
        return out;
    std::memcpy(out, decimalSep.bytes, sizeof decimalSep.bytes);
    out += decimalSep.size;
    // The decimals, without the trailing zeros of "#" up to the last "0" placeholder.
    const char *fraction = digits + kLead + pointPos;
    int keep = decimals;
    while (keep > minDecimals && fraction[keep - 1] == '0')
        --keep;
    std::memcpy(out, fraction, 20);
    return out + keep;
}

bool NumberPattern::Section::render(double value, const Separator &decimalSep, const Separator &groupSep,
                                    Utf8Text *out) const
{
    if (placeholdersOnly) {
        char text[kMaxPlaceholderText];
        bool zero = false;
        if (const char *end = renderPlaceholders(value, decimalSep, text, &zero)) {
            out->append(text, end - text);
            return zero;
        }
    }
    for (int k = 0; k < scaling; ++k)
        value /= 1000;

    // "%" multiplies by 100 on the decimal digits: a huge value cannot overflow to infinity.
    const Rounded r = roundDecimal(value, decimals, percent ? 2 : 0);
    CharBuffer whole;
    for (qsizetype k = r.whole.size(); k < minWhole; ++k)
        whole.append('0');
    whole.append(r.whole.constData(), r.whole.size());

    // Whole part, right to left: each placeholder takes one digit, the first one all that
    // are left; grouping puts a separator before every third digit from the right. The
    // bytes go in backwards and are turned round at the end.
    Utf8Text reversed;
    qsizetype left = whole.size();
    int emitted = 0;
    auto emitBackwards = [&reversed](const char *bytes, qsizetype size) {
        for (qsizetype k = size - 1; k >= 0; --k)
            reversed.append(bytes[k]);
    };
    auto emitDigits = [&](qsizetype count) {
        for (; count > 0 && left > 0; --count) {
            if (grouping && emitted > 0 && emitted % 3 == 0)
                emitBackwards(groupSep.bytes, groupSep.size);
            reversed.append(whole[--left]);
            ++emitted;
        }
    };
    if (firstDigit < 0)
        emitDigits(whole.size());  // no placeholder: the digits stand before the point
    for (qsizetype i = intEnd - 1; i >= 0; --i) {
        const Token &t = tokens[i];
        if (t.isDigit())
            emitDigits(i == firstDigit ? left : 1);
        else if (t.kind == Kind::Literal || t.kind == Kind::Percent)
            emitBackwards(t.utf8.constData(), t.utf8.size());
    }
    out->reserve(out->size() + reversed.size() + decimalSep.size + decimals);
    for (qsizetype k = reversed.size() - 1; k >= 0; --k)
        out->append(reversed[k]);

    if (point >= 0) {
        out->append(decimalSep.bytes, decimalSep.size);
        // "#" drops trailing zeros from the right, up to the first "0" placeholder.
        int keep = decimals;
        while (keep > 0 && fractionKinds[keep - 1] == Kind::Hash && r.fraction[keep - 1] == '0')
            --keep;
        int d = 0;
        for (qsizetype i = point + 1; i < tokens.size(); ++i) {
            const Token &t = tokens[i];
            if (t.isDigit()) {
                if (d < keep)
                    out->append(r.fraction[d]);
                ++d;
            } else if (t.kind == Kind::Literal || t.kind == Kind::Percent) {
                out->append(t.utf8.constData(), t.utf8.size());
            }
        }
    }
    return r.isZero();
}

NumberPattern::NumberPattern(const QString &pattern)
{
    if (pattern.isEmpty())
        return;  // the general number format
    const QStringList sections = splitSections(pattern);
    positive_ = std::make_shared<const Section>(sections[0]);
    if (sections.size() > 1 && !sections[1].isEmpty())
        negative_ = std::make_shared<const Section>(sections[1]);
    if (sections.size() > 2 && !sections[2].isEmpty())
        zero_ = std::make_shared<const Section>(sections[2]);
}

NumberPattern::~NumberPattern() = default;

bool NumberPattern::write(double value, QChar decimalSep, QChar groupSep, Utf8Text *out) const
{
    if (!positive_ || !std::isfinite(value))
        return false;
    const Separator decimal(decimalSep), group(groupSep);
    if (value < 0) {
        if (negative_) {
            Utf8Text text;
            if (!negative_->render(-value, decimal, group, &text)) {
                out->append(text.constData(), text.size());
                return true;
            }
        }
        // A value that rounds to zero prints as zero, without a minus sign.
        const qsizetype sign = out->size();
        out->append('-');
        if (positive_->render(-value, decimal, group, out))
            out->remove(sign);
        return true;
    }
    if (value == 0 && zero_) {
        zero_->render(0, decimal, group, out);
        return true;
    }
    positive_->render(value, decimal, group, out);
    return true;
}

char *NumberPattern::writePlaceholders(char *out, double value, QChar decimalSep) const
{
    if (!positive_ || !positive_->placeholdersOnly || negative_ || zero_ || !std::isfinite(value))
        return nullptr;
    const Separator decimal(decimalSep);
    bool zero = false;
    if (value >= 0)
        return positive_->renderPlaceholders(value, decimal, out, &zero);
    char *end = positive_->renderPlaceholders(-value, decimal, out + 1, &zero);
    if (!end)
        return nullptr;
    // A value that rounds to zero prints as zero, without a minus sign.
    if (zero) {
        std::memmove(out, out + 1, std::size_t(end - out - 1));
        return end - 1;
    }
    *out = '-';
    return end;
}

void NumberPattern::appendTo(QString &out, double value, QChar decimalSep, QChar groupSep) const
{
    Utf8Text text;
    if (write(value, decimalSep, groupSep, &text))
        out += QString::fromUtf8(text.constData(), text.size());
    else
        out += Dynamic::generalText(value, decimalSep);
}

void NumberPattern::appendTo(Utf8Text &out, double value, QChar decimalSep, QChar groupSep) const
{
    if (!write(value, decimalSep, groupSep, &out))
        appendUtf8(out, Dynamic::generalText(value, decimalSep));
}

QString NumberPattern::format(double value, QChar decimalSep, QChar groupSep) const
{
    QString out;
    appendTo(out, value, decimalSep, groupSep);
    return out;
}

QString NumberPattern::format(double value) const { return format(value, decimalSeparator(), thousandsSeparator()); }

template <typename Text>
void NumberPattern::appendValue(Text &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const
{
    if (value.isEmpty())
        return;
    if (value.isNumber()) {
        appendTo(out, value.toNumber(), decimalSep, groupSep);
        return;
    }
    const QString text = value.toText();
    double v = 0;
    if (Dynamic::parseNumber(text, &v))
        appendTo(out, v, decimalSep, groupSep);
    else if constexpr (std::is_same_v<Text, QString>)
        out += text;
    else
        appendUtf8(out, text);
}

void NumberPattern::appendValueTo(QString &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const
{
    appendValue(out, value, decimalSep, groupSep);
}

void NumberPattern::appendValueTo(Utf8Text &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const
{
    appendValue(out, value, decimalSep, groupSep);
}

QString NumberPattern::formatValue(const Dynamic &value, QChar decimalSep, QChar groupSep) const
{
    QString out;
    appendValueTo(out, value, decimalSep, groupSep);
    return out;
}

namespace {

// ------------------------------------------------------------------ date patterns

QString twoDigits(int v) { return QString::number(v).rightJustified(2, QChar('0')); }

int runLength(const QString &p, qsizetype i, QChar letter)
{
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == letter)
        ++n;
    return n;
}

} // namespace

QString formatNumber(double value, const QString &pattern) { return NumberPattern(pattern).format(value); }

QString formatDate(double dateSerial, const QString &pattern)
{
    const DateFields f = splitDateSerial(dateSerial);
    if (pattern.isEmpty()) {
        // The general date: the date when there is one, the time when there is one.
        const bool hasDate = std::floor(dateSerial) != 0;
        const bool hasTime = f.hour != 0 || f.minute != 0 || f.second != 0;
        QString out;
        if (hasDate || !hasTime)
            out = formatDate(dateSerial, QStringLiteral("m/d/yyyy"));
        if (hasTime)
            out += (out.isEmpty() ? QString() : QStringLiteral(" ")) +
                   formatDate(dateSerial, QStringLiteral("h:nn:ss AM/PM"));
        return out;
    }
    return formatDateFields(f, pattern);
}

QString formatDateFields(const DateFields &f, const QString &pattern)
{
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    const int hour = twelveHour ? (f.hour % 12 == 0 ? 12 : f.hour % 12) : f.hour;
    const QDate date(f.year, f.month, f.day);
    const QLocale locale;

    QString out;
    bool afterHour = false;  // the last token was h or hh, with only ":" since
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        QString literal;
        if (readQuotedLiteral(pattern, &i, &literal)) {
            out += literal;
            afterHour = false;
            continue;
        }
        bool hourToken = false;
        if (lc == 'd') {
            const int n = qMin(runLength(pattern, i, 'd'), 4);
            out += n == 1   ? QString::number(f.day)
                   : n == 2 ? twoDigits(f.day)
                            : locale.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += n - 1;
        } else if (lc == 'm') {
            const int n = qMin(runLength(pattern, i, 'm'), 4);
            if (n <= 2 && afterHour)
                out += n == 1 ? QString::number(f.minute) : twoDigits(f.minute);
            else if (n <= 2)
                out += n == 1 ? QString::number(f.month) : twoDigits(f.month);
            else
                out += locale.monthName(f.month, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += n - 1;
        } else if (lc == 'y') {
            const int run = runLength(pattern, i, 'y');
            const int n = run >= 4 ? 4 : (run >= 2 ? 2 : 1);
            out += n == 4 ? QString::number(f.year)
                   : n == 2 ? twoDigits(f.year % 100)
                            : QString::number(date.dayOfYear());
            i += n - 1;
        } else if (lc == 'h' || lc == 'n' || lc == 's') {
            const int n = qMin(runLength(pattern, i, lc), 2);
            const int v = lc == 'h' ? hour : (lc == 'n' ? f.minute : f.second);
            out += n == 1 ? QString::number(v) : twoDigits(v);
            hourToken = lc == 'h';
            i += n - 1;
        } else if (lc == 'a' && pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += f.hour < 12 ? pattern.mid(i, 2) : pattern.mid(i + 3, 2);
            i += 4;
        } else if (lc == 'a' && pattern.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += f.hour < 12 ? pattern.mid(i, 1) : pattern.mid(i + 2, 1);
            i += 2;
        } else {
            out += c;
            if (c == ':' && afterHour)
                continue;  // "h:mm": the minutes still follow the hour
        }
        afterHour = hourToken;
    }
    return out;
}

QString formatValue(const Dynamic &value, const QString &pattern)
{
    if (value.isEmpty())
        return QString();
    return NumberPattern(pattern).formatValue(value, decimalSeparator(), thousandsSeparator());
}

} // namespace platform
