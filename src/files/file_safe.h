#pragma once
// A value made safe for a quoted field of a statement file: a double quote inside a text
// would end its field early, so it is written as two apostrophes.
#include "platform/dynamic.h"
#include "platform/statement_file.h"

namespace app {

inline platform::Dynamic fileSafe(const platform::Dynamic &v)
{
    if (!v.isText())
        return v;
    QString t = v.toText();
    t.replace(QChar('"'), QStringLiteral("''"));
    return platform::Dynamic(t);
}

// A text as a quoted field of a statement file, made safe as above.
inline QString quotedField(const QString &text)
{
    return platform::StatementWriter::statementText({fileSafe(platform::Dynamic(text))});
}

} // namespace app
