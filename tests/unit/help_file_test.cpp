// Which help file names the help commands accept: a bare .htm/.html/.txt name of a regular
// file inside the working folder or the program folder, nothing else.
#include "platform/data_folders.h"
#include "platform/help_file.h"
#include "platform/help_page.h"
#include "support/platform_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::findHelpFile;
using platform::HelpFileStatus;

namespace {

class HelpFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid() && program.isValid() && outside.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(work.path());
        platform::setProgramFolder(program.path());
        put(work.path(), "help.html");
        put(work.path(), "HELP2.HTM");
        put(work.path(), "notes.txt");
        put(program.path(), "program.htm");
        put(program.path(), "both.html");
        put(work.path(), "both.html");
        put(work.path(), "help.pdf");
        put(outside.path(), "secret.html");
        QDir(work.path()).mkdir("sub");
        QDir(work.path()).mkdir("folder.html");
        put(work.path() + "/sub", "inner.html");
        QFile::link(outside.path() + "/secret.html", work.path() + "/out.html");
        QFile::link(work.path() + "/sub/inner.html", work.path() + "/down.html");
        QFile::link(work.path() + "/help.html", work.path() + "/alias.html");
        QFile::link(work.path() + "/gone.html", work.path() + "/dangling.html");
        ::mkfifo(QFile::encodeName(work.path() + "/pipe.html").constData(), 0600);
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        QDir::setCurrent(previousDir);
    }
    static void put(const QString &folder, const QString &name)
    {
        ASSERT_TRUE(test_support::writeFileBytes(folder + "/" + name, "<title>t</title>"));
    }

    QTemporaryDir work, program, outside;
    QString previousDir;
};

} // namespace

TEST_F(HelpFile, AcceptsOnlyBareHelpFileNamesOfFilesInTheFolders)
{
    struct Case {
        QString name;
        HelpFileStatus status;
        QString folder;  // where the file found lies: "work" or "program"
    };
    const Case cases[] = {
        {"help.html", HelpFileStatus::Found, "work"},
        {"HELP2.HTM", HelpFileStatus::Found, "work"},
        {"notes.txt", HelpFileStatus::Found, "work"},
        {"program.htm", HelpFileStatus::Found, "program"},
        {"both.html", HelpFileStatus::Found, "work"},  // the working folder first
        {"alias.html", HelpFileStatus::Found, "work"},  // a link to a file beside it
        {"", HelpFileStatus::NoName, ""},
        {"missing.html", HelpFileStatus::Missing, ""},
        {"help.pdf", HelpFileStatus::Refused, ""},
        {"help", HelpFileStatus::Refused, ""},
        {"help.html.sh", HelpFileStatus::Refused, ""},
        {"sub/inner.html", HelpFileStatus::Refused, ""},
        {"sub\\inner.html", HelpFileStatus::Refused, ""},
        {"../secret.html", HelpFileStatus::Refused, ""},
        {"..", HelpFileStatus::Refused, ""},
        {"a..html", HelpFileStatus::Refused, ""},
        {QString(), HelpFileStatus::NoName, ""},
        {"help.html\n", HelpFileStatus::Refused, ""},
        {"out.html", HelpFileStatus::Refused, ""},       // a link out of the folder
        {"down.html", HelpFileStatus::Refused, ""},      // a link into a subfolder
        {"dangling.html", HelpFileStatus::Refused, ""},  // a link to nothing
        {"folder.html", HelpFileStatus::Refused, ""},    // a folder
        {"pipe.html", HelpFileStatus::Refused, ""},      // not a regular file
    };
    for (const Case &c : cases) {
        const platform::HelpFileLookup found = findHelpFile(c.name);
        EXPECT_EQ(int(found.status), int(c.status)) << c.name.toStdString();
        if (c.status == HelpFileStatus::Found) {
            const QString folder = c.folder == "work" ? work.path() : program.path();
            EXPECT_EQ(QFileInfo(found.path).canonicalPath(), QFileInfo(folder).canonicalFilePath())
                << c.name.toStdString();
            EXPECT_TRUE(QFileInfo(found.path).isFile()) << c.name.toStdString();
        } else {
            EXPECT_TRUE(found.path.isEmpty()) << c.name.toStdString();
        }
    }

    // An absolute path is not a bare name, even to a file that exists.
    EXPECT_EQ(int(findHelpFile(work.path() + "/help.html").status), int(HelpFileStatus::Refused));
    EXPECT_EQ(int(findHelpFile(outside.path() + "/secret.html").status), int(HelpFileStatus::Refused));
}

