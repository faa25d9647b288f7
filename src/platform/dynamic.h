#pragma once
// A dynamic value: empty, a number or a text. Empty counts as 0 in arithmetic and as the
// empty text where a text is wanted; a text that holds a number takes part in arithmetic
// as that number; any other text used as a number raises error 13 (type mismatch).
#include <QString>
#include <variant>

namespace platform {

class Dynamic {
public:
    Dynamic() = default;
    Dynamic(double n) : v_(n) {}
    Dynamic(int n) : v_(double(n)) {}
    Dynamic(qint64 n) : v_(double(n)) {}
    Dynamic(const QString &s) : v_(s) {}
    Dynamic(const char *s) : v_(QString::fromUtf8(s)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    // True for a number, empty, or a text that reads as a number.
    bool isNumeric() const;

    // The value as a number: empty is 0, a numeric text converts, else error 13.
    double toNumber() const;
    // The value as a number when it is one (empty counts as 0), else `fallback`; never raises.
    double numberOr(double fallback) const
    {
        if (const double *d = std::get_if<double>(&v_))
            return *d;
        return isNumeric() ? toNumber() : fallback;
    }
    // The value as a whole number, rounded half to even as toInt32 does (error 6 outside int32).
    int toInt() const;
    // The value as a text: empty is "", a number in general format with the regional
    // decimal separator (no leading blank).
    QString toText() const;

    // Reads text as a number: blanks around it allowed, "." or the regional separator,
    // an optional exponent, "&H" hex. False when it is not a number.
    static bool parseNumber(const QString &text, double *out);
    // Reads text as a number in the file form: an optional sign, digits with at most one
    // "." (a digit on at least one side), an optional exponent; nothing else, no blanks.
    static bool parseInvariantNumber(const QString &text, double *out);
    // The general number format: up to 15 significant digits, no leading blank, an
    // exponent ("1E+20", "1E-05") for very large or small numbers, the given separator.
    static QString generalText(double v, QChar separator);

    friend Dynamic operator+(const Dynamic &a, const Dynamic &b);
    friend Dynamic operator-(const Dynamic &a, const Dynamic &b);
    friend Dynamic operator*(const Dynamic &a, const Dynamic &b);
    friend Dynamic operator/(const Dynamic &a, const Dynamic &b);  // error 11 on a zero divisor

    // Comparison: two texts compare as texts; a number against a text compares as numbers
    // (error 13 when the text is not numeric); empty is 0 against a number and "" against a text.
    static int compare(const Dynamic &a, const Dynamic &b);
    friend bool operator==(const Dynamic &a, const Dynamic &b) { return compare(a, b) == 0; }
    friend bool operator!=(const Dynamic &a, const Dynamic &b) { return compare(a, b) != 0; }
    friend bool operator<(const Dynamic &a, const Dynamic &b) { return compare(a, b) < 0; }
    friend bool operator<=(const Dynamic &a, const Dynamic &b) { return compare(a, b) <= 0; }
    friend bool operator>(const Dynamic &a, const Dynamic &b) { return compare(a, b) > 0; }
    friend bool operator>=(const Dynamic &a, const Dynamic &b) { return compare(a, b) >= 0; }

private:
    std::variant<std::monostate, double, QString> v_;
};

// Text concatenation (the "&" operator): both sides as texts.
QString concat(const Dynamic &a, const Dynamic &b);

} // namespace platform
