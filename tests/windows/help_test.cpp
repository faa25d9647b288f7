// The help commands and the help viewer's window: the file of the current language from its
// top or with its find box ready, a clear message instead of a file that is not acceptable
// or a viewer that cannot be started, and links that stay inside the help window.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/langfrm/langfrm.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "platform/help_page.h"
#include "platform/help_viewer_client.h"
#include "platform/help_window.h"
#include "support/feeding_pipe.h"
#include "support/help_page_that_hangs.h"
#include "support/main_window_fixture.h"
#include "support/older_language_file.h"
#include "support/platform_test_helpers.h"
#include "support/started_main_window.h"
#include "support/watchdog.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace app;
using test_support::whenShownModally;

namespace {

// The <title> of a shipped help file, read from the file itself.
QString shippedTitle(const QString &name)
{
    const QString html = QString::fromUtf8(test_support::fileBytes(QStringLiteral(DATA_DIR "/") + name));
    const QRegularExpressionMatch title = QRegularExpression("<title>([^<]*)</title>").match(html);
    return title.hasMatch() ? title.captured(1).trimmed() : QString();
}

class HelpCommands : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::setProgramFolder(QStringLiteral(DATA_DIR));
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        MainWindowTest::TearDown();
    }
};

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::helpWindow().hide();
        // A window manager gives the focus to another window when the help window is closed;
        // the offscreen platform keeps it on the hidden window, so that showing it again would
        // not activate it. Another window takes the focus here instead.
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other, 20000));
    }
    platform::HelpWindow &window() { return platform::helpWindow(); }
};

} // namespace

TEST_F(HelpCommands, ContentsAndSearchShowTheFileOfTheCurrentLanguage)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    w.mnuHelpCont_Click();
    w.mnuHelpIndex_Click();
    ASSERT_EQ(ui.helpCalls.size(), 2);
    EXPECT_EQ(QFileInfo(ui.helpCalls[0].first).fileName(), "quorvane_en.html");
    EXPECT_EQ(ui.helpCalls[0].second, int(platform::HelpContents));
    EXPECT_EQ(ui.helpCalls[1].second, int(platform::HelpPartialKey));
    EXPECT_EQ(QFileInfo(ui.helpCalls[0].first).canonicalPath(), QFileInfo(DATA_DIR).canonicalFilePath());

    // After a switch to German the German file.
    whenShownModally<langfrm>(&w, [](langfrm &d) {
        d.option(2).setValue(true);
        d.Command1.click();
    });
    w.mnuLang_Click();
    w.mnuHelpCont_Click();
    ASSERT_EQ(ui.helpCalls.size(), 3);
    EXPECT_EQ(QFileInfo(ui.helpCalls[2].first).fileName(), "quorvane_de.html");
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A file that cannot be shown gives a message naming it and saying what is wrong with it, in
// the language chosen: a name that is not a bare help-file name, or what the name is in the
// folder named (a folder, a link out of it, something other than a regular file).
TEST_F(HelpCommands, AFileThatCannotBeShownGivesAMessageNamingIt)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    ASSERT_TRUE(QDir().mkdir("folder.html"));
    ASSERT_TRUE(QFile::link(QStringLiteral(DATA_DIR "/quorvane_en.html"), "out.html"));
    ASSERT_EQ(::mkfifo("pipe.html", 0600), 0);
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    struct Case {
        QString name;
        QString english;
        QString german;
    };
    // The beginning of the message, and that of the reason given in the folder it names.
    const auto notShown = [](const QString &name) {
        return "The help file \"" + name + "\" named in loglang.txt is not shown: ";
    };
    const auto nichtAngezeigt = [](const QString &name) {
        return "Die in loglang.txt genannte Hilfedatei \"" + name + "\" wird nicht angezeigt: ";
    };
    const auto inFolder = [&](const QString &name) { return notShown(name) + "in the folder " + folder + " it is "; };
    const auto imOrdner = [&](const QString &name) { return nichtAngezeigt(name) + "Im Ordner " + folder + " ist sie "; };
    const QString refused = "its name must be a plain file name ending in .htm, .html or .txt, without a folder.";
    const QString verweigert = "Ihr Name muss ein einfacher Dateiname ohne Ordner sein, der auf .htm, .html oder .txt "
                               "endet.";
    const Case cases[] = {
        {"", "No help file is named for the current language in the language file loglang.txt.",
         "In der Sprachdatei loglang.txt ist für die aktuelle Sprache keine Hilfedatei genannt."},
        {"absent.html", "The help file \"absent.html\" is neither in the working folder nor in the program's folder.",
         "Die Hilfedatei \"absent.html\" liegt weder im Arbeitsordner noch im Programmordner."},
        {"../quorvane_en.html", notShown("../quorvane_en.html") + refused, nichtAngezeigt("../quorvane_en.html") + verweigert},
        {"/etc/passwd", notShown("/etc/passwd") + refused, nichtAngezeigt("/etc/passwd") + verweigert},
        {"help.exe", notShown("help.exe") + refused, nichtAngezeigt("help.exe") + verweigert},
        {"folder.html", inFolder("folder.html") + "a folder, not a file.",
         imOrdner("folder.html") + "ein Ordner, keine Datei."},
        {"out.html", inFolder("out.html") + "a link that leads out of that folder, and a help file must lie in the folder itself.",
         imOrdner("out.html") + "eine Verknüpfung, die aus diesem Ordner hinausführt, doch eine Hilfedatei muss im "
                                "Ordner selbst liegen."},
        {"pipe.html", inFolder("pipe.html") + "not a regular file but a device, a pipe, a socket or a link to nothing.",
         imOrdner("pipe.html") + "keine reguläre Datei, sondern ein Gerät, eine Pipe, ein Socket oder eine "
                                 "Verknüpfung ins Leere."},
    };
    for (const auto &language : test_support::messageLanguages(170)) {
        test_support::chooseMessageLanguage(language);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(language.what) + ", " + c.name.toStdString());
            ui.messages.clear();
            module1().helpFile = c.name;
            w.mnuHelpCont_Click();
            w.mnuHelpIndex_Click();
            EXPECT_TRUE(ui.helpCalls.isEmpty());
            ASSERT_EQ(ui.messages.size(), 2);
            EXPECT_EQ(ui.messages[0].text, language.german ? c.german : c.english);
            EXPECT_EQ(ui.messages[0].title, language.language == 2 ? "Hinweis" : "Sorry");
            EXPECT_EQ(ui.messages[0].buttons, int(platform::vbOKOnly));
        }
    }
}

