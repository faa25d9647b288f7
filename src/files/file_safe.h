#pragma once
// A value made safe for a quoted field of a statement file: a double quote inside a text
// would end its field early, so it is written as two apostrophes.
#include "platform/dynamic.h"

namespace app {

inline platform::Dynamic fileSafe(const platform::Dynamic &v)
{
    if (!v.isText())
        return v;
    QString t = v.toText();
    t.replace(QChar('"'), QStringLiteral("''"));
    return platform::Dynamic(t);
}

} // namespace app
