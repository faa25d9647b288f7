#pragma once
// Reading a help page (its path as findHelpFile gives it) for the help viewer: a regular file
// up to a size limit, as UTF-8 when valid and else as Windows-1252; a .txt file is shown as
// plain text, any other as HTML. The resources a page names are read by the same rules, from
// the page's own folder and the folders below it only. Laying the page out is the viewer's
// alone.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform {

// A page is read only up to this size. Measured under Xvfb: the viewer shows a plain page
// of 4 MB about 0.3 s after the command (it lays out what is on screen first), one of 200 KB
// after 0.06 s.
inline constexpr qint64 kMaxHelpPageBytes = 4 * 1024 * 1024;

enum class HelpPageStatus {
    Read,
    Unreadable,  // not a regular file, or a read error
    TooLarge,    // more bytes than kMaxHelpPageBytes
};

struct HelpPage {
    HelpPageStatus status = HelpPageStatus::Unreadable;
    QString text;            // the page when read
    bool plainText = false;  // a .txt file, shown as it is
};
HelpPage readHelpPage(const QString &path);

// Whether the file is larger than a page may be, without reading it: the help commands
// refuse such a file before the viewer is asked.
bool helpPageTooLarge(const QString &path);

// What a page names besides its text (images, style sheets, backgrounds) is read only from
// the page's own folder and the folders below it, up to this size each.
inline constexpr qint64 kMaxHelpResourceBytes = 4 * 1024 * 1024;

// The file a resource name of a page in `folder` (a canonical path) stands for, with every
// link resolved: a regular file in that folder or in a folder below it (images/, a saved
// page's <page>_files/), named relatively, by an absolute path or by a file: address. Empty
// for anything else: a file above the folder or elsewhere, a link out of it, a device, a
// pipe, a socket, a folder, another scheme (qrc:, data:, http:).
QString helpResourcePath(const QUrl &name, const QString &folder);
// That file's bytes, read without waiting on it; nothing when there is no such file, it
// cannot be read or it is larger than kMaxHelpResourceBytes.
std::optional<QByteArray> readHelpResource(const QUrl &name, const QString &folder);
// The bytes of `path`, a file helpResourcePath gave for `folder`, when it is still a regular
// file of at most `maxBytes` bytes there. It is opened step by step from the folder down,
// following no link on the way (one swapped in since the name was checked is not followed),
// without waiting, never as a controlling terminal, and checked on the open file before
// anything is read.
std::optional<QByteArray> readHelpResourceFile(const QString &path, const QString &folder,
                                               qint64 maxBytes = kMaxHelpResourceBytes);

} // namespace platform
