#include "platform/help_page.h"

#include "platform/errors.h"
#include "platform/statement_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool helpPageTooLarge(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > kMaxHelpPageBytes;
}

HelpPage readHelpPage(const QString &path)
{
    HelpPage page;
    page.plainText = QFileInfo(path).suffix().toLower() == QLatin1String("txt");
    if (helpPageTooLarge(path)) {
        page.status = HelpPageStatus::TooLarge;
        return page;
    }
    try {
        page.text = StatementReader::decode(readFileBytes(path, kMaxHelpPageBytes));
    } catch (const PlatformError &) {
        return page;  // unreadable
    }
    page.status = HelpPageStatus::Read;
    return page;
}

namespace {

// The folder with a "/" after it: what the path of every file below it starts with.
QString folderPrefix(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString helpResourcePath(const QUrl &name, const QString &folder)
{
    if (folder.isEmpty() || !name.host().isEmpty())
        return {};
    QString path;
    if (name.scheme() == QLatin1String("file"))
        path = name.toLocalFile();
    else if (name.scheme().isEmpty())
        path = name.path();
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(folder).filePath(path);
    // The name with every link resolved must be a regular file of the folder or below it.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (!real.startsWith(folderPrefix(folder)) || !QFileInfo(real).isFile())
        return {};
    return real;
}

std::optional<QByteArray> readHelpResource(const QUrl &name, const QString &folder)
{
    const QString path = helpResourcePath(name, folder);
    if (path.isEmpty())
        return std::nullopt;
    return readHelpResourceFile(path, folder);
}

std::optional<QByteArray> readHelpResourceFile(const QString &path, const QString &folder,
                                               qint64 maxBytes)
{
    const QString prefix = folderPrefix(folder);
    if (folder.isEmpty() || !path.startsWith(prefix))
        return std::nullopt;
    const QStringList steps = path.mid(prefix.size()).split(QLatin1Char('/'));
    for (const QString &step : steps)
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return std::nullopt;
    // From the folder down, one step at a time: a link anywhere on the way (the folder's
    // own name included) fails the open, so nothing outside the folder is reached however
    // the names change meanwhile.
    int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (qsizetype i = 0; dir >= 0 && i + 1 < steps.size(); ++i) {
        const int below = ::openat(dir, QFile::encodeName(steps[i]).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = below;
    }
    if (dir < 0)
        return std::nullopt;
    // Without waiting (a pipe would wait for a writer) and never as a controlling terminal
    // (opening a serial device sets its control lines); readOpenFile then refuses anything
    // but a regular file before reading.
    const int fd = ::openat(dir, QFile::encodeName(steps.last()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ::close(dir);
    if (fd < 0)
        return std::nullopt;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    try {
        return readOpenFile(fd, path, maxBytes);
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

} // namespace platform