// The program decides only what a file is: one over the size limit is refused with a message
// naming it; one merely dear to lay out goes to the help viewer, whose concern it is.
TEST_F(HelpCommands, OnlyAFileOverTheSizeLimitIsRefused)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool refused;
    };
    const Case cases[] = {
        {"deep.html", QByteArray("<table><tr><td>").repeated(3000) + "x" + QByteArray("</td></tr></table>").repeated(3000), false},
        {"tall.html", test_support::kHelpPageThatHangs, false},
        {"lines.html", "<html><body><p style=\"line-height:5000000px\">A<br>B<br>C</p></body></html>", false},
        {"limit.html", "<p>" + QByteArray(int(platform::kMaxHelpPageBytes) - 7, 'x') + "</p>", false},
        {"large.html", "<p>" + QByteArray(int(platform::kMaxHelpPageBytes), 'x') + "</p>", true},
        {"large.txt", QByteArray(int(platform::kMaxHelpPageBytes) + 1, 'x'), true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(test_support::writeFileBytes(dir.filePath(c.name), c.bytes));
        ui.messages.clear();
        ui.helpCalls.clear();
        module1().helpFile = c.name;
        w.mnuHelpCont_Click();
        if (c.refused) {
            EXPECT_TRUE(ui.helpCalls.isEmpty()) << c.name;
            ASSERT_EQ(ui.messages.size(), 1) << c.name;
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("This help file is too large to be shown:\n\n") + c.name);
            EXPECT_EQ(ui.messages[0].title, "Sorry");
        } else {
            EXPECT_TRUE(ui.messages.isEmpty()) << c.name;
            ASSERT_EQ(ui.helpCalls.size(), 1) << c.name;
            EXPECT_EQ(QFileInfo(ui.helpCalls[0].first).fileName(), c.name);
        }
    }
}

