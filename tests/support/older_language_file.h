#pragma once
// The language table as a language file of fewer rows leaves it: a file written before the
// later rows were added holds no text past its last row. And the languages a message is
// checked in: the shipped file's English and German, and German from such an older file,
// where the message's English stand-in shows.
#include "core/module1.h"
#include "files/language_file.h"

#include <array>

namespace test_support {

inline void keepLanguageRowsUpTo(int rowCount)
{
    app::Module1 &m = app::module1();
    for (int r = rowCount + 1; r <= app::kMaxLanguageRows; ++r)
        for (int k = 0; k <= 8; ++k)
            m.languageText[r][k] = platform::Dynamic();
}

struct MessageLanguage {
    const char *what;
    int language;
    int rowCount;  // 0: the shipped language file
    bool german;   // the message is expected in German
};

// The cases in the order to run them: the older file, which drops rows, comes last.
inline std::array<MessageLanguage, 3> messageLanguages(int olderRowCount)
{
    return {{{"English", 1, 0, false},
             {"German", 2, 0, true},
             {"German, a language file from before the row", 2, olderRowCount, false}}};
}

// Makes the case's language the one chosen, with the rows its language file holds.
inline void chooseMessageLanguage(const MessageLanguage &c)
{
    if (c.rowCount > 0)
        keepLanguageRowsUpTo(c.rowCount);
    app::module1().languageIndex = c.language;
}

} // namespace test_support
