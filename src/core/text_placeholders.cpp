#include "core/text_placeholders.h"

namespace app {

QStringList placeholdersIn(const QString &text)
{
    QStringList found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        qsizetype end = i + 1;
        if (end < n && text[end] == QLatin1Char('L'))
            ++end;
        // One digit, and a second one where it follows, as Qt takes them ("%12" is marker 12).
        qsizetype digits = 0;
        while (digits < 2 && end < n && text[end].digitValue() != -1) {
            ++end;
            ++digits;
        }
        if (digits > 0)
            found << text.mid(i, end - i);
    }
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace app
