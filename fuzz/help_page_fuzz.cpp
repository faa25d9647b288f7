// Fuzz target: the check of a help page before the help window lays it out. Whatever the
// page, the check ends (at most one pass over it); a page without "<" holds no element and
// fits.
#include "platform/help_page.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html =
        platform::StatementReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const platform::HelpPageStatus status = platform::htmlPageStatus(html);
    if (!html.contains(QLatin1Char('<')) && status != platform::HelpPageStatus::Fits)
        __builtin_trap();
    return 0;
}
