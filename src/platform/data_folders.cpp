/*
 * Finds shipped data files by looking in the working folder first and then the program folder,
 * which a test override replaces for as long as it is non-empty.
 */
#include "platform/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setProgramFolder(const QString &folder) { programFolderOverride() = folder; }

QString findDataFile(const QString &name)
{
    // The working folder comes first, so a file there hides one of the same name beside the
    // executable.
    for (const QString &folder : {QDir::currentPath(), programFolder()}) {
        const QFileInfo info(QDir(folder), name);
        if (info.isFile())
            return info.filePath();
    }
    return {};
}

} // namespace platform
