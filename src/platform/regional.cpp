/*
 * Gives the decimal separator that shown numbers use: a value set by tests, or else the system
 * locale's first decimal-point character. The thousands separator is always the other of "." and
 * ",".
 */
#include "platform/regional.h"

#include <QLocale>
#include <optional>

namespace platform {

namespace {
std::optional<QChar> overrideSep;

QChar localeSeparator()
{
    const QString s = QLocale::system().decimalPoint();
    // An empty locale decimal point falls back to '.'.
    return s.isEmpty() ? QChar('.') : s.at(0);
}
} // namespace

QChar decimalSeparator()
{
    return overrideSep ? *overrideSep : localeSeparator();
}

QChar thousandsSeparator()
{
    return decimalSeparator() == QChar(',') ? QChar('.') : QChar(',');
}

void setDecimalSeparator(QChar sep) { overrideSep = sep; }
void resetRegionalSettings() { overrideSep.reset(); }

} // namespace platform
