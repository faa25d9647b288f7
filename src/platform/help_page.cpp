#include "platform/help_page.h"

#include "platform/errors.h"
#include "platform/help_file.h"
#include "platform/statement_file.h"

#include <QDir>
#include <QFileInfo>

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
    // The name with every link resolved must be a regular file of the folder itself.
    return regularFileIn(path, folder);
}

std::optional<QByteArray> readHelpResource(const QUrl &name, const QString &folder)
{
    const QString path = helpResourcePath(name, folder);
    if (path.isEmpty())
        return std::nullopt;
    try {
        // Opened without waiting and checked again once open: a name that became a pipe or a
        // device since is not read.
        return readFileBytes(path, kMaxHelpResourceBytes);
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

} // namespace platform
