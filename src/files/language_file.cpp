#include "files/language_file.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/statement_file.h"

#include <algorithm>
#include <cmath>

namespace app {

using platform::PlatformError;
using platform::StatementReader;

FileReadResult FileReadResult::failed(const PlatformError &e, const QString &path)
{
    return {e.number(), e.detail().contains(path) ? e.detail() : path + ": " + e.detail()};
}

FileReadResult readLanguageFile(const QString &path, Module1 &m)
{
    try {
        StatementReader in(path, kMaxLanguageFileBytes);

        // Both counts are read as texts and taken as decimal numbers; the language count
        // is rounded to a whole number (overflow 6 beyond the 16-bit range).
        const double languages = platform::val(in.readText());
        const double rows = platform::val(in.readText());
        m.languageCount = platform::toInt16(languages);
        const int n = m.languageCount;

        // The tables raise error 9 at the first element past language 8 or row 200, after
        // everything before it has been stored.
        for (int k = 1; k <= n; ++k)
            m.languageNames[k] = in.readField();
        for (int k = 1; k <= n; ++k)
            m.helpFileNames[k] = in.readText();

        // Without languages a row reads nothing: stop instead of counting through the rows.
        if (n >= 1) {
            const double lastRow = std::floor(std::min(rows, double(kMaxLanguageRows) + 1));
            for (int r = 1; r <= lastRow; ++r)
                for (int k = 1; k <= n; ++k)
                    m.languageText[r][k] = in.readField();
        }
        return {};
    } catch (const PlatformError &e) {
        return FileReadResult::failed(e, path);
    }
}

} // namespace app
