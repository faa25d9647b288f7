// Profile files of every kind read from arbitrary bytes: the reader must end with a status,
// never crash, and a file it accepts holds only points an editor can show in its boxes.
#include "core/point_text.h"
#include "files/profile_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    struct Kind {
        const char *magic;
        int points;
    };
    for (const Kind k : {Kind{"4to20file", 17}, Kind{"10vfile", 11}, Kind{"customfile", 11}}) {
        const app::ProfileReadResult r = app::readProfileBytes(bytes, QString::fromLatin1(k.magic), k.points);
        if (!r.ok())
            continue;
        if (r.content.points.size() != k.points)
            std::abort();
        for (const platform::Dynamic &p : r.content.points)
            if (!app::scale::pointTextAccepted(app::scale::pointBoxText(p)))
                std::abort();
    }
    return 0;
}
