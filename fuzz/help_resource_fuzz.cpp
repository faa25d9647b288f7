// Fuzz target: the resource names a help page holds (an <img src>, a style sheet's href, a
// background), read for a page in a folder that holds an image, a subfolder, a pipe and a
// link out of it. Whatever the name, what is read is a regular file directly in the folder.
#include "platform/help_page.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <cstddef>
#include <cstdint>

#include <sys/stat.h>

namespace {

struct Folders {
    QTemporaryDir inside, outside;
    QString folder;
    Folders()
    {
        folder = QFileInfo(inside.path()).canonicalFilePath();
        QFile image(folder + "/a.png");
        if (image.open(QIODevice::WriteOnly))
            image.write("not really an image");
        QFile secret(outside.path() + "/secret.png");
        if (secret.open(QIODevice::WriteOnly))
            secret.write("s");
        QDir(folder).mkdir("sub.png");
        QFile::link(outside.path() + "/secret.png", folder + "/out.png");
        ::mkfifo(QFile::encodeName(folder + "/pipe.png").constData(), 0600);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Folders folders;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QUrl &name : {QUrl(text), QUrl(text, QUrl::StrictMode), QUrl::fromLocalFile(text)}) {
        const QString path = platform::helpResourcePath(name, folders.folder);
        if (!path.isEmpty()) {
            const QFileInfo file(path);
            if (!file.isFile() || file.isSymLink() || file.absolutePath() != folders.folder)
                __builtin_trap();
        }
        // Reads at once (the pipe is never opened to wait) and never more than the limit.
        const std::optional<QByteArray> bytes = platform::readHelpResource(name, folders.folder);
        if (bytes && (path.isEmpty() || bytes->size() > platform::kMaxHelpResourceBytes))
            __builtin_trap();
    }
    return 0;
}
