#pragma once
// The texts of an editor's point boxes: which typed text a box accepts as a point, and the
// text a box shows for a stored point. Pure.
#include "platform/dynamic.h"

#include <QString>

namespace app::scale {

// Whether a point box accepts the text: the empty text (no point), or a decimal number of
// the characters "-", "." and the digits only: an optional leading "-", digits with at most
// one ".", at least one digit, and a finite value. So "12", "-3", "0.25", ".5", "5." and
// "007" pass; "1/2", "1.2.3", "-", ".", "5-", "+5", "1e3", "12,5" and " 1" do not.
bool pointTextAccepted(const QString &text);

// A number as a point box shows it: "." as the decimal point, never an exponent, up to 15
// significant digits (1E+20 shows as 100000000000000000000, 1E-05 as 0.00001).
QString plainNumberText(double v);

// The text a point box shows for a stored point: the empty text for no point, a number in
// its plain form, a text as it stands when the box would accept it, a text that reads as a
// number in that number's plain form, and the empty text for any other text. Every text
// this gives is one the box accepts, so every box the program fills can be left again.
QString pointBoxText(const platform::Dynamic &point);

} // namespace app::scale
