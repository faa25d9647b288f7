// Print Data, Print Graph and Graph to Clipboard through the main window: the refusals, the
// question and the print-option window, the print dialog (scripted to write a PDF, read back
// with pdftotext), a failing printer, a file that cannot be written (the size limit, a folder
// where no new file can be created), the printer that stays chosen, the window restored
// after every print, and the graph image on the clipboard.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "files/language_file.h"
#include "main_window/log1.h"
#include "platform/form_registry.h"
#include "platform/format.h"
#include "platform/scripted_interaction.h"
#include "support/full_file_system.h"
#include "support/graph_window.h"
#include "support/locked_folder.h"
#include "support/main_window_fixture.h"
#include "support/older_language_file.h"
#include "support/pdf_text.h"
#include "support/platform_test_helpers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace app;
using platform::Dynamic;

namespace {

using test_support::pdfText;
int pageCount(const QString &text) { return test_support::pdfPageCount(text); }

class Log1Print : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetModule1();
        ASSERT_TRUE(dir.isValid());
        platform::setInteraction(&ui);
        w = std::make_unique<Log1>();
        setGraphStartUpFormats(*w);
        setPrintStartUpFormats(*w);
        Module1 &m = module1();
        for (int row : {54, 58, 79, 82, 83, 84, 145, 146, 147, 148, 149, 150})
            m.languageText[row][1] = QStringLiteral("row%1 ").arg(row);
        m.languageIndex = 1;
    }
    void TearDown() override
    {
        w.reset();
        platform::destroyAllForms();
        platform::setInteraction(nullptr);
        resetModule1();
    }

    // A complete recording of `n` readings one minute apart, shown whole and drawn.
    void download(int n)
    {
        Module1 &m = module1();
        m.readingCount = n;
        m.shownCount = n;
        m.displayUnits = "degC";
        m.displayUnitCode = 17;
        m.inputType = 17;
        m.loggerNumber = 4321;
        m.graphTitle = "Cold store";
        m.graphIdent = "Ident-7";
        m.graphLocation = "Hall 3";
        m.graphDescription = "Door opened twice during the night shift";
        m.downloadProgress = 100;
        for (int i = 1; i <= n; ++i) {
            w->values[i] = std::round((20 + 10 * std::sin(i / 10.0)) * 100) / 100;
            w->times[i] = 45000.25 + i / 1440.0;
            w->shownValues[i] = w->values[i];
            w->shownTimes[i] = w->times[i];
        }
        w->redrawGraph();
    }

    QString pdf(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The window is as before the print: label hidden, menus enabled, pointer normal.
    void expectWindowRestored(const char *what)
    {
        EXPECT_FALSE(w->Label15.visible()) << what;
        for (platform::MenuItem *menu : {&w->mnuFile, &w->mnuSetTime, &w->mnuDownload, &w->mnuDate,
                                         &w->mnuHelp, &w->mnuPort})
            EXPECT_TRUE(menu->enabled()) << what;
        EXPECT_FALSE(ui.busyPointer) << what;
    }

    QTemporaryDir dir;
    platform::ScriptedInteraction ui;
    std::unique_ptr<Log1> w;
};