TEST_F(HelpFile, ARefusedEntryInTheWorkingFolderLeavesTheProgramFolderCopy)
{
    QFile::link(outside.path() + "/secret.html", work.path() + "/program.htm");
    const platform::HelpFileLookup found = findHelpFile("program.htm");
    EXPECT_EQ(int(found.status), int(HelpFileStatus::Found));
    EXPECT_EQ(QFileInfo(found.path).canonicalPath(), QFileInfo(program.path()).canonicalFilePath());
}

// ---- what the help window can show ----------------------------------------------------

namespace {

QString repeated(const char *part, int times) { return QString::fromLatin1(part).repeated(times); }

// `depth` tables, each in a cell of the one around it.
QString nestedTables(int depth)
{
    return repeated("<table><tr><td>", depth) + "x" + repeated("</td></tr></table>", depth);
}

// One table of `rows` rows of `columns` cells.
QString table(int rows, int columns)
{
    const QString row = "<tr>" + repeated("<td>x</td>", columns) + "</tr>";
    return "<table>" + row.repeated(rows) + "</table>";
}

QString page(const QString &body) { return "<html><body>" + body + "</body></html>"; }

} // namespace

// Pages are nested as Qt's HTML reader nests them: an element stays open until its end tag or
// the end tag of one around it; a cell, a row, a paragraph or a list item closes the one
// before where the reader does. Beyond the limits a page would freeze the help window.
TEST(HelpPage, PagesBeyondTheLimitsOfNestingTablesAndElementsAreRefused)
{
    using platform::HelpPageStatus;
    const int deepest = platform::kMaxHelpNesting - 2;  // inside <html> and <body>
    struct Case {
        const char *what;
        QString html;
        HelpPageStatus status;
    };
    const Case cases[] = {
        {"the shipped English page", QString::fromUtf8(test_support::fileBytes(DATA_DIR "/quorvane_en.html")), HelpPageStatus::Fits},
        {"the shipped German page", QString::fromUtf8(test_support::fileBytes(DATA_DIR "/quorvane_de.html")), HelpPageStatus::Fits},
        {"tables 8 deep", page(nestedTables(8)), HelpPageStatus::Fits},
        {"tables 9 deep", page(nestedTables(9)), HelpPageStatus::TooDeep},
        {"tables 3000 deep", page(nestedTables(3000)), HelpPageStatus::TooDeep},
        {"tables never closed, 20 deep", page(repeated("<table><tr><td>", 20)), HelpPageStatus::TooDeep},
        {"tables closed by cells and rows only", page(repeated("<table><tr><td>", 20) + repeated("</td></tr>", 20)), HelpPageStatus::TooDeep},
        {"tables one after the other", page(repeated("<table><tr><td>x</td></tr></table>", 1000)), HelpPageStatus::Fits},
        {"a table of 2000 cells", page(table(400, 5)), HelpPageStatus::Fits},
        {"a grid of 10000 cells", page("<table><tr><td colspan=5000>x<tr><td>y</table>"), HelpPageStatus::Fits},
        {"a grid of 10002 cells", page("<table><tr><td colspan=5001>x<tr><td>y</table>"), HelpPageStatus::TooDeep},
        {"a cell spanning 100000 columns", page("<table><tr><td colspan=100000>x</td></tr><tr><td>y</td></tr></table>"), HelpPageStatus::TooDeep},
        {"a span that is not a number", page("<table><tr><td colspan=\"wide\">x</td></tr><tr><td>y</td></tr></table>"), HelpPageStatus::Fits},
        {"elements as deep as allowed", page(repeated("<div>", deepest) + repeated("</div>", deepest)), HelpPageStatus::Fits},
        {"one element deeper", page(repeated("<div>", deepest + 1) + repeated("</div>", deepest + 1)), HelpPageStatus::TooDeep},
        {"unknown elements never closed", page(repeated("<foo>", deepest + 1)), HelpPageStatus::TooDeep},
        {"names in capitals, a blank after <", page(repeated("< DIV>", deepest + 1)), HelpPageStatus::TooDeep},
        {"a quoted > in an attribute", page(repeated("<div title=\"a>b\">", deepest + 1)), HelpPageStatus::TooDeep},
        {"paragraphs, items and cells without end tags",
         page(repeated("<p>x", 1000) + "<ul>" + repeated("<li>x", 1000) + "</ul><table>" + repeated("<tr><td>x<td>y", 500) + "</table>"),
         HelpPageStatus::Fits},
        {"inline elements left open in paragraphs", page(repeated("<p><b>x", 1000)), HelpPageStatus::Fits},
        {"paragraphs in open blocks", page(repeated("<p><center>x", deepest + 1)), HelpPageStatus::TooDeep},
        {"an end tag closes what was opened inside", page(repeated("<div><b><i>x</div>", 1000)), HelpPageStatus::Fits},
        {"stray end tags", page(repeated("</div></table>", 1000)), HelpPageStatus::Fits},
        {"closed and empty elements", page(repeated("<div/><table/><br><img src=a><hr><meta><>", 500)), HelpPageStatus::Fits},
        {"as many elements as allowed", page(repeated("<p>x</p>", platform::kMaxHelpElements - 2)), HelpPageStatus::Fits},
        {"one element more", page(repeated("<p>x</p>", platform::kMaxHelpElements - 1)), HelpPageStatus::TooLarge},
        {"one image more than allowed", repeated("<img src=a>", platform::kMaxHelpImages + 1), HelpPageStatus::TooLarge},
        {"one style sheet more than allowed", repeated("<style></style>", platform::kMaxHelpStyleSheets + 1), HelpPageStatus::TooLarge},

        {"tags in a comment", page("<!--" + repeated("<div>", 1000) + "-->"), HelpPageStatus::Fits},
        {"an unclosed comment", page("<!--" + repeated("<div>", 1000)), HelpPageStatus::Fits},
        {"a style sheet's text is read as markup", "<style>" + repeated("<div>", deepest + 2) + "</style>", HelpPageStatus::TooDeep},
        {"text with < and no tag", page(repeated("1 < 2 ", 1000)), HelpPageStatus::Fits},
    };
    for (const Case &c : cases)
        EXPECT_EQ(int(platform::htmlPageStatus(c.html)), int(c.status)) << c.what;
}

