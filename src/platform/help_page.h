#pragma once
// Whether the help window can show a help page (its path as findHelpFile gives it) without
// freezing the program: the page is read, then laid out apart (help_layout.h) before the
// help window lays it out itself.
#include <QString>

namespace platform {

// A page is read only up to this size: a larger one could not be laid out within the
// layout budget however plain it is (measured: a plain page takes about 0.4 s of processor
// time a megabyte, so none over about 2.5 MB fits; the limit leaves room for faster machines).
inline constexpr qint64 kMaxHelpPageBytes = 4 * 1024 * 1024;

enum class HelpPageStatus {
    Fits,
    Unreadable,  // not a regular file, or a read error
    TooLarge,    // more bytes than kMaxHelpPageBytes
    TooCostly,   // not laid out within the layout budget: too slow, failed, or not started
};

struct HelpPage {
    HelpPageStatus status = HelpPageStatus::Unreadable;
    QString text;            // the page when it fits
    bool plainText = false;  // a .txt file, shown as it is
};
// Reads a help file (its path as findHelpFile gives it) and lays it out apart. The verdict
// on the page read last is kept, so the help command and the help window lay a page out
// apart only once.
HelpPage readHelpPage(const QString &path);

} // namespace platform
