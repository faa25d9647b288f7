// Typed point texts: the check never crashes, and what a box shows for any stored text is
// a text the box accepts (so a box the program fills can always be left).
#include "core/point_text.h"
#include "platform/dynamic.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool accepted = app::scale::pointTextAccepted(text);
    const QString shown = app::scale::pointBoxText(platform::Dynamic(text));
    if (!app::scale::pointTextAccepted(shown))
        std::abort();
    if (accepted && shown != text)
        std::abort();
    return 0;
}
