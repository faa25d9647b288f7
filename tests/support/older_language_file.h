#pragma once
// The language table as a language file of fewer rows leaves it: a file written before the
// later rows were added holds no text past its last row.
#include "core/module1.h"
#include "files/language_file.h"

namespace test_support {

inline void keepLanguageRowsUpTo(int rowCount)
{
    app::Module1 &m = app::module1();
    for (int r = rowCount + 1; r <= app::kMaxLanguageRows; ++r)
        for (int k = 0; k <= 8; ++k)
            m.languageText[r][k] = platform::Dynamic();
}

} // namespace test_support
