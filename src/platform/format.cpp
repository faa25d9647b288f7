#include "platform/format.h"

#include "platform/date_serial.h"
#include "platform/regional.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// ------------------------------------------------------------------ number patterns

enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    Kind kind;
    QString text;  // for literals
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
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (readQuotedLiteral(section, &i, &literal))
            tokens.append({Kind::Literal, literal});
        else if (c == '0')
            tokens.append({Kind::Zero, {}});
        else if (c == '#')
            tokens.append({Kind::Hash, {}});
        else if (c == '.' && !pointSeen) {
            pointSeen = true;
            tokens.append({Kind::Point, {}});
        } else if (c == ',')
            tokens.append({Kind::Comma, {}});
        else if (c == '%')
            tokens.append({Kind::Percent, QStringLiteral("%")});
        else
            tokens.append({Kind::Literal, QString(c)});
    }
    return tokens;
}

// A non-negative number rounded half away from zero to a count of decimals, as digit texts:
// the whole part without leading zeros ("" for 0) and exactly `decimals` fraction digits.
struct Rounded {
    QString whole;
    QString fraction;
    bool isZero() const
    {
        return whole.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == '0'; });
    }
};

Rounded roundDecimal(double a, int decimals, int powerOfTen = 0)
{
    // The value's 15 significant digits, as the platform converts a double to decimal.
    QString digits = QStringLiteral("0");
    int pointPos = 1;  // digits before the decimal point
    if (a != 0) {
        const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
        const qsizetype ePos = e.indexOf('e');
        digits = e.left(1) + e.mid(2, ePos - 2);
        pointPos = e.mid(ePos + 1).toInt() + 1 + powerOfTen;
    }
    const qsizetype keep = qsizetype(pointPos) + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        if (up) {
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.prepend('1');
                ++pointPos;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
            }
        }
    }
    Rounded r;
    for (int i = 0; i < pointPos; ++i)
        r.whole += i < digits.size() ? digits[i] : QChar('0');
    while (r.whole.startsWith('0'))
        r.whole.remove(0, 1);
    for (int i = 0; i < decimals; ++i) {
        const qsizetype idx = qsizetype(pointPos) + i;
        r.fraction += (idx >= 0 && idx < digits.size()) ? digits[idx] : QChar('0');
    }
    return r;
}

struct Rendered {
    QString text;
    bool zero;
};

// Prints a non-negative value through one section of a number pattern.
Rendered renderSection(const QString &section, double value)
{
    const QList<Token> tokens = tokenize(section);
    qsizetype point = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    }
    const qsizetype intEnd = point < 0 ? tokens.size() : point;

    // Whole-part placeholders, thousands grouping and scaling commas.
    qsizetype firstDigit = -1, lastDigit = -1, firstZero = -1;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].isDigit()) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            if (tokens[i].kind == Kind::Zero && firstZero < 0)
                firstZero = i;
        }
    }
    bool grouping = false;
    int scaling = 0;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].kind != Kind::Comma || firstDigit < 0 || i < firstDigit)
            continue;
        if (i < lastDigit)
            grouping = true;
        else
            ++scaling;  // after the last placeholder: divides by 1000
    }
    int decimals = 0;
    bool percent = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i > point && point >= 0 && tokens[i].isDigit())
            ++decimals;
        if (tokens[i].kind == Kind::Percent)
            percent = true;
    }
    for (int k = 0; k < scaling; ++k)
        value /= 1000;

    // "%" multiplies by 100 on the decimal digits: a huge value cannot overflow to infinity.
    const Rounded r = roundDecimal(value, decimals, percent ? 2 : 0);
    int minWhole = 0;
    if (firstZero >= 0) {
        for (qsizetype i = firstZero; i < intEnd; ++i)
            minWhole += tokens[i].isDigit();
    }
    QString whole = r.whole;
    if (whole.size() < minWhole)
        whole = QString(minWhole - whole.size(), QChar('0')) + whole;

    // Whole part, right to left: each placeholder takes one digit, the first one all that
    // are left; grouping puts a separator before every third digit from the right.
    const QChar groupSep = thousandsSeparator();
    QString reversed;
    qsizetype left = whole.size();
    int emitted = 0;
    auto emitDigits = [&](qsizetype count) {
        for (; count > 0 && left > 0; --count) {
            if (grouping && emitted > 0 && emitted % 3 == 0)
                reversed += groupSep;
            reversed += whole[--left];
            ++emitted;
        }
    };
    auto emitLiteral = [&](const QString &s) {
        for (qsizetype k = s.size() - 1; k >= 0; --k)
            reversed += s[k];
    };
    if (firstDigit < 0)
        emitDigits(whole.size());  // no placeholder: the digits stand before the point
    for (qsizetype i = intEnd - 1; i >= 0; --i) {
        const Token &t = tokens[i];
        if (t.isDigit())
            emitDigits(i == firstDigit ? left : 1);
        else if (t.kind == Kind::Literal || t.kind == Kind::Percent)
            emitLiteral(t.text);
    }
    QString out = reversed;
    std::reverse(out.begin(), out.end());

    if (point >= 0) {
        out += decimalSeparator();
        // "#" drops trailing zeros from the right, up to the first "0" placeholder.
        int keep = decimals;
        QList<Kind> fracKinds;
        for (qsizetype i = point + 1; i < tokens.size(); ++i) {
            if (tokens[i].isDigit())
                fracKinds.append(tokens[i].kind);
        }
        while (keep > 0 && fracKinds[keep - 1] == Kind::Hash && r.fraction[keep - 1] == '0')
            --keep;
        int d = 0;
        for (qsizetype i = point + 1; i < tokens.size(); ++i) {
            const Token &t = tokens[i];
            if (t.isDigit()) {
                if (d < keep)
                    out += r.fraction[d];
                ++d;
            } else if (t.kind == Kind::Literal || t.kind == Kind::Percent) {
                out += t.text;
            }
        }
    }
    return {out, r.isZero()};
}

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

QString formatNumber(double value, const QString &pattern)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return Dynamic::generalText(value, decimalSeparator());
    const QStringList sections = splitSections(pattern);
    const QString &positive = sections[0];
    const QString negative = sections.size() > 1 ? sections[1] : QString();
    const QString zero = sections.size() > 2 ? sections[2] : QString();

    if (value < 0) {
        if (!negative.isEmpty()) {
            const Rendered r = renderSection(negative, -value);
            if (!r.zero)
                return r.text;
        }
        const Rendered r = renderSection(positive, -value);
        // A value that rounds to zero prints as zero, without a minus sign.
        return r.zero ? r.text : "-" + r.text;
    }
    if (value == 0 && !zero.isEmpty())
        return renderSection(zero, 0).text;
    return renderSection(positive, value).text;
}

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
    if (value.isNumber())
        return formatNumber(value.toNumber(), pattern);
    const QString text = value.toText();
    double v = 0;
    if (Dynamic::parseNumber(text, &v))
        return formatNumber(v, pattern);
    return text;
}

} // namespace platform
