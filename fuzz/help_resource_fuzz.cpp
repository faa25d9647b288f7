// Fuzz target: the resource names a help page holds (an <img src>, a style sheet's href, a
// background), read for a page in a folder `help` that holds files of every kind the rule
// accepts and refuses: an image, one in a subfolder and one two deep, links inside the tree,
// a link out of it (to a file and to a folder), a folder, a pipe; beside the folder lies a
// file it must never read (`../secret.png`). The layout is the same on every run, so the
// seeds in fuzz/seeds/help_resource/ name these files; "{folder}" in an input stands for the
// folder's absolute path. Whatever the name, what is read is a regular file in the folder or
// below it.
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
    QTemporaryDir root;
    QString folder;
    Folders()
    {
        const QString base = QFileInfo(root.path()).canonicalFilePath();
        folder = base + "/help";
        QDir(base).mkpath("help/images");
        QDir(base).mkpath("help/page_files/deep");
        QDir(base).mkpath("help/sub.png");
        const auto put = [](const QString &path) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("not really an image");
        };
        put(base + "/secret.png");
        put(folder + "/a.png");
        put(folder + "/images/b.png");
        put(folder + "/page_files/deep/c.css");
        QFile::link(folder + "/a.png", folder + "/in.png");
        QFile::link(folder + "/images", folder + "/pictures");
        QFile::link(base + "/secret.png", folder + "/out.png");
        QFile::link(base + "/secret.png", folder + "/images/out.png");
        QFile::link(base, folder + "/away");
        ::mkfifo(QFile::encodeName(folder + "/pipe.png").constData(), 0600);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Folders folders;
    const QString prefix = folders.folder + "/";
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    text.replace(QLatin1String("{folder}"), folders.folder);
    for (const QUrl &name : {QUrl(text), QUrl(text, QUrl::StrictMode), QUrl::fromLocalFile(text)}) {
        const QString path = platform::helpResourcePath(name, folders.folder);
        if (!path.isEmpty()) {
            const QFileInfo file(path);
            if (!file.isFile() || file.isSymLink() || !path.startsWith(prefix) ||
                file.canonicalFilePath() != path)
                __builtin_trap();
        }
        // Reads at once (the pipe is never opened to wait) and never more than the limit.
        const std::optional<QByteArray> bytes = platform::readHelpResource(name, folders.folder);
        if (bytes && (path.isEmpty() || bytes->size() > platform::kMaxHelpResourceBytes))
            __builtin_trap();
    }
    return 0;
}
