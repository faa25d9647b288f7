/*
 * Reads the language file into the module in a fixed order: the language count and row count, then
 * each language's name and help file name, then the text table row by row with one field per
 * language. leadingNumber turns the two header texts into numbers from their longest leading
 * decimal prefix, so trailing text is ignored and text without digits counts as 0. Any platform
 * error ends the read, and its number comes back with the path. Entries stored before the error
 * stay in the module.
 */
#include "app/language_file.h"

#include "platform/errors.h"
#include "platform/statement_file.h"

#include <QStringView>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

using platform::PlatformError;
using platform::StatementReader;

// Returns the number at the start of text, or 0 when there are no digits: " 12abc" gives 12,
// "-.5e3x" gives -500, and "3e" gives 3 because an exponent without digits is left off.
double leadingNumber(const QString &text)
{
    // Blanks anywhere are skipped, as the platform's own conversion of typed numbers does.
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (c != ' ' && c != '\t')
            t += c;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digitAt = [&](qsizetype k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    qsizetype mantissaDigits = 0;
    while (digitAt(i)) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (digitAt(i)) {
            ++i;
            ++mantissaDigits;
        }
    }
    // A sign or point alone counts as no number.
    if (mantissaDigits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        qsizetype k = i + 1;
        if (k < n && (t[k] == '+' || t[k] == '-'))
            ++k;
        if (digitAt(k)) {
            while (digitAt(k))
                ++k;
            end = k;
        }
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    // A prefix that does not convert, or converts to a value that is not finite such as 1e999,
    // yields 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

FileReadResult readLanguageFile(const QString &path, Module1 &m)
{
    try {
        StatementReader in(path);

        // The language count is rounded to the nearest whole number, so 2.6 gives 3; the row count
        // stays fractional and is floored below.
        const double languages = std::nearbyint(leadingNumber(in.readText()));
        const double rows = leadingNumber(in.readText());
        // A count outside the Int16 range raises error 6 before anything is stored.
        if (languages > std::numeric_limits<Int16>::max() || languages < std::numeric_limits<Int16>::min())
            throw PlatformError(6, "language count " + QString::number(languages) + " overflows");
        m.languageCount = Int16(languages);
        // A count of zero or below reads no names, help files or rows.
        const int n = m.languageCount;

        // The tables raise error 9 at the first element past language 8 or row 200, after
        // everything before it has been stored.
        for (int k = 1; k <= n; ++k)
            m.languageNames[k] = in.readField();
        for (int k = 1; k <= n; ++k)
            m.helpFileNames[k] = in.readText();

        // Without languages a row reads nothing: stop instead of counting through the rows.
        if (n >= 1) {
            // Rows run to one past kMaxLanguageRows, so a file announcing more rows makes the
            // table raise error 9. A row count of 2.9 reads 2 rows, and a negative one reads none.
            const double lastRow = std::floor(std::min(rows, double(kMaxLanguageRows) + 1));
            for (int r = 1; r <= lastRow; ++r)
                for (int k = 1; k <= n; ++k)
                    m.languageText[r][k] = in.readField();
        }
        return {};
    } catch (const PlatformError &e) {
        return {e.number(), path + ": " + e.detail()};
    }
}

} // namespace app