// A help viewer that cannot be started, or ends before it can take the page, is named with
// the reason, in the language chosen.
TEST_F(HelpCommands, AViewerThatCannotBeStartedIsNamedWithTheReason)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    ui.helpViewer = true;
    const auto script = [&](const char *name, const QByteArray &text) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test_support::writeFileBytes(path, "#!/bin/sh\n" + text));
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        return path;
    };
    // A viewer that never says "ready" is given up after a second here.
    platform::helpViewer().setWaits({}, std::chrono::milliseconds(1000));
    struct Case {
        const char *what;
        QString program;
        QString reason;
        QString grund;  // in German
    };
    const Case cases[] = {
        {"missing", dir.filePath("no_such_viewer"), "No such file or directory", "No such file or directory"},
        {"a folder", dir.path(), "Permission denied", "Permission denied"},
        {"ends before it is ready", script("says_why", "echo 'cannot connect to the display' >&2\nexit 1\n"),
         "cannot connect to the display", "cannot connect to the display"},
        {"ends silently", script("exit_3", "exit 3\n"), "The help viewer ended with exit code 3 before it was ready.",
         "Die Hilfeanzeige endete mit dem Exit-Code 3, bevor sie bereit war."},
        {"ends on a signal", script("killed", "kill -KILL $$\n"), "The help viewer ended on a signal before it was ready.",
         "Die Hilfeanzeige wurde durch ein Signal beendet, bevor sie bereit war."},
        {"never ready", script("never_ready", "exec sleep 600\n"), "The help viewer did not start within 1 seconds.",
         "Die Hilfeanzeige ist nicht innerhalb von 1 Sekunden gestartet."},
    };
    for (const auto &language : test_support::messageLanguages(169)) {
        test_support::chooseMessageLanguage(language);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(language.what) + ", " + c.what);
            platform::helpViewer().setProgram(c.program);
            ui.messages.clear();
            w.mnuHelpCont_Click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.isEmpty(); }, 30000));
            ASSERT_EQ(ui.messages.size(), 1);
            const QString heading = language.german ? QStringLiteral("Die Hilfeanzeige konnte nicht gestartet werden:")
                                                    : QStringLiteral("The help viewer could not be started:");
            EXPECT_TRUE(ui.messages[0].text.startsWith(heading + "\n\n" + c.program + "\n")) << ui.messages[0].text.toStdString();
            EXPECT_TRUE(ui.messages[0].text.endsWith(language.german ? c.grund : c.reason)) << ui.messages[0].text.toStdString();
            EXPECT_EQ(ui.messages[0].title, language.language == 2 ? "Hinweis" : "Sorry");
            EXPECT_EQ(platform::helpViewer().processId(), 0);
        }
    }
}

TEST_F(HelpWindowTest, ShowsTheShippedFilesWithTheirTitles)
{
    for (const QString name : {"quorvane_en.html", "quorvane_de.html"}) {
        const QString title = shippedTitle(name);
        ASSERT_FALSE(title.isEmpty()) << name.toStdString();
        window().showFile(QStringLiteral(DATA_DIR "/") + name, platform::HelpWindow::Open::Contents);
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(window().windowTitle(), title);
        EXPECT_EQ(window().browser().documentTitle(), title);
        EXPECT_EQ(window().browser().verticalScrollBar()->value(), 0);
    }
}

TEST_F(HelpWindowTest, APipeOrADeviceIsNotReadButSaidUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test_support::FeedingPipe pipe(dir.filePath("pipe.html"), "<html><head><title>Piped</title></head></html>");
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.html")));
    for (const QString name : {"pipe.html", "zero.html"}) {
        window().showFile(dir.filePath(name), platform::HelpWindow::Open::Contents);
        EXPECT_EQ(window().browser().toPlainText(), name + ": cannot be read.");
        EXPECT_EQ(window().windowTitle(), name);
    }
}

namespace {

// A small PNG image: 7 x 5 pixels, with `padding` bytes after its end (which readers skip).
QByteArray pngBytes(qsizetype padding = 0)
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data() + QByteArray(padding, '\0');
}

// The foreground colour of the page's text "Page text".
QColor pageTextColour(QTextDocument &document)
{
    const QTextCursor found = document.find(QStringLiteral("Page text"));
    return found.isNull() ? QColor() : found.charFormat().foreground().color();
}

} // namespace

