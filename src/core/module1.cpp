/*
 * Keeps the one shared Module1 and reads language texts from it. A function-local static holds the
 * single copy, module1() hands out a reference to it, and resetModule1() assigns a default Module1
 * over it, so references already taken stay valid. fileText looks up a row and a language column,
 * taking the column from languageIndex when that is a whole number from 1 to 8. langText and
 * langTextOr then filter that text by the place markers it names.
 */
#include "core/module1.h"

#include "core/text_placeholders.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
Module1 *instance()
{
    static Module1 m;
    return &m;
}
} // namespace

Module1 &module1() { return *instance(); }

void resetModule1() { *instance() = Module1{}; }

QString Module1::fileText(int row, int column) const
{
    if (!languageText.contains(row) || !languageText[row].contains(column))
        return QString();
    return languageText[row][column].toText();
}

QString Module1::fileText(int row) const
{
    if (!languageIndex.isNumeric())
        return QString();
    const double l = languageIndex.toNumber();
    // A languageIndex of 0, 9 or 2.5 gives the empty text, while 3 reads column 3.
    if (l < 1 || l > 8 || l != int(l))
        return QString();
    return fileText(row, int(l));
}

namespace {
// A text shown as it is fills no place marker: one it names would show as "%1".
QString shownAsIs(const QString &text) { return placeholdersIn(text).isEmpty() ? text : QString(); }
} // namespace

QString Module1::langText(int row, int column) const { return shownAsIs(fileText(row, column)); }

QString Module1::langText(int row) const { return shownAsIs(fileText(row)); }

QString Module1::langTextOr(int row, const char *english) const
{
    const QString text = fileText(row);
    const QString builtIn = QString::fromUtf8(english);
    // With english "%1 saved", a file text naming exactly the same markers is used; one with no
    // "%1" or with an extra "%2" falls back to the built-in text.
    return text.isEmpty() || placeholdersIn(text) != placeholdersIn(builtIn) ? builtIn : text;
}

int clampedReadingCount(const platform::Dynamic &count)
{
    const double n = count.numberOr(0);
    // NaN is tested first because clamp would not bound it; 20000 becomes kMaxReadings and 12.7
    // becomes 12.
    return std::isnan(n) ? 0 : int(std::clamp(n, 0.0, double(kMaxReadings)));
}

BoundedArray<FunctionRow, 1, 30> &Module1::functionTable(int set)
{
    switch (set) {
    case 1: return functionTable1;
    case 2: return functionTable2;
    case 3: return functionTable3;
    }
    // A set outside 1 to 3 raises a subscript error instead of returning any table.
    throw platform::PlatformError(platform::ErrSubscript, "function set " + QString::number(set));
}

} // namespace app