// A help file is read only up to the size limit; a text file is shown as it is.
TEST_F(HelpFile, ReadingAPageChecksItsSizeAndNesting)
{
    using platform::HelpPageStatus;
    struct Case {
        const char *name;
        QByteArray bytes;
        HelpPageStatus status;
    };
    const Case cases[] = {
        {"fits.html", "<html><title>t</title><body><p>Help</p></body></html>", HelpPageStatus::Fits},
        {"deep.htm", nestedTables(30).toLatin1(), HelpPageStatus::TooDeep},
        {"large.html", QByteArray(platform::kMaxHelpPageBytes + 1, ' '), HelpPageStatus::TooLarge},
        {"large.txt", QByteArray(platform::kMaxHelpPageBytes + 1, 'x'), HelpPageStatus::TooLarge},
        {"tables.txt", nestedTables(30).toLatin1(), HelpPageStatus::Fits},  // shown as text
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(test_support::writeFileBytes(work.filePath(c.name), c.bytes));
        const platform::HelpPage read = platform::readHelpPage(work.filePath(c.name));
        EXPECT_EQ(int(read.status), int(c.status)) << c.name;
        EXPECT_EQ(read.plainText, QByteArray(c.name).endsWith(".txt")) << c.name;
        EXPECT_EQ(read.text, c.status == HelpPageStatus::Fits ? QString::fromLatin1(c.bytes) : QString()) << c.name;
    }
    EXPECT_EQ(int(platform::readHelpPage(work.filePath("pipe.html")).status), int(HelpPageStatus::Unreadable));
    EXPECT_EQ(int(platform::readHelpPage(work.filePath("absent.html")).status), int(HelpPageStatus::Unreadable));
}