// What a page names besides its text is read only when it is a regular file of the page's own
// folder or a folder below it, within the size limit; anything else is left out at once and the page shows without
// it. Nothing the page names can hold the window up: a pipe no one writes to would keep an
// open waiting for good (the watchdog then opens the pipe's other end, and the test fails).
TEST_F(HelpWindowTest, APageReadsOnlyFilesOfItsOwnFolderAndBelow)
{
    QTemporaryDir dir, other;
    ASSERT_TRUE(dir.isValid() && other.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString elsewhere = QFileInfo(other.path()).canonicalFilePath();
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/dot.png", pngBytes()));
    ASSERT_TRUE(test_support::writeFileBytes(elsewhere + "/dot.png", pngBytes()));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/red.css", "p { color: #ff0000; }"));
    ASSERT_TRUE(test_support::writeFileBytes(elsewhere + "/red.css", "p { color: #ff0000; }"));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/large.png", pngBytes(platform::kMaxHelpResourceBytes)));
    ASSERT_TRUE(QFile::link(elsewhere + "/dot.png", folder + "/out.png"));
    ASSERT_TRUE(QFile::link(folder + "/dot.png", folder + "/in.png"));
    ASSERT_TRUE(QDir(folder).mkdir("folder.png"));
    // Folders below the page's: pictures of their own, a saved page's folder two deep, a
    // link in one that leads out, and links to folders inside the tree and out of it.
    ASSERT_TRUE(QDir(folder).mkpath("images") && QDir(folder).mkpath("page_files/deep"));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/images/dot.png", pngBytes()));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/page_files/deep/dot.png", pngBytes()));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/images/red.css", "p { color: #ff0000; }"));
    ASSERT_TRUE(QFile::link(elsewhere + "/dot.png", folder + "/images/out.png"));
    ASSERT_TRUE(QFile::link(folder + "/images", folder + "/pictures"));
    ASSERT_TRUE(QFile::link(elsewhere, folder + "/away"));
    const QByteArray fifo = QFile::encodeName(folder + "/fifo.png");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/fifo.css").constData(), 0600), 0);

    test_support::Watchdog watchdog(std::chrono::seconds(5), [&] {
        for (const QString name : {"/fifo.png", "/fifo.css"}) {
            const int fd = ::open(QFile::encodeName(folder + name).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    });

    enum Kind { Image, Background, StyleSheet };
    struct Case {
        Kind kind;
        QString name;
        bool loaded;
    };
    const Case cases[] = {
        {Image, "dot.png", true},
        {Image, "./dot.png", true},
        {Image, folder + "/dot.png", true},
        {Image, QUrl::fromLocalFile(folder + "/dot.png").toString(), true},
        {Image, "in.png", true},
        {Image, elsewhere + "/dot.png", false},
        {Image, QUrl::fromLocalFile(elsewhere + "/dot.png").toString(), false},
        {Image, "../" + QFileInfo(elsewhere).fileName() + "/dot.png", false},
        {Image, "out.png", false},
        {Image, "images/dot.png", true},
        {Image, "page_files/deep/dot.png", true},
        {Image, folder + "/images/dot.png", true},
        {Image, "pictures/dot.png", true},         // a link to a folder of the tree
        {Image, "images/../dot.png", true},        // up, but not out of the tree
        {Image, "images/../../" + QFileInfo(elsewhere).fileName() + "/dot.png", false},
        {Image, "images/out.png", false},          // a link out of the tree
        {Image, "away/dot.png", false},            // a folder link out of the tree
        {Image, "../" + QFileInfo(folder).fileName() + "/images/dot.png", true},
        {Image, "fifo.png", false},
        {Image, "folder.png", false},
        {Image, "large.png", false},
        {Image, "missing.png", false},
        {Image, "qrc:/qt-project.org/styles/commonstyle/images/file-16.png", false},
        {Background, "dot.png", true},
        {Background, "fifo.png", false},
        {StyleSheet, "red.css", true},
        {StyleSheet, "images/red.css", true},
        {StyleSheet, QUrl::fromLocalFile(elsewhere + "/red.css").toString(), false},
        {StyleSheet, "fifo.css", false},
        // Last: a device that never ends is past rescue, and the watchdog soon ends the test.
        {Image, "/dev/zero", false},
        {Background, "/dev/zero", false},
        {StyleSheet, "/dev/zero", false},
    };
    for (const Case &c : cases) {
        const char *kinds[] = {"image", "background", "style sheet"};
        SCOPED_TRACE(std::string(kinds[c.kind]) + " " + c.name.toStdString());
        const QString name = c.name.toHtmlEscaped();
        QString page = "<html><head><title>Resources</title>";
        if (c.kind == StyleSheet)
            page += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + name + "\">";
        page += "</head><body>";
        if (c.kind == Image)
            page += "<p><img src=\"" + name + "\"></p>";
        if (c.kind == Background)
            page += "<table background=\"" + name + "\"><tr><td>cell</td></tr></table>";
        page += "<p>Page text</p></body></html>";
        ASSERT_TRUE(test_support::writeFileBytes(folder + "/page.html", page.toUtf8()));

        window().showFile(folder + "/page.html", platform::HelpWindow::Open::Contents);
        QTextDocument &document = *window().browser().document();
        document.documentLayout()->documentSize();  // lays it all out, images included
        window().browser().viewport()->grab();      // and draws it
        EXPECT_EQ(window().windowTitle(), "Resources");
        EXPECT_TRUE(document.toPlainText().contains("Page text"));
        if (c.kind == StyleSheet) {
            EXPECT_EQ(pageTextColour(document) == QColor(Qt::red), c.loaded);
        } else {
            const QVariant image = document.resource(QTextDocument::ImageResource, QUrl(c.name));
            const QSize size = image.userType() == QMetaType::QImage ? image.value<QImage>().size()
                                                                     : image.value<QPixmap>().size();
            EXPECT_EQ(size == QSize(7, 5), c.loaded) << size.width() << "x" << size.height();
        }
    }
    EXPECT_FALSE(watchdog.fired());
}

namespace {

// A PNG of one colour: small as a file, however many pixels it declares. `format` gives its
// depth (QImage::Format_RGBA64: 16 bits a channel, decoded as 8 bytes a pixel).
QByteArray plainPng(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(Qt::darkBlue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

// A page's images cost bounded time: a file is decoded once a page however many names it has,
// an image of the full pixel cap fits a page on its own, an image that fits what a style sheet
// left of the budget (to within a megabyte) is shown, and what would pass the cap or what is
// left of the page's budget, in the depth it declares, is never decoded (decodes are counted,
// not timed).
TEST_F(HelpWindowTest, APageDecodesEachImageOnceAndWithinItsBudget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QByteArray full = plainPng(4096, 4096);  // exactly kMaxHelpImagePixels
    ASSERT_EQ(4096 * 4096, platform::kMaxHelpImagePixels);
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/big.png", full));
    ASSERT_TRUE(QDir(folder).mkdir("images"));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/images/copy.png", full));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/over.png", plainPng(4097, 4096)));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/dot.png", pngBytes()));
    // 63.5 MB decoded: after a style sheet of 10 KB it fits what is left of the 64 MB only to
    // within a megabyte.
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/nearly.png", plainPng(4080, 4080)));
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/style.css", "/*" + QByteArray(10 * 1024, ' ') + "*/"));
    // 34 MB as shown, 67 MB as decoded at 16 bits a channel.
    ASSERT_TRUE(test_support::writeFileBytes(folder + "/deep.png", plainPng(2900, 2900, QImage::Format_RGBA64)));

    const auto named = [](const QString &file, int times) {
        QStringList names;
        for (int i = 1; i <= times; ++i)
            names << file + "?" + QString::number(i);
        return names;
    };
    const QSize cap(4096, 4096), none(1, 1);
    struct Case {
        const char *what;
        QStringList names;
        QHash<QString, QSize> shown;  // by file, whatever name it has on the page
        int decodes;
        QString head = {};            // what the page's head holds beside its title
        QString size = {};            // the size each image is shown at
    };
    const Case cases[] = {
        {"one image of the full cap, named 200 times", named("big.png", 200), {{"big.png", cap}}, 1},
        {"the same file by other names", {"big.png", "./big.png", "images/../big.png"}, {{"big.png", cap}}, 1},
        {"a second one once the budget is spent", named("big.png", 3) + named("images/copy.png", 200),
         {{"big.png", cap}, {"images/copy.png", none}}, 1},
        {"over the pixel cap", named("over.png", 200), {{"over.png", none}}, 0},
        {"a small one, then the full cap past what is left", {"dot.png", "big.png"},
         {{"dot.png", QSize(7, 5)}, {"big.png", none}}, 1},
        {"a style sheet, then one that fits what is left to within a megabyte", {"nearly.png"},
         {{"nearly.png", QSize(4080, 4080)}}, 1, "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">",
         " width=\"50\" height=\"50\""},
        {"one that fits as shown but not in the depth it declares", {"deep.png"}, {{"deep.png", none}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString page = "<html><head><title>Images</title>" + c.head + "</head><body>";
        for (const QString &name : c.names)
            page += "<img src=\"" + name.toHtmlEscaped() + "\"" + c.size + ">";
        page += "<p>Page text</p></body></html>";
        ASSERT_TRUE(test_support::writeFileBytes(folder + "/page.html", page.toUtf8()));

        window().showFile(folder + "/page.html", platform::HelpWindow::Open::Contents);
        QTextDocument &document = *window().browser().document();
        document.documentLayout()->documentSize();
        window().browser().viewport()->grab();
        EXPECT_EQ(window().browser().imagesDecoded(), c.decodes);
        for (const QString &name : c.names) {
            const QString file = QDir(folder).relativeFilePath(
                QFileInfo(folder + "/" + QUrl(name).path()).canonicalFilePath());
            const QVariant image = document.resource(QTextDocument::ImageResource, QUrl(name));
            EXPECT_EQ(image.value<QPixmap>().size(), c.shown.value(file)) << name.toStdString();
        }
    }
}

TEST_F(HelpWindowTest, SearchOpensWithAnEmptyFindBoxThatFinds)
{
    window().findBox().setText("old key");
    window().showFile(QStringLiteral(DATA_DIR "/quorvane_en.html"), platform::HelpWindow::Open::Search);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), 20000));
    EXPECT_TRUE(window().findBox().text().isEmpty());
    EXPECT_TRUE(window().findBox().hasFocus());

    QTest::keyClicks(&window().findBox(), "dialout");
    QTest::keyClick(&window().findBox(), Qt::Key_Return);
    EXPECT_EQ(window().browser().textCursor().selectedText(), "dialout");
    window().findBox().setText("no such words here");
    EXPECT_FALSE(window().findNext());
}

TEST_F(HelpWindowTest, LinksStayInsideTheHelpWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray page = "<html><head><title>One</title></head><body>"
                            "<p><a href=\"#end\">to the end</a></p>" +
                            QByteArray("<p>filler</p>").repeated(400) +
                            "<h2 id=\"end\">End</h2></body></html>";
    ASSERT_TRUE(test_support::writeFileBytes(dir.path() + "/one.html", page));
    ASSERT_TRUE(test_support::writeFileBytes(dir.path() + "/two.txt", "Second help file"));
    // A pipe no one writes to: opening it would wait for good (the watchdog then lets it go).
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe.html"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    test_support::Watchdog watchdog(std::chrono::seconds(20), [&] {
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    });
    window().resize(500, 400);
    window().showFile(dir.path() + "/one.html", platform::HelpWindow::Open::Contents);
    QCoreApplication::processEvents();

    window().followLink(QUrl("#end"));
    EXPECT_GT(window().browser().verticalScrollBar()->value(), 0);

    // Other schemes, folders and files that are not help files are not followed.
    for (const char *link : {"https://example.com/", "mailto:a@b.c", "file:///etc/passwd",
                             "../one.html", "/etc/passwd", "missing.html", "script.sh", "pipe.html"}) {
        window().followLink(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(window().windowTitle(), "One") << link;
    }
    EXPECT_FALSE(watchdog.fired());

    // Another help file beside it opens in the window itself.
    window().followLink(QUrl("two.txt"));
    EXPECT_EQ(window().windowTitle(), "two.txt");
    EXPECT_EQ(window().browser().toPlainText(), "Second help file");
}

// The help window reads no page over the size limit: a link to one is not followed, and
// shown directly it is said unreadable.
TEST_F(HelpWindowTest, APageOverTheLimitIsNeitherReadNorFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(test_support::writeFileBytes(dir.filePath("large.html"), QByteArray(int(platform::kMaxHelpPageBytes) + 1, 'x')));
    ASSERT_TRUE(test_support::writeFileBytes(dir.filePath("one.html"), "<html><head><title>One</title></head>"
                                                                       "<body><a href=\"large.html\">large</a></body></html>"));
    window().showFile(dir.filePath("one.html"), platform::HelpWindow::Open::Contents);
    window().followLink(QUrl("large.html"));
    EXPECT_EQ(window().windowTitle(), "One");
    EXPECT_EQ(window().currentFile(), dir.filePath("one.html"));

    window().showFile(dir.filePath("large.html"), platform::HelpWindow::Open::Contents);
    EXPECT_EQ(window().browser().toPlainText(), "large.html: cannot be read.");
}
