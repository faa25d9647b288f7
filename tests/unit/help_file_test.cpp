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
    using Why = platform::HelpFileRefusal;
    struct Case {
        QString name;
        HelpFileStatus status;
        QString folder;  // where the file found, or what was refused, lies: "work" or "program"
        Why why = Why::None;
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
        {"help.pdf", HelpFileStatus::Refused, "", Why::BadName},
        {"help", HelpFileStatus::Refused, "", Why::BadName},
        {"help.html.sh", HelpFileStatus::Refused, "", Why::BadName},
        {"sub/inner.html", HelpFileStatus::Refused, "", Why::BadName},
        {"sub\\inner.html", HelpFileStatus::Refused, "", Why::BadName},
        {"../secret.html", HelpFileStatus::Refused, "", Why::BadName},
        {"..", HelpFileStatus::Refused, "", Why::BadName},
        {"a..html", HelpFileStatus::Refused, "", Why::BadName},
        {QString(), HelpFileStatus::NoName, ""},
        {"help.html\n", HelpFileStatus::Refused, "", Why::BadName},
        {"out.html", HelpFileStatus::Refused, "work", Why::LinkOut},         // a link out of the folder
        {"down.html", HelpFileStatus::Refused, "work", Why::LinkOut},        // a link into a subfolder
        {"dangling.html", HelpFileStatus::Refused, "work", Why::NotRegular}, // a link to nothing
        {"folder.html", HelpFileStatus::Refused, "work", Why::Folder},       // a folder
        {"up.html", HelpFileStatus::Refused, "work", Why::Folder},           // a link to a folder beside it
        {"pipe.html", HelpFileStatus::Refused, "work", Why::NotRegular},     // not a regular file
        {"pipe.htm", HelpFileStatus::Refused, "program", Why::NotRegular},   // the same in the program folder
    };
    QFile::link(work.path() + "/folder.html", work.path() + "/up.html");
    ::mkfifo(QFile::encodeName(program.path() + "/pipe.htm").constData(), 0600);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const platform::HelpFileLookup found = findHelpFile(c.name);
        EXPECT_EQ(int(found.status), int(c.status));
        EXPECT_EQ(int(found.refusal), int(c.why));
        const QString folder = c.folder == "work" ? work.path() : c.folder == "program" ? program.path() : QString();
        if (c.status == HelpFileStatus::Found) {
            EXPECT_EQ(QFileInfo(found.path).canonicalPath(), QFileInfo(folder).canonicalFilePath());
            EXPECT_TRUE(QFileInfo(found.path).isFile());
        } else {
            EXPECT_TRUE(found.path.isEmpty());
            EXPECT_EQ(QFileInfo(found.folder).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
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

// ---- reading a page for the help viewer ---------------------------------------------

// A help file is read only up to the size limit, and only when it is a regular file; a text
// file is shown as it is. The help commands refuse a file over the limit before the viewer
// is asked, without reading it.
TEST_F(HelpFile, ReadingAPageChecksItsSize)
{
    using platform::HelpPageStatus;
    struct Case {
        const char *name;
        QByteArray bytes;
        HelpPageStatus status;
    };
    const QByteArray atLimit = "<p>" + QByteArray(platform::kMaxHelpPageBytes - 7, 'x') + "</p>";
    const Case cases[] = {
        {"fits.html", "<html><title>t</title><body><p>Help</p></body></html>", HelpPageStatus::Read},
        {"tall.htm", "<img width=1 height=5000000><br><img width=1 height=5000000>", HelpPageStatus::Read},
        {"limit.html", atLimit, HelpPageStatus::Read},
        {"large.html", QByteArray(platform::kMaxHelpPageBytes + 1, ' '), HelpPageStatus::TooLarge},
        {"large.txt", QByteArray(platform::kMaxHelpPageBytes + 1, 'x'), HelpPageStatus::TooLarge},
        {"tall.txt", "<img width=1 height=5000000><br><img width=1 height=5000000>", HelpPageStatus::Read},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(test_support::writeFileBytes(work.filePath(c.name), c.bytes));
        const platform::HelpPage read = platform::readHelpPage(work.filePath(c.name));
        EXPECT_EQ(int(read.status), int(c.status)) << c.name;
        EXPECT_EQ(platform::helpPageTooLarge(work.filePath(c.name)), c.status == HelpPageStatus::TooLarge) << c.name;
        EXPECT_EQ(read.plainText, QByteArray(c.name).endsWith(".txt")) << c.name;
        EXPECT_EQ(read.text, c.status == HelpPageStatus::Read ? QString::fromLatin1(c.bytes) : QString()) << c.name;
    }
    for (const char *name : {"pipe.html", "absent.html"}) {
        EXPECT_EQ(int(platform::readHelpPage(work.filePath(name)).status), int(HelpPageStatus::Unreadable)) << name;
        EXPECT_FALSE(platform::helpPageTooLarge(work.filePath(name))) << name;
    }
}
