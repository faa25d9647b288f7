/*
 * Decides which help file may be shown. The name is first checked as a bare .htm, .html or .txt
 * name, and then each folder is tried in turn. An entry is accepted only when regularFileIn finds
 * that, with its links resolved, it is a regular file lying directly in that folder's canonical
 * path. refusalOf is asked only after such a rejection, to give the reason. findHelpFile keeps the
 * first refusal it meets but returns it only when no later folder yields an acceptable file.
 */
#include "platform/help_file.h"

#include "platform/data_folders.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString regularFileIn(const QString &path, const QString &realFolder)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, so nothing in it is accepted;
    // `real` is empty for a missing entry or a broken link.
    if (realFolder.isEmpty() || real.isEmpty())
        return {};
    const QFileInfo target(real);
    // Both sides are canonical, so a target in a subfolder or elsewhere differs here and is
    // refused.
    return target.isFile() && target.absolutePath() == realFolder ? real : QString();
}

bool isHelpFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    // Control and format characters (line breaks, invisible direction marks) make the name
    // unusable, whatever its extension.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") ||
           suffix == QLatin1String("txt");
}

namespace {

// Why `entry`, something in `realFolder` (a canonical path) that regularFileIn refused, is
// not taken.
HelpFileRefusal refusalOf(const QFileInfo &entry, const QString &realFolder)
{
    const QString real = entry.canonicalFilePath();
    if (real.isEmpty())
        return HelpFileRefusal::NotRegular;  // a link to nothing, or a loop of links
    const QFileInfo target(real);
    if (target.absolutePath() != realFolder)
        return HelpFileRefusal::LinkOut;
    return target.isDir() ? HelpFileRefusal::Folder : HelpFileRefusal::NotRegular;
}

} // namespace

HelpFileLookup findHelpFile(const QString &name, const QStringList &folders)
{
    if (name.isEmpty())
        return {HelpFileStatus::NoName, {}, HelpFileRefusal::None, {}};
    if (!isHelpFileName(name))
        return {HelpFileStatus::Refused, {}, HelpFileRefusal::BadName, {}};
    HelpFileLookup refused{HelpFileStatus::Missing, {}, HelpFileRefusal::None, {}};
    for (const QString &folder : folders) {
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        const QFileInfo entry(QDir(folder), name);
        // exists() follows links and is false for a dangling one; isSymLink keeps that entry so it
        // is reported as refused instead of skipped.
        if (!entry.exists() && !entry.isSymLink())
            continue;
        // The file itself, with every link resolved, must be a regular file in this folder.
        const QString real = regularFileIn(entry.filePath(), realFolder);
        if (!real.isEmpty())
            return {HelpFileStatus::Found, real, HelpFileRefusal::None, {}};
        // Only the first refusal is kept, and a later folder holding an acceptable file still
        // wins.
        if (refused.status == HelpFileStatus::Missing)
            refused = {HelpFileStatus::Refused, {}, refusalOf(entry, realFolder),
                       QDir::cleanPath(entry.absolutePath())};
    }
    return refused;
}

HelpFileLookup findHelpFile(const QString &name)
{
    return findHelpFile(name, {QDir::currentPath(), programFolder()});
}

} // namespace platform
