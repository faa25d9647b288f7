#include "platform/numbers.h"

#include "platform/dynamic.h"
#include "platform/errors.h"

#include <cmath>

namespace platform {

namespace {

bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

// Reads digits of the given base from text at *i; returns the value.
double readRadix(const QString &text, qsizetype *i, int base)
{
    double v = 0;
    for (; *i < text.size(); ++*i) {
        const QChar c = text[*i].toUpper();
        // Any other character maps to `base`, which stops the loop like a digit too large for the
        // base: octal "&19" reads 1.
        const int d = isDigit(c) ? c.unicode() - '0'
                                 : (c >= 'A' && c <= 'F') ? c.unicode() - 'A' + 10 : base;
        if (d >= base)
            break;
        v = v * base + d;
    }
    return v;
}

} // namespace

QString strText(double v)
{
    QString t = Dynamic::generalText(std::fabs(v), QChar('.'));
    // The text is built from the magnitude, so -0.5 gives "0.5", then ".5", then "-.5"; -0.0 is
    // not below zero and gets the blank.
    if (t.startsWith("0."))
        t.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + t;
}

double val(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            t += c;
    }
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (n >= 2 && t[0] == '&') {
        // &H1F hexadecimal, &O17 or &17 octal; the value is a 32-bit pattern as the
        // platform reads it, so &HFFFFFFFF is -1.
        const QChar kind = t[1].toUpper();
        i = (kind == 'H' || kind == 'O') ? 2 : 1;
        const double v = readRadix(t, &i, kind == 'H' ? 16 : 8);
        if (v > 4294967295.0)
            throw PlatformError(ErrOverflow, "overflow: " + text);
        if (v > 65535.0)
            return v > 2147483647.0 ? v - 4294967296.0 : v;
        return v > 32767.0 ? v - 65536.0 : v;
    }
    // The longest prefix that reads as a number.
    QString number;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        number += t[i++];
    bool anyDigit = false;
    for (; i < n && isDigit(t[i]); ++i, anyDigit = true)
        number += t[i];
    if (i < n && t[i] == '.') {
        number += t[i++];
        for (; i < n && isDigit(t[i]); ++i, anyDigit = true)
            number += t[i];
    }
    if (!anyDigit)
        return 0;
    if (i < n && (t[i].toUpper() == 'E' || t[i].toUpper() == 'D')) {
        QString exp = "e";
        qsizetype j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            exp += t[j++];
        bool expDigit = false;
        for (; j < n && isDigit(t[j]); ++j, expDigit = true)
            exp += t[j];
        // An exponent without digits is dropped, so "1E" reads as 1.
        if (expDigit)
            number += exp;
    }
    if (number.endsWith('.'))
        number.chop(1);
    const double v = number.toDouble();
    if (!std::isfinite(v))
        throw PlatformError(ErrOverflow, "overflow: " + text);
    return v;
}

double vbInt(double x) { return std::floor(x); }

double vbFix(double x) { return std::trunc(x); }

namespace {
double roundChecked(double x, double lo, double hi)
{
    const double r = std::nearbyint(x);  // the default rounding mode rounds half to even
    // The test is negated so that a NaN, which fails both comparisons, also raises overflow;
    // toInt16(32767.5) rounds to 32768 and overflows.
    if (!(r >= lo && r <= hi))
        throw PlatformError(ErrOverflow, "overflow: " + QString::number(x, 'g', 17));
    return r;
}
} // namespace

qint16 toInt16(double x) { return qint16(roundChecked(x, -32768.0, 32767.0)); }

qint32 toInt32(double x) { return qint32(roundChecked(x, -2147483648.0, 2147483647.0)); }

qint32 vbMod(double a, double b)
{
    // The operands are held in 64 bits so that -2147483648 Mod -1 gives 0 instead of a quotient
    // that overflows; 7.5 Mod 2 rounds 7.5 to 8 and gives 0.
    const qint64 x = toInt32(a), y = toInt32(b);
    if (y == 0)
        throw PlatformError(ErrDivisionByZero, "division by zero");
    return qint32(x % y);  // C++ keeps the sign of the dividend, as Mod does
}

} // namespace platform
