#pragma once
// Formatting of numbers and date serials through pattern strings.
//
// Number patterns: "0" prints a digit always, "#" prints a digit only when it is needed (a
// leading zero or, after the decimal point, a trailing zero is left out); "." stands for
// the regional decimal separator and is printed whenever the pattern has one, also for a
// whole number ("###0.##" gives "21." for 21); "," between digit placeholders groups the
// thousands with the regional thousands separator, a "," just before the decimal point (or
// the end) divides by 1000; "%" multiplies by 100; up to three sections separated by ";"
// give the positive (and zero), the negative and the zero format: a negative value printed
// by its own section has no minus sign of its own, otherwise a "-" comes first; a value
// that rounds to zero prints without a minus sign. Rounding is half away from zero on the
// value's 15 significant digits. Any other character is printed as it stands; "\x" prints x
// and "..." prints what is between the quotes. An empty pattern gives the general number
// format with the regional decimal separator.
//
// Date patterns: d dd (day), m mm (month, or minute right after an hour token with only ":"
// between), mmm mmmm (month name), ddd dddd (weekday name), yy yyyy (year), y (day of the
// year), h hh (hour), n nn (minute), s ss (second), AM/PM am/pm A/P a/p (a 12-hour clock,
// printed in the letter case of the pattern). "/" and ":" are printed as they stand.
#include "platform/date_serial.h"
#include "platform/dynamic.h"

#include <QChar>
#include <QString>
#include <QVarLengthArray>
#include <memory>

namespace platform {

// A number pattern taken apart once, for formatting many numbers through it (a file of
// readings): the same text as formatNumber and formatValue give, with the separators given.
class NumberPattern {
public:
    explicit NumberPattern(const QString &pattern);
    ~NumberPattern();
    NumberPattern(const NumberPattern &) = default;
    NumberPattern &operator=(const NumberPattern &) = default;

    QString format(double value, QChar decimalSep, QChar groupSep) const;
    QString format(double value) const;  // with the regional separators
    QString formatValue(const Dynamic &value, QChar decimalSep, QChar groupSep) const;
    // The same texts appended to `out`: a line being built, or a line of a file in UTF-8.
    using Utf8Text = QVarLengthArray<char, 96>;
    void appendTo(QString &out, double value, QChar decimalSep, QChar groupSep) const;
    void appendTo(Utf8Text &out, double value, QChar decimalSep, QChar groupSep) const;
    void appendValueTo(QString &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const;
    void appendValueTo(Utf8Text &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const;

    // The most bytes writePlaceholders uses from `out` on: its text and scratch after it.
    static constexpr int kMaxPlaceholderText = 64;
    // A finite number through a pattern of digit placeholders around at most a point
    // ("###0.##"), the common case of a file of readings, written without any buffer of its
    // own from `out` on: the end of the text, or nullptr, with nothing written, for a
    // pattern or a value that takes appendTo.
    char *writePlaceholders(char *out, double value, QChar decimalSep) const;

private:
    struct Separator;
    struct Section;
    // A finite number through the pattern as UTF-8 onto `out`; false, with nothing
    // written, for the general format.
    bool write(double value, QChar decimalSep, QChar groupSep, Utf8Text *out) const;
    template <typename Text>
    void appendValue(Text &out, const Dynamic &value, QChar decimalSep, QChar groupSep) const;

    std::shared_ptr<const Section> positive_, negative_, zero_;
};

QString formatNumber(double value, const QString &pattern);
QString formatDate(double dateSerial, const QString &pattern);
// The same for the fields of a date, which may lie outside the representable years (a
// non-empty pattern).
QString formatDateFields(const DateFields &fields, const QString &pattern);

// A dynamic value through a number pattern: the empty value gives the empty text, a
// number or a text that reads as a number is formatted, any other text stays as it is.
QString formatValue(const Dynamic &value, const QString &pattern);

} // namespace platform
