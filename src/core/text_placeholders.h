#pragma once
// The place markers a language row's text names for QString::arg to fill. A row that names a
// marker the program does not fill there would show it as it stands ("%1 ist ein Ordner"),
// and one that leaves out a marker the program fills would shift the values into the wrong
// places: both count as a row the language file does not supply.
#include <QString>
#include <QStringList>

namespace app {

// The place markers of `text` as Qt's QString::arg reads them: "%", an optional "L", and one
// or two digits (any digit Qt counts, not only 0 to 9), each written as it stands in the text,
// once, sorted.
QStringList placeholdersIn(const QString &text);

} // namespace app
