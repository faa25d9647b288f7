/*
 * Builds and reads the lines of the help viewer protocol: helpViewerCommandLine and
 * helpViewerReplyLine write lines, and the two parse functions take back only a line their own
 * writer would produce byte for byte. Paths and texts go percent-encoded in UTF-8, so a single
 * space separates the words and only "\n" ends a line. HelpViewerLines gathers bytes as they
 * arrive from a pipe and hands out complete lines. It drops any line longer than
 * kMaxHelpViewerLine, however many reads it arrives in.
 */
#include "platform/help_viewer_protocol.h"

#include <QList>

namespace platform {

namespace {

const QByteArray kContents = "contents";
const QByteArray kSearch = "search";
const QByteArray kReady = "ready";
const QByteArray kOk = "ok";
const QByteArray kShowing = "showing";
const QByteArray kShown = "shown";

// "/" stays as it is, so an encoded path keeps its shape; spaces, newlines and every byte outside
// the unreserved set are encoded.
QByteArray encodedPath(const QString &path) { return path.toUtf8().toPercentEncoding("/"); }
QByteArray encodedText(const QString &text) { return text.toUtf8().toPercentEncoding(); }

// A command's text cut to the longest it may be, without splitting a UTF-16 pair.
QString commandText(const QString &text)
{
    QString cut = text.left(kMaxHelpViewerWords);
    // Example: a text of 300 units with a surrogate pair at units 255 and 256; left(256) ends on
    // the high half, and the chop leaves 255 units.
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// An encoded path back: an absolute path without a NUL character, encoded exactly as
// encodedPath writes it (so of valid UTF-8, with no bare space or control character).
std::optional<QString> decodedPath(QByteArrayView encoded)
{
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toByteArray()));
    // Encoding again and comparing refuses what the writer never writes: "%41" for "A", lower-case
    // hex digits, or invalid UTF-8, which decodes to U+FFFD and encodes differently.
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)) || encodedPath(path) != encoded)
        return std::nullopt;
    return path;
}

// A command's text back: valid UTF-8 encoded exactly as encodedText writes it, without a NUL
// character, not longer than a command's text may be.
std::optional<QString> decodedText(QByteArrayView encoded)
{
    const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toByteArray()));
    if (text.contains(QChar(0)) || text.size() > kMaxHelpViewerWords || encodedText(text) != encoded)
        return std::nullopt;
    return text;
}

// A locale name as QLocale writes one: letters, digits, "_", "-" and "@", short.
bool isLanguageName(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > 32)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '@'))
            return false;
    return true;
}

} // namespace

QByteArray helpViewerCommandLine(const HelpViewerCommand &command)
{
    // A name that fails the check, an empty one included, goes as "C", so the line always parses
    // back.
    const QByteArray language = isLanguageName(command.language.toLatin1()) ? command.language.toLatin1() : "C";
    return (command.view == HelpView::Search ? kSearch : kContents) + ' ' + language + ' ' +
           encodedPath(command.file) + ' ' +
           encodedText(commandText(command.unreadable)) + '\n';
}

std::optional<HelpViewerCommand> parseHelpViewerCommand(QByteArrayView line)
{
    if (line.size() > kMaxHelpViewerLine)
        return std::nullopt;
    // split keeps empty words, so a double space gives five words and is refused. An empty
    // UNREADABLE is still the fourth word: "contents C /a " splits into four.
    const QList<QByteArray> words = line.toByteArray().split(' ');
    if (words.size() != 4 || !isLanguageName(words[1]))
        return std::nullopt;
    HelpViewerCommand command;
    if (words[0] == kContents)
        command.view = HelpView::Contents;
    else if (words[0] == kSearch)
        command.view = HelpView::Search;
    else
        return std::nullopt;
    command.language = QString::fromLatin1(words[1]);
    const std::optional<QString> file = decodedPath(words[2]);
    if (!file)
        return std::nullopt;
    command.file = *file;
    const std::optional<QString> unreadable = decodedText(words[3]);
    if (!unreadable)
        return std::nullopt;
    command.unreadable = *unreadable;
    return command;
}

QByteArray helpViewerReplyLine(const HelpViewerReply &reply)
{
    switch (reply.kind) {
    case HelpViewerReplyKind::Ready:
        return kReady + '\n';
    case HelpViewerReplyKind::Ok:
        return kOk + '\n';
    case HelpViewerReplyKind::Showing:
        return kShowing + ' ' + encodedPath(reply.file) + '\n';
    case HelpViewerReplyKind::Shown:
        return kShown + ' ' + encodedPath(reply.file) + '\n';
    }
    // Reached only for a value outside the enum: an empty line.
    return {};
}

std::optional<HelpViewerReply> parseHelpViewerReply(QByteArrayView line)
{
    if (line == kReady)
        return HelpViewerReply{HelpViewerReplyKind::Ready, {}};
    if (line == kOk)
        return HelpViewerReply{HelpViewerReplyKind::Ok, {}};
    for (const auto &[word, kind] : {std::pair{kShowing, HelpViewerReplyKind::Showing},
                                     std::pair{kShown, HelpViewerReplyKind::Shown}}) {
        // The trailing space is needed, so a bare "shown" without a path is no reply.
        if (!line.startsWith(word + ' '))
            continue;
        const std::optional<QString> file = decodedPath(line.sliced(word.size() + 1));
        if (!file)
            return std::nullopt;
        return HelpViewerReply{kind, *file};
    }
    return std::nullopt;
}

void HelpViewerLines::add(QByteArrayView bytes)
{
    pending_.append(bytes);
    // What cannot end within the limit is let go at once.
    if (!pending_.contains('\n') && pending_.size() > kMaxHelpViewerLine) {
        pending_.clear();
        dropping_ = true;
    }
}

std::optional<QByteArray> HelpViewerLines::next()
{
    for (;;) {
        const qsizetype end = pending_.indexOf('\n');
        if (end < 0) {
            // Checks the limit again on what is left once the complete lines are out. Example:
            // "ok\n" followed by 70000 bytes passed add() because it held a newline; after "ok" is
            // taken, those 70000 bytes are cleared here.
            add({});
            return std::nullopt;
        }
        QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        // A line ending while dropping_ is set is the tail of a dropped line. It is discarded and
        // the flag is reset, so the line after it is taken.
        const bool tooLong = dropping_ || line.size() > kMaxHelpViewerLine;
        dropping_ = false;
        if (!tooLong)
            return line;
    }
}

} // namespace platform
