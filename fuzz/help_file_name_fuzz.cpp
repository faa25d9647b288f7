// Fuzz target: the check of a help file name taken from the language file, and the look-up
// in a folder that holds a help file, a subfolder and a link out of it. Whatever the name,
// a file found lies directly in the folder and the name holds no folder part.
#include "platform/help_file.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

struct Folders {
    QTemporaryDir inside, outside;
    Folders()
    {
        QFile help(inside.path() + "/help.html");
        if (help.open(QIODevice::WriteOnly))
            help.write("<title>t</title>");
        QFile secret(outside.path() + "/secret.html");
        if (secret.open(QIODevice::WriteOnly))
            secret.write("s");
        QDir(inside.path()).mkdir("sub.html");
        QFile::link(outside.path() + "/secret.html", inside.path() + "/out.html");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Folders folders;
    const QString name =
        platform::StatementReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const bool bare = platform::isHelpFileName(name);
    if (bare && (name.contains('/') || name.contains('\\') || name.contains("..")))
        __builtin_trap();
    const platform::HelpFileLookup found = platform::findHelpFile(name, {folders.inside.path()});
    if (found.status == platform::HelpFileStatus::Found) {
        const QFileInfo file(found.path);
        if (!bare || !file.isFile() || file.canonicalPath() != QFileInfo(folders.inside.path()).canonicalFilePath())
            __builtin_trap();
    } else if (!found.path.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
