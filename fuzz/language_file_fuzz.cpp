// The language file reader on any bytes: counts, names and texts of any size or kind give
// a table or an error number, never a crash or a write past the table.
#include "core/module1.h"
#include "files/language_file.h"
#include "fuzz_input.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::fileWith(data, size, QString::fromLatin1(app::kLanguageFileName));
    auto m = std::make_unique<app::Module1>();
    app::readLanguageFile(path, *m);
    return 0;
}
