#pragma once
// Number helpers with the platform's conversion rules.
#include <QString>
#include <QtGlobal>

namespace platform {

// The signed number text (Str$): a blank before a number that is not negative, "-" before
// a negative one, "." as the decimal point whatever the regional settings, no zero before
// the point (0.5 gives " .5"), an exponent for very large or small numbers (" 1E+20").
QString strText(double v);

// The leading number of a text (Val): blanks, tabs and line breaks anywhere are ignored;
// an optional sign, digits with "." as the only decimal point and an optional exponent (E
// or D) are read up to the first character that cannot continue the number; "&H" and "&O"
// start a hexadecimal or octal number. A text without a number gives 0 ("", "abc", "-").
// Raises 6 (overflow) for a number beyond the double range.
double val(const QString &text);

// The largest whole number not above x (Int): vbInt(-0.5) is -1.
double vbInt(double x);
// x without its fraction, towards zero (Fix): vbFix(-0.5) is 0.
double vbFix(double x);

// Rounding to a whole number as the platform converts (CInt, CLng): half to even, so 2.5
// gives 2 and 3.5 gives 4. Raises 6 (overflow) outside the type's range.
qint16 toInt16(double x);
qint32 toInt32(double x);

// The integer remainder (Mod): both operands rounded to whole numbers as toInt32 does, the
// result takes the sign of the dividend (-7 Mod 4 is -3). Raises 11 for a zero divisor
// (after rounding, so 0.4 counts as zero), 6 for an operand outside the 32-bit range.
qint32 vbMod(double a, double b);

} // namespace platform
