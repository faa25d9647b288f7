#pragma once
// Reading a help page (its path as findHelpFile gives it) for the help viewer: a regular file
// up to a size limit, as UTF-8 when valid and else as Windows-1252; a .txt file is shown as
// plain text, any other as HTML. Laying the page out is the viewer's alone.
#include <QString>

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

} // namespace platform
