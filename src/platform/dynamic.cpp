/*
 * Implements Dynamic's conversions and operators: reading texts as numbers in regional or file
 * form, the general number format, and the arithmetic and comparison rules for empty, number and
 * text. Arithmetic converts both sides through toNumber, so a non-numeric text raises error 13
 * before any sum is formed.
 */
#include "platform/dynamic.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/regional.h"

#include <cmath>

namespace platform {

bool Dynamic::parseNumber(const QString &text, double *out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The rest is read as base-16 digits, so "&HFF" gives 255; this form takes no fraction and no
    // regional separator.
    if (t.startsWith("&H", Qt::CaseInsensitive)) {
        bool ok = false;
        const qlonglong v = t.mid(2).toLongLong(&ok, 16);
        if (ok && out)
            *out = double(v);
        return ok;
    }
    const QChar sep = decimalSeparator();
    if (sep != QChar('.'))
        t.replace(sep, QChar('.'));
    // Only plain decimal notation with an optional exponent; no "inf" or "nan" words.
    for (QChar c : t) {
        if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (out)
        *out = v;
    return true;
}

bool Dynamic::isNumeric() const
{
    if (const QString *s = std::get_if<QString>(&v_))
        return parseNumber(*s, nullptr);
    return true;
}

double Dynamic::toNumber() const
{
    if (const double *d = std::get_if<double>(&v_))
        return *d;
    if (const QString *s = std::get_if<QString>(&v_)) {
        double v = 0;
        if (!parseNumber(*s, &v))
            throw PlatformError(ErrTypeMismatch, "\"" + *s + "\" is not a number");
        return v;
    }
    // Only the empty value reaches here, and it counts as 0.
    return 0.0;
}

int Dynamic::toInt() const { return toInt32(toNumber()); }

QString Dynamic::toText() const
{
    if (const QString *s = std::get_if<QString>(&v_))
        return *s;
    if (const double *d = std::get_if<double>(&v_))
        return generalText(*d, decimalSeparator());
    return QString();
}

QString Dynamic::generalText(double v, QChar separator)
{
    if (v == 0)
        return QStringLiteral("0");  // also for -0
    // Like printf's %g, this keeps up to 15 significant digits and uses an exponent only when the
    // exponent is below -4 or at least 15.
    QString t = QString::number(v, 'g', 15);
    const qsizetype e = t.indexOf('e');
    if (e >= 0) {
        // 1e-05 -> 1E-05, 1e+20 -> 1E+20
        QString mant = t.left(e), exp = t.mid(e + 1);
        QChar sign = exp.at(0);
        QString digits = exp.mid(1);
        // The exponent keeps at least two digits, so a zero-padded three-digit one shrinks while
        // "05" stays as it is.
        while (digits.size() > 2 && digits.startsWith('0'))
            digits.remove(0, 1);
        t = mant + "E" + sign + digits;
    }
    if (separator != QChar('.'))
        t.replace(QChar('.'), separator);
    return t;
}

bool Dynamic::parseInvariantNumber(const QString &text, double *out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Skips an optional sign, then ASCII digits; returns how many digits.
    auto digitsAt = [&](bool sign) {
        if (sign && i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        int count = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            ++count;
        return count;
    };
    // Digits before and after the "." are counted together, so "5." and ".5" pass while a bare "."
    // or "-" does not.
    int digits = digitsAt(true);
    if (i < n && text[i] == '.') {
        ++i;
        digits += digitsAt(false);
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (digitsAt(true) == 0)
            return false;
    }
    // Any character left over, a blank included, rejects the text.
    if (i != n)
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);  // QString::toDouble always uses the C locale
    if (!ok || !std::isfinite(v))
        return false;
    if (out)
        *out = v;
    return true;
}

namespace {
// Both operands as numbers for arithmetic; empty counts as 0.
void numbers(const Dynamic &a, const Dynamic &b, double *x, double *y)
{
    *x = a.toNumber();
    *y = b.toNumber();
}
} // namespace

Dynamic operator+(const Dynamic &a, const Dynamic &b)
{
    // Two texts join; empty plus a text is that text; otherwise numbers add.
    if (a.isText() && b.isText())
        return Dynamic(a.toText() + b.toText());
    if (a.isEmpty() && b.isText())
        return b;
    if (b.isEmpty() && a.isText())
        return a;
    double x, y;
    numbers(a, b, &x, &y);
    return Dynamic(x + y);
}

Dynamic operator-(const Dynamic &a, const Dynamic &b)
{
    double x, y;
    numbers(a, b, &x, &y);
    return Dynamic(x - y);
}

Dynamic operator*(const Dynamic &a, const Dynamic &b)
{
    double x, y;
    numbers(a, b, &x, &y);
    return Dynamic(x * y);
}

Dynamic operator/(const Dynamic &a, const Dynamic &b)
{
    double x, y;
    numbers(a, b, &x, &y);
    // Only an exact zero divisor raises; a very small divisor can still give an infinite result.
    if (y == 0)
        throw PlatformError(ErrDivisionByZero, "division by zero");
    return Dynamic(x / y);
}

int Dynamic::compare(const Dynamic &a, const Dynamic &b)
{
    // Texts and empties compare as texts unless both are empty. Two empties fall through to
    // numbers and compare equal as 0 and 0, and an empty against a number compares as 0.
    if ((a.isText() || a.isEmpty()) && (b.isText() || b.isEmpty()) && !(a.isEmpty() && b.isEmpty())) {
        // The comparison goes by UTF-16 code unit, so "B" sorts before "a".
        const int c = QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double x = a.toNumber(), y = b.toNumber();
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString concat(const Dynamic &a, const Dynamic &b)
{
    return a.toText() + b.toText();
}

} // namespace platform
