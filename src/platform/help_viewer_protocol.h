#pragma once
// The line protocol between the program and its help viewer (quorvane_help, a process of its
// own beside the program). Every line is UTF-8 and ends with "\n"; a file's path is
// percent-encoded, so no name can break a line or add a word.
//
// Program to viewer:
//   contents LANGUAGE PATH UNREADABLE   show the help file PATH from its top
//   search LANGUAGE PATH UNREADABLE     show it with the find box emptied and ready for a key
//   (LANGUAGE is the locale name of the program's language, "C" for none: Qt's own texts in
//   the viewer speak it. UNREADABLE, percent-encoded like a path and possibly empty, is what
//   the help window says after a page's name when it cannot read the page, in the program's
//   language.) The end of the input ends the viewer.
// Viewer to program:
//   ready          it has started and reads commands
//   ok             a command was read; said before the page is read or laid out
//   showing PATH   its window is on screen, the page still to be laid out
//   shown PATH     the page is laid out and shown
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

enum class HelpView { Contents, Search };

struct HelpViewerCommand {
    HelpView view = HelpView::Contents;
    QString language;
    QString file;
    QString unreadable;  // at most kMaxHelpViewerWords UTF-16 units; empty: the window's own
    bool operator==(const HelpViewerCommand &) const = default;
};

// The longest text a command carries; a longer one is cut to it.
inline constexpr qsizetype kMaxHelpViewerWords = 256;

// A longer line is not a command (nor a reply): the longest path of the system, encoded,
// is a small part of it.
inline constexpr qsizetype kMaxHelpViewerLine = 64 * 1024;

// The command's line, "\n" included.
QByteArray helpViewerCommandLine(const HelpViewerCommand &command);
// The command a line holds (without its "\n"); nothing for any other line.
std::optional<HelpViewerCommand> parseHelpViewerCommand(QByteArrayView line);

// The viewer's replies.
enum class HelpViewerReplyKind { Ready, Ok, Showing, Shown };
struct HelpViewerReply {
    HelpViewerReplyKind kind = HelpViewerReplyKind::Ok;
    QString file;  // for Showing and Shown
};
QByteArray helpViewerReplyLine(const HelpViewerReply &reply);
std::optional<HelpViewerReply> parseHelpViewerReply(QByteArrayView line);

// Cuts a stream of bytes into lines. A line longer than kMaxHelpViewerLine is dropped whole,
// however it arrives, so neither side keeps more than that of an endless line.
class HelpViewerLines {
public:
    void add(QByteArrayView bytes);
    // The next complete line, without its "\n".
    std::optional<QByteArray> next();

private:
    QByteArray pending_;
    bool dropping_ = false;  // inside a line that grew too long
};

} // namespace platform
