#pragma once
// The language file "loglang.txt": the number of languages n, the number of text rows m,
// n language names, n help-file names, then for each row 1..m the texts of languages 1..n.
// Fields may be spread over lines in any way; the natural layout is one line per row.
#include "core/module1.h"
#include "platform/errors.h"

#include <QString>

namespace app {

inline constexpr const char *kLanguageFileName = "loglang.txt";
inline constexpr int kMaxLanguages = 8;
inline constexpr int kMaxLanguageRows = 200;
// Eight languages of two hundred rows fit many times over; a larger file is refused unread.
inline constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;

// What happened when a file was read: error 0 when it was read completely, else the
// platform error number of the failure (53 missing, 62 cut short, 9 a count out of range, ...)
// and a line for the log.
struct FileReadResult {
    int error = 0;
    QString detail;
    bool ok() const { return error == 0; }
    // The failure of reading `path`: the error's number, its detail led by the path.
    static FileReadResult failed(const platform::PlatformError &e, const QString &path);
};

// Reads the language file into the language table of `m` (languageCount, languageNames,
// helpFileNames, languageText). On a failure what was read before it stays in the table.
// A file with more than 8 languages or more than 200 rows is refused with error 9 once the
// first element beyond the table is reached; a file whose counts leave nothing to read
// (no languages) does not walk its row count.
FileReadResult readLanguageFile(const QString &path, Module1 &m);

} // namespace app
