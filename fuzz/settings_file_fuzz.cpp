// The settings file reader on any bytes: it either reads the file or reports an error
// number, never crashes, and the state it leaves can be written back out.
#include "core/module1.h"
#include "files/settings_file.h"
#include "fuzz_input.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::fileWith(data, size, QString::fromLatin1(app::kSettingsFileName));
    auto m = std::make_unique<app::Module1>();
    app::readSettingsFile(path, *m);
    (void)app::settingsFileLines(*m);
    return 0;
}
