#pragma once
// Cutting a text to a number of characters without splitting a character in two: a letter
// outside the Basic Multilingual Plane (two UTF-16 units) and a letter with its combining
// marks each count as one character and are kept whole or left out whole.
#include <QString>

namespace platform {

// The first `count` characters of `text` (all of it when it has no more; none for a count
// of 0 or less).
QString leftCharacters(const QString &text, int count);

} // namespace platform
