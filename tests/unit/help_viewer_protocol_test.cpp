// The lines the program and its help viewer exchange: any path goes through a command
// unchanged, anything else is no command, and a line cut into pieces or grown without end
// reads as the program meant it.
#include "platform/help_viewer_protocol.h"

#include <QList>

#include <gtest/gtest.h>

using platform::HelpView;
using platform::HelpViewerCommand;
using platform::HelpViewerLines;
using platform::HelpViewerReply;
using platform::HelpViewerReplyKind;

// Each command is turned into a line and parsed back; the path and text may hold blanks, newlines,
// quotes and a literal "%20", yet must come back equal.
TEST(HelpViewerProtocol, EveryPathGoesThroughACommandUnchanged)
{
    const HelpViewerCommand commands[] = {
        {HelpView::Contents, "C", "/work/run/quorvane_en.html", "cannot be read."},
        {HelpView::Search, "de_DE", "/home/ana/Hilfe für Logger/quorvane_de.html", "kann nicht gelesen werden."},
        {HelpView::Contents, "fr_FR", "/tmp/a b/two\nlines%20.htm", "a\nb %20 \"c\""},
        {HelpView::Search, "sr_RS@latin", "/tmp/contents C /x.txt", ""},
    };
    for (const HelpViewerCommand &c : commands) {
        // The checks below prove the line's shape: exactly one newline, at its end, and exactly
        // three blanks, so a blank, newline or per cent sign inside a path or text must be carried
        // in another form for the parse to match.
        const QByteArray line = platform::helpViewerCommandLine(c);
        ASSERT_TRUE(line.endsWith('\n')) << line.toStdString();
        EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
        EXPECT_EQ(line.count(' '), 3) << line.toStdString();
        // The parser is given the line without its trailing newline, as a line reader would hand
        // it over.
        EXPECT_EQ(platform::parseHelpViewerCommand(line.chopped(1)), c) << line.toStdString();
    }
    // A language no locale is named so is sent as none.
    EXPECT_EQ(platform::helpViewerCommandLine({HelpView::Contents, "de DE", "/a.html", {}}), "contents C /a.html \n");
    // A text longer than a command carries is cut, never a UTF-16 pair in two.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The second text is kMaxHelpViewerWords - 1 units plus a two-unit pair, kMaxHelpViewerWords +
    // 1 in all; a cut at the limit would split the pair, so the read text is a prefix of at least
    // kMaxHelpViewerWords - 1 units.
    for (const QString &text : {QString(platform::kMaxHelpViewerWords + 10, 'x'),
                                QString(platform::kMaxHelpViewerWords - 1, 'x') + pair}) {
        const QByteArray line = platform::helpViewerCommandLine({HelpView::Contents, "C", "/a.html", text});
        const std::optional<HelpViewerCommand> read = platform::parseHelpViewerCommand(line.chopped(1));
        ASSERT_TRUE(read);
        EXPECT_TRUE(text.startsWith(read->unreadable));
        EXPECT_GE(read->unreadable.size(), platform::kMaxHelpViewerWords - 1);
    }
}

TEST(HelpViewerProtocol, AnythingElseIsNoCommand)
{
    // Each line breaks one rule: too few or too many fields, an unknown or wrongly cased word, a
    // relative path, an empty field, an odd language, an encoded NUL or %FF, a trailing carriage
    // return, a slash in the text, or a reply instead of a command.
    for (const char *line : {"", "contents", "contents C", "contents C /a.html", "contents C /a.html x y",
                             "show C /a.html x", "Contents C /a.html x", "contents C a.html x", "contents C  x",
                             "contents  /a.html x", "contents de;rm /a.html x", "contents C /a%00b.html x",
                             "contents C /%FF.html x", "contents C /a.html x\r", "contents C /a.html %00",
                             "contents C /a.html %FF", "contents C /a.html a/b", "ok", "shown /a.html"})
        EXPECT_FALSE(platform::parseHelpViewerCommand(QByteArray(line))) << line;
    // An over-long path or text is refused by the parser, even though the writer cuts an over-long
    // text.
    EXPECT_FALSE(platform::parseHelpViewerCommand("contents C /" + QByteArray(platform::kMaxHelpViewerLine, 'a') + " x"));
    EXPECT_FALSE(platform::parseHelpViewerCommand("contents C /a.html " + QByteArray(platform::kMaxHelpViewerWords + 1, 'x')));
}

TEST(HelpViewerProtocol, RepliesReadBackAsWritten)
{
    // Ready and Ok carry no file; the two others carry absolute paths with a blank, a non-ASCII
    // letter or a newline.
    const HelpViewerReply replies[] = {{HelpViewerReplyKind::Ready, {}},
                                       {HelpViewerReplyKind::Ok, {}},
                                       {HelpViewerReplyKind::Showing, "/tmp/a b/ü.html"},
                                       {HelpViewerReplyKind::Shown, "/tmp/x\ny.htm"}};
    for (const HelpViewerReply &r : replies) {
        const QByteArray line = platform::helpViewerReplyLine(r);
        ASSERT_EQ(line.count('\n'), 1) << line.toStdString();
        const std::optional<HelpViewerReply> read = platform::parseHelpViewerReply(line.chopped(1));
        ASSERT_TRUE(read) << line.toStdString();
        EXPECT_EQ(int(read->kind), int(r.kind));
        EXPECT_EQ(read->file, r.file);
    }
    for (const char *line : {"", "okay", "ok ", "shown", "shown relative.html", "showing /a%00", "ready now"})
        EXPECT_FALSE(platform::parseHelpViewerReply(QByteArray(line))) << line;
}

TEST(HelpViewerProtocol, LinesAreReadWhateverPiecesTheyComeIn)
{
    // The stream is 28 bytes; "part" has no newline and is never handed out, while the empty line
    // between two newlines comes out as an empty line.
    const QByteArray stream = "ok\nshown /a.html\n\nready\npart";
    const QList<QByteArray> expected = {"ok", "shown /a.html", "", "ready"};
    // A piece of 100 delivers the whole stream in one add; pieces of 1, 2 and 5 split lines and
    // newlines apart.
    for (qsizetype piece : {1, 2, 5, 100}) {
        HelpViewerLines lines;
        QList<QByteArray> read;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            // std::min keeps the last slice inside the stream: with pieces of 5, the slice at 25
            // takes the final 3 bytes.
            lines.add(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
            // Every complete line is drained after each add, so the order read must match the
            // order sent.
            while (const std::optional<QByteArray> line = lines.next())
                read << *line;
        }
        EXPECT_EQ(read, expected) << "pieces of " << piece;
    }
}

// A line past the limit is dropped whole, whether it comes at once or in pieces, and the
// lines after it are read.
TEST(HelpViewerProtocol, ALineTooLongIsDroppedWhole)
{
    const QByteArray longLine(platform::kMaxHelpViewerLine + 1, 'x');
    // The second piece size is larger than the long line, so most of it arrives in a single add.
    for (qsizetype piece : {qsizetype(4096), longLine.size() + 1}) {
        HelpViewerLines lines;
        const QByteArray stream = "ok\n" + longLine + "\nready\n";
        QList<QByteArray> read;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            lines.add(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
            while (const std::optional<QByteArray> line = lines.next())
                read << *line;
        }
        // Only the long line is lost; "ready" after it proves reading picks up again at the next
        // newline.
        EXPECT_EQ(read, (QList<QByteArray>{"ok", "ready"})) << "pieces of " << piece;
    }
}