TEST_F(Log1Print, NothingToPrintOrCopyWithoutADrawnRecording)
{
    struct Case {
        const char *name;
        int readings;          // 0: no recording
        double progress;
        void (Log1::*command)();
        const char *message;
    } cases[] = {
        {"Print Data, nothing on screen", 0, 0, &Log1::mnuPData_Click, "No Data to Print.  Open or Download First"},
        {"Print Data, transfer running", 300, 40, &Log1::mnuPData_Click, "No Data to Print.  Open or Download First"},
        {"Print Graph, nothing on screen", 0, 0, &Log1::mnuPGraph_Click, "No Graph to Print.  Download First"},
        {"Print Graph, two readings never drawn", 2, 100, &Log1::mnuPGraph_Click, "No Graph to Print.  Download First"},
        {"Clipboard, nothing on screen", 0, 0, &Log1::mnuGClip_Click, "No Graph to Copy.  Download First"},
        {"Clipboard, two readings never drawn", 2, 100, &Log1::mnuGClip_Click, "No Graph to Copy.  Download First"},
    };
    for (const Case &c : cases) {
        resetModule1();
        module1().languageText[54][1] = "row54 ";
        module1().languageIndex = 1;
        w->graphDrawn = 0;
        if (c.readings == 2)
            download(300);  // an earlier recording's graph stays on screen...
        if (c.readings > 0)
            download(c.readings);  // ...when the new one is too short to draw
        module1().downloadProgress = c.progress;
        ui.messages.clear();
        ui.printDialogs = 0;
        (w.get()->*c.command)();
        ASSERT_EQ(ui.messages.size(), 1) << c.name;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
        EXPECT_EQ(ui.messages[0].style, platform::vbOKOnly | platform::vbInformation) << c.name;
        EXPECT_EQ(ui.messages[0].title, "row54 ") << c.name;
        EXPECT_EQ(ui.printDialogs, 0) << c.name;
    }
}

TEST_F(Log1Print, PrintDataWritesTheTableAsPages)
{
    download(501);
    ui.queuePrintAccept(pdf("data.pdf"));
    w->mnuPData_Click();
    EXPECT_EQ(ui.printDialogTitles, QStringList{"row79 "});
    EXPECT_TRUE(ui.messages.isEmpty());
    expectWindowRestored("Print Data");

    const QString text = pdfText(pdf("data.pdf"));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) reads the PDF";
    EXPECT_EQ(pageCount(text), 2);
    const QStringList pages = text.split(QLatin1Char('\f'));
    EXPECT_TRUE(pages[0].contains("Cold store"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("page\\s+1")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("page\\s+2")));
    // Reading 1 and 401 share the first row; reading 501 is alone on page 2.
    const QString first = platform::formatDate(w->times[1], w->fullDateTimeFormat);
    const QString last = platform::formatDate(w->times[501], w->fullDateTimeFormat);
    EXPECT_TRUE(pages[0].contains(first));
    EXPECT_FALSE(pages[0].contains(last));
    const QString value = platform::formatValue(w->values[501], "");
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QRegularExpression::escape(last) + "\\s+" +
                                                     QRegularExpression::escape(value) + "\\s+degC")))
        << pages[1].toStdString();
}

