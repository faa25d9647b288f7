#pragma once
// Which help file the help commands may show. The name comes from the language file, so it
// is checked before anything is opened: it must be a bare file name (no folder, no "..")
// ending in .htm, .html or .txt, and name a regular file that lies in the working folder or
// the program folder (a symbolic link counts only when its target lies in that same folder).
// The file is then only read as text; it is never handed to another program.
#include <QString>
#include <QStringList>

namespace platform {

enum class HelpFileStatus {
    Found,    // path names the file to show
    NoName,   // the name is empty
    Refused,  // not a bare .htm/.html/.txt name, or not a regular file inside its folder
    Missing,  // in neither folder
};

// Why a help file was refused.
enum class HelpFileRefusal {
    None,        // not refused
    BadName,     // not a bare file name ending in .htm, .html or .txt
    Folder,      // the name is a folder there
    LinkOut,     // a link that leads out of its folder (to another folder, or a subfolder)
    NotRegular,  // a device, a pipe, a socket, or a link to nothing
};

struct HelpFileLookup {
    HelpFileStatus status = HelpFileStatus::NoName;
    QString path;  // the file's path when found
    HelpFileRefusal refusal = HelpFileRefusal::None;  // why, when refused
    QString folder;  // the folder that holds what was refused (not for a bad name)
};

// The file `path` stands for, with every link resolved, when that is a regular file lying
// directly in `realFolder` (a canonical path); empty for anything else (missing, another
// folder, a link out of the folder, a device, a pipe, a socket, a folder).
QString regularFileIn(const QString &path, const QString &realFolder);

// True for a bare file name with a help-file extension (case does not matter).
bool isHelpFileName(const QString &name);

// Looks for `name` in each folder in turn; the first acceptable file wins. Refused when no
// folder holds an acceptable one but one holds something of that name that is refused: the
// first such one gives the reason.
HelpFileLookup findHelpFile(const QString &name, const QStringList &folders);
// The same in the working folder, then the program folder.
HelpFileLookup findHelpFile(const QString &name);

} // namespace platform
