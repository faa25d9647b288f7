#pragma once
// Regional number settings: the decimal separator that shown numbers use. Taken from the
// process locale at first use; tests set it explicitly.
#include <QChar>

namespace platform {

QChar decimalSeparator();
QChar thousandsSeparator();
void setDecimalSeparator(QChar sep);  // the thousands separator becomes the other of "." and ","
void resetRegionalSettings();         // back to the process locale

} // namespace platform