TEST_F(Log1Print, PrintDataOfAZoomedGraphAsksWhatToPrint)
{
    download(600);
    module1().shownCount = 50;  // the displayed part: readings 1 to 50
    w->zoomed = 1;
    struct Case {
        const char *name;
        int button;  // 1 entire, 2 displayed, 3 cancel
        int pages;   // -1: nothing printed
    } cases[] = {{"entire record", 1, 2}, {"displayed part", 2, 1}, {"cancel", 3, -1}};
    for (const Case &c : cases) {
        const QString path = pdf(c.name);
        QFile::remove(path);
        ui.printDialogs = 0;
        if (c.pages > 0)
            ui.queuePrintAccept(path);
        test_support::whenShownModally<PrintOpt>(w.get(), [&c](PrintOpt &f) {
            (c.button == 1 ? f.Command1 : c.button == 2 ? f.Command2 : f.Command3).click();
        });
        w->mnuPData_Click();
        if (c.pages < 0) {
            EXPECT_EQ(ui.printDialogs, 0) << c.name;
            EXPECT_EQ(module1().printCancelled, Dynamic(1));
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(ui.printDialogs, 1) << c.name;
        const QString text = pdfText(path);
        EXPECT_EQ(pageCount(text), c.pages) << c.name;
        EXPECT_EQ(text.contains(platform::formatDate(w->times[51], w->fullDateTimeFormat)), c.button == 1)
            << c.name;
    }
}

TEST_F(Log1Print, PrintGraphAsksForTheDescriptionAndPrintsOnePage)
{
    download(300);
    w->gridEnd = 0;
    struct Case {
        const char *name;
        int answer;
        bool description;
    } cases[] = {{"yes", platform::vbYes, true}, {"no", platform::vbNo, false}};
    for (const Case &c : cases) {
        ui.messages.clear();
        ui.queueAnswer(c.answer);
        const QString path = pdf(c.name);
        ui.queuePrintAccept(path);
        w->mnuPGraph_Click();
        ASSERT_EQ(ui.messages.size(), 1) << c.name;
        EXPECT_EQ(ui.messages[0].text, "row82 ");
        EXPECT_EQ(ui.messages[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        EXPECT_EQ(ui.messages[0].title, "row150 ");
        EXPECT_EQ(ui.printDialogTitles.last(), "row83 ");
        expectWindowRestored(c.name);
        EXPECT_GE(w->gridEnd, w->shownTimes[300]);

        const QString text = pdfText(path);
        ASSERT_FALSE(text.isEmpty()) << c.name;
        EXPECT_EQ(pageCount(text), 1) << c.name;
        for (const char *shown : {"Cold store", "degC", "row58", "row145", "row146 4321", "row147", "row148",
                                  "row149 300"})
            EXPECT_TRUE(text.contains(shown)) << c.name << ": " << shown;
        for (const char *described : {"Ident-7", "Hall 3", "Door opened twice"})
            EXPECT_EQ(text.contains(described), c.description) << c.name << ": " << described;
    }
}

TEST_F(Log1Print, CancelledOrFailedPrintsRestoreTheWindow)
{
    download(300);
    w->mnuScale.setVisible(false);
    module1().inputType = 21;  // a 4 to 20 mA logger: Scale menu, no Function menu

    // Cancel at the question: no print dialog, nothing changed.
    ui.queueAnswer(platform::vbCancel);
    w->mnuPGraph_Click();
    EXPECT_EQ(ui.printDialogs, 0);

    // Cancel in the print dialog: the common end, without a message.
    ui.messages.clear();
    ui.queuePrintCancel();
    w->mnuPData_Click();
    EXPECT_EQ(ui.printDialogs, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    expectWindowRestored("cancelled");
    EXPECT_TRUE(w->mnuScale.visible());
    EXPECT_FALSE(w->mnuFunc.visible());

    // A PDF file that cannot be written: reported, and the window restored.
    ui.queueAnswer(platform::vbNo);
    ui.queuePrintAccept(dir.filePath("no such folder/graph.pdf"));
    w->mnuPGraph_Click();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].text.startsWith("Printing failed")) << ui.messages[1].text.toStdString();
    EXPECT_EQ(ui.messages[1].icon, platform::vbExclamation);
    expectWindowRestored("failed");
    EXPECT_TRUE(w->mnuScale.visible());
}

// A print to a PDF file that the file-size limit (ulimit -f) cuts short leaves no part of a
// file: not under its name (an old file there stays as it was), not under a temporary one.
// The message says why. Once there is room the same print writes the whole file.
TEST_F(Log1Print, APrintToAFileCutShortByTheSizeLimitLeavesNoPartialFile)
{
    download(300);
    const struct {
        const char *what;
        bool graph;
        QByteArray old;  // empty: a new name
    } cases[] = {
        {"Print Data, a new name", false, {}},
        {"Print Graph, a new name", true, {}},
        {"Print Data over an old file", false, "an older print"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test_support::FullFileSystem fs(test_support::FullKind::SizeLimit);
        ASSERT_TRUE(fs.available()) << fs.why();
        const QString file = fs.path("print.pdf");
        if (!c.old.isEmpty()) {
            ASSERT_TRUE(test_support::writeFileBytes(file, c.old));
        }
        ui.messages.clear();
        const auto print = [&] {
            if (c.graph)
                ui.queueAnswer(platform::vbNo);
            ui.queuePrintAccept(file);
            c.graph ? w->mnuPGraph_Click() : w->mnuPData_Click();
        };
        ASSERT_TRUE(fs.fill());
        print();
        fs.release();

        ASSERT_EQ(ui.messages.size(), c.graph ? 2 : 1);
        EXPECT_EQ(ui.messages.back().text, "The file could not be written:\n" + QDir::toNativeSeparators(file) +
                                               "\n\nThe file would be larger than the file-size limit (ulimit -f) allows.");
        EXPECT_EQ(ui.messages.back().icon, platform::vbExclamation);
        expectWindowRestored(c.what);
        EXPECT_EQ(QFile::exists(file), !c.old.isEmpty());
        if (!c.old.isEmpty()) {
            EXPECT_EQ(test_support::fileBytes(file), c.old);
        }
        EXPECT_EQ(QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden).size(), c.old.isEmpty() ? 0 : 1)
            << "no temporary file left";

        ui.messages.clear();
        print();
        EXPECT_EQ(ui.messages.size(), c.graph ? 1 : 0);
        EXPECT_GE(pageCount(pdfText(file)), 1);
        EXPECT_EQ(QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"print.pdf"});
    }
}

// A print to a file by way of a temporary name ends where writing the file itself would: a
// symbolic link keeps pointing at the file it names, which gets the document; a read-only
// file is not replaced.
TEST_F(Log1Print, APrintToAFileGoesThroughALinkAndLeavesAReadOnlyFile)
{
    download(100);
    const QString target = pdf("target.pdf"), link = pdf("link.pdf");
    ASSERT_TRUE(test_support::writeFileBytes(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ui.queuePrintAccept(link);
    w->mnuPData_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_GE(pageCount(pdfText(target)), 1);

    const QString readOnly = pdf("read-only.pdf");
    ASSERT_TRUE(test_support::writeFileBytes(readOnly, "old"));
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    if (!QFileInfo(readOnly).isWritable()) {  // root may write anyway
        ui.queuePrintAccept(readOnly);
        w->mnuPData_Click();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].text.startsWith("Printing failed")) << ui.messages[0].text.toStdString();
    }
    EXPECT_EQ(test_support::fileBytes(readOnly), "old");
}

// A print that fails is reported in the language chosen; a language file from before its row
// (164 rows) gives the English text rather than none.
TEST_F(Log1Print, AFailedPrintIsReportedInTheLanguageChosen)
{
    download(100);
    ASSERT_TRUE(readLanguageFile(QStringLiteral(DATA_DIR "/loglang.txt"), module1()).ok());
    const QString file = dir.filePath("no such folder/data.pdf");
    for (const auto &c : test_support::messageLanguages(164)) {
        SCOPED_TRACE(c.what);
        test_support::chooseMessageLanguage(c);
        ui.messages.clear();
        ui.queuePrintAccept(file);
        w->mnuPData_Click();
        ASSERT_EQ(ui.messages.size(), 1);
        const QString said = c.german ? QString::fromUtf8("Drucken fehlgeschlagen: Der Drucker oder die Ausgabedatei "
                                                          "konnte nicht ge\u00f6ffnet werden:\n")
                                      : "Printing failed: the printer or the output file could not be opened:\n";
        EXPECT_EQ(ui.messages[0].text, said + file);
    }
}

// A print to a file in a folder where no new file can be created is refused as Save As is:
// the message names the folder and, over an old file, says that file was left as it was (it
// is, to the byte); under a new name it speaks of no old file. The message is in the language
// chosen, with Save As's English stand-ins where the language file is from before its rows
// (160 rows).
TEST_F(Log1Print, APrintToAFileInAFolderWhereNoFileCanBeCreatedNamesItAndKeepsTheOldFile)
{
    download(100);
    ASSERT_TRUE(readLanguageFile(QStringLiteral(DATA_DIR "/loglang.txt"), module1()).ok());
    const QByteArray old = "%PDF-1.4\n% an older print\n";
    const struct {
        const char *what;
        bool graph;
        bool oldFile;
    } cases[] = {
        {"Print Data over an old file", false, true},
        {"Print Graph over an old file", true, true},
        {"Print Data under a new name", false, false},
        {"Print Graph under a new name", true, false},
    };
    for (const auto &language : test_support::messageLanguages(160)) {
        test_support::chooseMessageLanguage(language);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(language.what) + ", " + c.what);
            test_support::LockedFolder locked;
            const QString file = locked.path("print.pdf");
            if (c.oldFile) {
                ASSERT_TRUE(test_support::writeFileBytes(file, old));
            }
            if (!locked.lock())
                GTEST_SKIP() << locked.why();
            ui.messages.clear();
            if (c.graph)
                ui.queueAnswer(platform::vbNo);
            ui.queuePrintAccept(file);
            c.graph ? w->mnuPGraph_Click() : w->mnuPData_Click();
            locked.unlock();

            ASSERT_EQ(ui.messages.size(), c.graph ? 2 : 1);
            const QString text = ui.messages.back().text;
            const QString folder = QDir::toNativeSeparators(locked.folder());
            const QString notWritten = (language.german ? QStringLiteral("Die Datei konnte nicht geschrieben werden:\n")
                                                        : QStringLiteral("The file could not be written:\n")) +
                                       QDir::toNativeSeparators(file) + "\n\n";
            if (language.rowCount > 0) {
                // The platform's own words: the folder, the system's reason, the old file.
                const QRegularExpression standIn(
                    "^" + QRegularExpression::escape(notWritten + "No new file can be created in the folder " + folder) +
                    " \\(.+\\)" +
                    QRegularExpression::escape(c.oldFile ? "; the old file is left as it was." : ".") + "$");
                EXPECT_TRUE(standIn.match(text).hasMatch()) << text.toStdString();
            } else {
                const QString reason =
                    language.german
                        ? (c.oldFile ? QString::fromUtf8("In diesem Ordner kann keine neue Datei angelegt werden, "
                                                         "daher blieb die alte Datei unver\u00e4ndert:\n")
                                     : QStringLiteral("In diesem Ordner kann keine neue Datei angelegt werden:\n"))
                        : (c.oldFile ? QStringLiteral("No new file can be created in this folder, so the old file "
                                                      "was left as it was:\n")
                                     : QStringLiteral("No new file can be created in this folder:\n"));
                EXPECT_EQ(text.toStdString(), (notWritten + reason + folder).toStdString());
            }
            EXPECT_EQ(ui.messages.back().icon, platform::vbExclamation);
            expectWindowRestored(c.what);
            EXPECT_EQ(QDir(locked.folder()).entryList(QDir::Files | QDir::Hidden),
                      c.oldFile ? QStringList{"print.pdf"} : QStringList{})
                << "no temporary file left";
            if (c.oldFile) {
                EXPECT_EQ(test_support::fileBytes(file), old);
            }
        }
    }
}

TEST_F(Log1Print, ThePrinterChosenStaysChosen)
{
    download(100);
    ui.queuePrintAccept(pdf("kept.pdf"));
    w->mnuPData_Click();
    ASSERT_TRUE(QFile::remove(pdf("kept.pdf")));
    ui.queuePrintAccept();  // OK without changing anything
    w->mnuPData_Click();
    EXPECT_TRUE(QFile::exists(pdf("kept.pdf")));
}

TEST_F(Log1Print, GraphToClipboardCopiesThePictureAsDrawn)
{
    download(300);
    QGuiApplication::clipboard()->clear();
    w->mnuGClip_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage drawn = w->Picture1.image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), drawn.size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
}

} // namespace
