// Save As .TXT and Open on the started main window, with scripted dialogs: what is saved
// for each choice, the overwrite question, a failed write, and Open with its unsaved
// question, its messages by error, the dialog again after a failed read, and the state a
// successful read leaves.
#include "app/forms.h"
#include "core/language_rows.h"
#include "core/module1.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "files/recording_file.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "support/feeding_pipe.h"
#include "support/full_file_system.h"
#include "support/locked_folder.h"
#include "support/main_window_fixture.h"
#include "support/older_language_file.h"
#include "support/platform_test_helpers.h"
#include "support/recording_on_screen.h"
#include "support/started_main_window.h"

#include <QDir>
#include <cmath>
#include <sys/stat.h>
#include <functional>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::fileBytes;
using test_support::whenShownModally;
using test_support::writeFileBytes;

namespace {

// Back colour that Label16 takes once a recording counts as saved. Tests check it after a save and
// after a successful Open, next to the "Data saved" caption.
const QColor kGreen(0, 255, 0);
// Style expected for the overwrite question: Yes/No/Cancel buttons, the critical icon, and the
// second button (No) as the default. Because No is the default, a plain Enter keeps the old file.
constexpr int kOverwriteStyle = platform::vbYesNoCancel | platform::vbCritical | platform::vbDefaultButton2;

// Every test starts from the same state: the main window started on port 1, showing a downloaded
// recording of 300 readings that is not yet saved, with no messages recorded. Many expectations
// below rely on that count of 300 and on the title "Cold store".
class Log1RecordingFile : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window is started, so the window starts inside the
        // scripted dialogs and the temporary folder that the base provides.
        MainWindowTest::SetUp();
        w = &test_support::startMainWindowOnPort(1);
        // Shows 300 readings. Later checks expect 300 times in an entire save, readingCount 300
        // after a refused Open, and the title "Cold store".
        test_support::showDownloadedRecording(*w, 300);
        // Anything said while starting and showing is dropped, so each test counts only the
        // messages its own commands raise.
        ui.messages.clear();
    }

    void TearDown() override
    {
        // Several tests switch the date order and the decimal separator. The regional settings are
        // put back before the base teardown so the next test starts from the defaults.
        platform::resetRegionalSettings();
        MainWindowTest::TearDown();
    }

    // Every file a test writes or opens lies in the fixture's temporary folder.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Zooms into the readings from 30 % to 50 % of the plot's width.
    void zoom()
    {
        // The band runs from 30 % to 50 % of the plot width. For example, plotLeft 10 and
        // plotWidth 500 give x1 = 160 and x2 = 260.
        const double x1 = w->plotLeft + w->plotWidth * 0.3, x2 = w->plotLeft + w->plotWidth * 0.5;
        // Pressing one pixel below the plot's top and releasing one pixel above its bottom keeps
        // both corners inside the plot, so only the x range picks the readings.
        w->Picture1_MouseDown(1, 0, x1, w->plotTop + 1);
        w->Picture1_MouseUp(1, 0, x2, w->plotTop + w->plotHeight - 1);
        // ASSERT in a void helper ends only the helper on failure. The calling test goes on, so
        // its later checks then run on an unzoomed window.
        ASSERT_EQ(w->zoomed, 1);
    }

    // Chooses a button of SaveOpt when it shows, and records which were offered.
    void answerSaveOpt(int button)
    {
        // Only registers a handler for the next modal showing of SaveOpt. If SaveOpt never shows,
        // `offered` keeps the value from the previous showing.
        whenShownModally<SaveOpt>(w, [this, button](SaveOpt &s) {
            // Records visibility in the order Command1, Command2, Command3, before the click
            // closes the window. The cases below use 1 for the entire recording, 2 for the
            // displayed part and 3 for Cancel; any other button number clicks Command3.
            offered = {s.Command1.visible(), s.Command2.visible(), s.Command3.visible()};
            (button == 1 ? s.Command1 : button == 2 ? s.Command2 : s.Command3).click();
        });
    }

    RecordingFile readBack(const QString &file)
    {
        // The file is parsed by readRecordingFile, the same reader Open uses, so a test sees what
        // Open would give back.
        const RecordingReadResult r = readRecordingFile(fileBytes(file));
        // EXPECT rather than ASSERT: a failed parse is reported with the reader's detail, and the
        // test goes on with whatever recording the result holds.
        EXPECT_TRUE(r.ok()) << r.detail.toStdString();
        return r.recording;
    }

    // Set in SetUp from the reference that startMainWindowOnPort returns. The window is not owned
    // by the fixture.
    Log1 *w = nullptr;
    // Visibility of SaveOpt's three buttons at its last showing, filled by answerSaveOpt.
    QList<bool> offered;
};

TEST_F(Log1RecordingFile, SavesTheEntireRecordWithoutAskingAndAddsTxt)
{
    Module1 &m = module1();
    // The name is given without an extension. The save is then read back from run.txt, so ".txt"
    // is added to it.
    ui.queueFileName(path("run"));
    w->mnuSaveTXT_Click();
    // Visibility is only asked when SaveOpt was created. Not zoomed and unsaved must go straight
    // to the file dialog.
    EXPECT_FALSE(platform::formCreated<SaveOpt>() && forms().SaveOpt().isVisible());
    ASSERT_EQ(ui.fileDialogs.size(), 1);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    // The filter is in the "description|pattern" form that the file dialog options take.
    EXPECT_EQ(ui.fileDialogs[0].options.filter, "txt files (*.txt)|*.txt");
    const RecordingFile f = readBack(path("run.txt"));
    EXPECT_EQ(f.times.size(), 300u);
    EXPECT_EQ(f.description[0], "Cold store");
    // The saved file's description lines begin with the title. The seventh (index 6) is the
    // statistics line; the shown recording peaks at 30, which recordMax also gives after Open.
    EXPECT_TRUE(f.description[6].startsWith("Max = 30."));
    // The statistics line kept in module1 must be the very line that was written to the file.
    EXPECT_EQ(m.statisticsLine, f.description[6]);
    EXPECT_EQ(m.dataSaved, Dynamic(1));
    EXPECT_EQ(w->Label16.caption(), "Data saved");
    EXPECT_EQ(w->Label16.backColor(), kGreen);
    // An entire save disables Save As .TXT until something unsaved is shown again.
    EXPECT_FALSE(w->mnuSaveTXT.enabled());
    EXPECT_TRUE(ui.messages.isEmpty());
    // Saved and not zoomed: the choice window offers what is left, here Cancel.
    answerSaveOpt(3);
    w->mnuSaveTXT_Click();
    EXPECT_EQ(offered, (QList<bool>{false, true, true}));
    EXPECT_EQ(ui.fileDialogs.size(), 1);
}

TEST_F(Log1RecordingFile, ZoomedUnsavedRecordingAsksWhichPart)
{
    struct Case {
        int button;
        // Button 1 writes the entire 300 readings. For button 2 the count is taken from shownCount
        // after the zoom, because it depends on the plot's geometry.
        std::size_t lines;      // readings written, 0 for none
        bool dataSaved, shownSaved, menuEnabled;
    } cases[] = {
        {1, 300, true, false, true},   // entire: the displayed part can still be saved
        {2, 0, false, true, false},    // displayed part (count checked below)
        {3, 0, false, false, true},    // cancel: no dialog, nothing written
    };
    for (const Case &c : cases) {
        // The recording is shown afresh in each case so that the save state a previous case left
        // does not decide which choices are offered.
        test_support::showDownloadedRecording(*w, 300);
        zoom();
        const int shown = int(module1().shownCount.toNumber());
        // A distinct file per button (part1.txt, part2.txt, part3.txt), so an existing file never
        // brings up the overwrite question.
        const QString file = path(QStringLiteral("part%1.txt").arg(c.button));
        // Cleared so the Cancel case can prove that no file dialog was shown at all.
        ui.fileDialogs.clear();
        ui.queueFileName(file);
        answerSaveOpt(c.button);
        w->mnuSaveTXT_Click();
        // Zoomed and unsaved, all three choices are offered.
        EXPECT_EQ(offered, (QList<bool>{true, true, true})) << c.button;
        Module1 &m = module1();
        if (c.button == 3) {
            EXPECT_TRUE(ui.fileDialogs.isEmpty());
            EXPECT_FALSE(QFile::exists(file));
        } else {
            const RecordingFile f = readBack(file);
            EXPECT_EQ(f.times.size(), c.button == 1 ? c.lines : std::size_t(shown)) << c.button;
            // saveDisplayedOnly is back at 0 after either kind of save, so a later save does not
            // inherit the choice.
            EXPECT_EQ(m.saveDisplayedOnly, 0);
        }
        // numberOr(0) counts a dataSaved without a number as unsaved. Only the entire save sets
        // it; the displayed part sets only shownSaved and leaves the menu disabled.
        EXPECT_EQ(m.dataSaved.numberOr(0) == 1, c.dataSaved) << c.button;
        EXPECT_EQ(m.shownSaved == 1, c.shownSaved) << c.button;
        EXPECT_EQ(w->mnuSaveTXT.enabled(), c.menuEnabled) << c.button;
    }
}

TEST_F(Log1RecordingFile, ZoomedSavedRecordingSavesTheDisplayedPartWithoutAsking)
{
    // Already saved and then zoomed: Save As must write the displayed part without offering the
    // choice.
    module1().dataSaved = 1;
    zoom();
    const int shown = int(module1().shownCount.toNumber());
    ui.queueFileName(path("zoomed.txt"));
    w->mnuSaveTXT_Click();
    EXPECT_FALSE(platform::formCreated<SaveOpt>() && forms().SaveOpt().isVisible());
    const RecordingFile f = readBack(path("zoomed.txt"));
    EXPECT_EQ(f.times.size(), std::size_t(shown));
    // The first written time is the first shown time (shownTimes is 1-based) rounded to 8
    // decimals. For example, 45000.123456789 is written as 45000.12345679.
    EXPECT_DOUBLE_EQ(f.times[0], std::round(w->shownTimes[1] * 1e8) / 1e8);
    EXPECT_EQ(module1().shownSaved, 1);
    EXPECT_EQ(w->Label16.caption(), "Data saved");
    EXPECT_TRUE(w->Label16.visible());
}

// A recording opened from a file shows its values in the general format; a zoomed part of
// it carries single precision and is written as single precision shows, not with the
// digits a double of it has ("21.3", never "21.2999992370605").
TEST_F(Log1RecordingFile, ZoomedPartOfAnOpenedFileKeepsItsShortValues)
{
    // Thirteen header lines: the tag, the revision, the count 100, seven empty strings, two number
    // lines and the units. Readings therefore start at line index 13 of the file, which the checks
    // below rely on.
    QByteArray bytes = "\"loggerfile\"\r\n\"rev02\"\r\n100\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                       "1\r\n9\r\n\"degC\"\r\n";
    QStringList written;
    for (int i = 0; i < 100; ++i) {
        // Values 20 + i/10, written with up to 15 significant digits: i = 1 gives "20.1", i = 40
        // gives "24". These are the exact texts the partial save must reproduce.
        written << QString::number(20 + i / 10.0, 'g', 15);  // "20.1", "24"
        // Times one minute apart (1/1440 of a day) from 45000.25, with 8 decimals, then a TAB and
        // the value.
        bytes += QStringLiteral("%1\t%2\r\n").arg(45000.25 + i / 1440.0, 0, 'f', 8).arg(written.back()).toLatin1();
    }
    ASSERT_TRUE(writeFileBytes(path("opened.txt"), bytes));
    // OK answers the unsaved-recording question that the recording shown in SetUp raises before
    // Open.
    ui.queueAnswer(platform::vbOK);
    ui.queueFileName(path("opened.txt"));
    w->mnuOpen_Click();
    // The file's units set displayUnitCode to 2; the test stops here if they did not.
    ASSERT_EQ(module1().displayUnitCode, Dynamic(2));
    zoom();
    const int shown = int(module1().shownCount.toNumber());
    ui.queueFileName(path("part.txt"));
    w->mnuSaveTXT_Click();
    const QList<QByteArray> lines = fileBytes(path("part.txt")).split('\n');
    // At least the 13 header lines plus one line per shown reading, before any line is indexed.
    ASSERT_GE(lines.size(), 13 + shown);
    for (int i = 0; i < shown; ++i) {
        const QString value = QString::fromLatin1(lines[13 + i].split('\t').value(1).trimmed());
        // zoomStart is the 1-based number of the first shown reading, so shown reading i is
        // written[zoomStart - 1 + i]. For example, zoomStart 31 and i = 0 give written[30], which
        // is "23".
        ASSERT_EQ(value, written[w->zoomStart - 1 + i]) << "reading " << i + 1;
    }
    // The statistics line lies at index 9 of the file: three header lines, then the seventh
    // description line. It must start with "Max = " and must not contain 99999.
    EXPECT_TRUE(lines[9].startsWith("\"Max = ") && !lines[9].contains("99999")) << lines[9].toStdString();
}

TEST_F(Log1RecordingFile, OverwriteQuestion)
{
    struct Case {
        const char *what;
        QList<int> answers;        // to the overwrite question, in turn
        // The names are queued for the file dialog in turn. An empty name queues a cancelled
        // dialog, as the second dialog in "No, then cancel".
        QList<QString> names;      // chosen in the dialog, in turn; "" cancels
        bool oldReplaced;
        bool otherWritten;
        bool saved;
    } cases[] = {
        {"Yes replaces", {platform::vbYes}, {"old.txt"}, true, false, true},
        {"No, then another name", {platform::vbNo}, {"old.txt", "other.txt"}, false, true, true},
        {"No, then cancel", {platform::vbNo}, {"old.txt", ""}, false, false, false},
        {"Cancel", {platform::vbCancel}, {"old.txt"}, false, false, false},
    };
    for (const Case &c : cases) {
        // Shown afresh in each case so that a save in the case before does not leave the recording
        // saved and the menu disabled.
        test_support::showDownloadedRecording(*w, 300);
        // other.txt is removed and old.txt rewritten with known bytes, so both checks speak only
        // of this case.
        QFile::remove(path("other.txt"));
        ASSERT_TRUE(writeFileBytes(path("old.txt"), "old contents"));
        ui.messages.clear();
        for (int a : c.answers)
            ui.queueAnswer(a);
        for (const QString &n : c.names)
            n.isEmpty() ? ui.queueFileCancel() : ui.queueFileName(path(n));
        w->mnuSaveTXT_Click();
        // Each case gives exactly one answer, so exactly one question must be asked. A second
        // question would mean the overwrite check was made again for other.txt.
        ASSERT_EQ(ui.messages.size(), c.answers.size()) << c.what;
        EXPECT_EQ(ui.messages[0].text, "File exists.  Do you want to replace it?");
        EXPECT_EQ(ui.messages[0].style, kOverwriteStyle);
        EXPECT_EQ(ui.messages[0].title, "Warning");
        // Changed bytes mean old.txt was replaced. Only Yes replaces; No keeps it even when
        // another name is then saved.
        EXPECT_EQ(fileBytes(path("old.txt")) != "old contents", c.oldReplaced) << c.what;
        EXPECT_EQ(QFile::exists(path("other.txt")), c.otherWritten) << c.what;
        EXPECT_EQ(module1().dataSaved.numberOr(0) == 1, c.saved) << c.what;
        // The menu stays enabled exactly when nothing was saved, as it must for the user to try
        // again.
        EXPECT_EQ(w->mnuSaveTXT.enabled(), !c.saved) << c.what;
    }
}

TEST_F(Log1RecordingFile, FailedWriteIsReportedAndChangesNothing)
{
    struct Case {
        const char *what;
        QString name;
        bool asks;
    } cases[] = {
        {"folder does not exist", "missing/run.txt", false},
        {"a folder of that name", "taken.txt", true},
    };
    // A folder under a .txt name exists, so the overwrite question comes up. Yes is answered to
    // it, and the write must still fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.txt"));
    for (const Case &c : cases) {
        ui.messages.clear();
        if (c.asks)
            ui.queueAnswer(platform::vbYes);
        ui.queueFileName(path(c.name));
        w->mnuSaveTXT_Click();
        // One message when only the report comes; two when the overwrite question comes first. The
        // report is always the last message.
        ASSERT_EQ(ui.messages.size(), c.asks ? 2 : 1) << c.what;
        const platform::MsgBoxCall &report = ui.messages.back();
        // The report names the file in the platform's native separators.
        EXPECT_TRUE(report.text.contains(QDir::toNativeSeparators(path(c.name)))) << report.text.toStdString();
        EXPECT_EQ(report.title, "Sorry");
        EXPECT_EQ(module1().dataSaved, Dynamic(0)) << c.what;
        EXPECT_EQ(w->Label16.caption(), "Data not saved") << c.what;
        EXPECT_TRUE(w->mnuSaveTXT.enabled()) << c.what;
        // A failed write leaves no statistics line behind. The recording from SetUp had none
        // before the save.
        EXPECT_TRUE(module1().statisticsLine.isEmpty()) << c.what;
    }
    // The folder that was in the way is still a folder.
    EXPECT_TRUE(QFileInfo(path("taken.txt")).isDir());
    // No file starting with run or taken, and no hidden dot-file, is left in the folder after
    // either failure.
    EXPECT_TRUE(QDir(dir.path()).entryList({"run*", "taken*", ".*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file left behind";
}

// A failed save is reported in the language chosen; a language file from before its row
// (164 rows) gives the English text rather than none.
TEST_F(Log1RecordingFile, FailedSaveIsReportedInTheLanguageChosen)
{
    // The folder "missing" does not exist, so the write fails in every language before anything is
    // created.
    const QString file = path("missing/run.txt");
    // One case per language the helper gives, including a language file with fewer rows than the
    // one this report needs. That case must still give the English text.
    for (const auto &c : test_support::messageLanguages(164)) {
        SCOPED_TRACE(c.what);
        test_support::chooseMessageLanguage(c);
        ui.messages.clear();
        ui.queueFileName(file);
        w->mnuSaveTXT_Click();
        ASSERT_EQ(ui.messages.size(), 1);
        // The heading in the chosen language. It is followed by the native path and a blank line
        // before the system's reason.
        const QString said = c.german ? "Die Datei konnte nicht geschrieben werden:\n" : "The file could not be written:\n";
        EXPECT_TRUE(ui.messages[0].text.startsWith(said + QDir::toNativeSeparators(file) + "\n\n"))
            << ui.messages[0].text.toStdString();
        // The system's reason follows without naming the file again.
        EXPECT_EQ(ui.messages[0].text.count(QDir::toNativeSeparators(file)), 1) << ui.messages[0].text.toStdString();
    }
}

// A save in a folder where no new file can be created: the save is refused and the message
// names the folder. Over a writable old file it says that file was left as it was, and it is
// not written in place; for a new name there is no old file to speak of.
TEST_F(Log1RecordingFile, SaveInAFolderWhereNoFileCanBeCreatedNamesItAndKeepsTheOldFile)
{
    const QByteArray old = "an older recording\r\n";
    const struct {
        const char *what;
        bool oldFile;
        const char *reason;
    } cases[] = {
        {"over an old file", true, "No new file can be created in this folder, so the old file was left as it was:\n"},
        {"under a new name", false, "No new file can be created in this folder:\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // A fresh folder for each case, so the old file from the first case does not exist in the
        // second.
        test_support::LockedFolder locked;
        const QString file = locked.path("run.txt");
        // The old file is written while the folder still accepts new files. Locking comes after
        // it.
        if (c.oldFile) {
            ASSERT_TRUE(writeFileBytes(file, old));
        }
        // If the folder cannot be locked here, the test is skipped with the helper's reason
        // instead of checking a save that would succeed.
        if (!locked.lock())
            GTEST_SKIP() << locked.why();
        if (c.oldFile)
            ui.queueAnswer(platform::vbYes);  // replace it
        ui.queueFileName(file);
        w->mnuSaveTXT_Click();
        // Unlocked right after the save and before any ASSERT, which could return early and leave
        // a folder that cannot be cleaned up.
        locked.unlock();

        ASSERT_EQ(ui.messages.size(), c.oldFile ? 2 : 1);
        // The message is: heading, native path, a blank line, the reason for this case, then the
        // locked folder's native path.
        EXPECT_EQ(ui.messages.back().text, "The file could not be written:\n" + QDir::toNativeSeparators(file) +
                                               "\n\n" + c.reason + QDir::toNativeSeparators(locked.folder()));
        // The old file is still there byte for byte, so it was not written in place. Under a new
        // name, no file was created.
        EXPECT_EQ(QFile::exists(file), c.oldFile);
        if (c.oldFile) {
            EXPECT_EQ(fileBytes(file), old);
        }
        EXPECT_EQ(module1().dataSaved, Dynamic(0));
        EXPECT_EQ(w->Label16.caption(), "Data not saved");
    }
}

// The full-disk test runs once for each FullKind listed in the instantiation below.
class SaveOnAFullDisk : public Log1RecordingFile, public ::testing::WithParamInterface<test_support::FullKind> {};

TEST_P(SaveOnAFullDisk, KeepsTheOldFileAndSaysItCouldNotBeWritten)
{
    test_support::FullFileSystem fs(GetParam());
    // Without a full file system of this kind, the test is skipped with the helper's reason.
    if (!fs.available())
        GTEST_SKIP() << "no full file system here: " << fs.why();
    const QString file = fs.path("run.txt");
    const QByteArray old = "an older recording\r\n";
    // The old file is written before the file system is filled, so the replace has something to
    // keep.
    ASSERT_TRUE(writeFileBytes(file, old));
    ASSERT_TRUE(fs.fill());
    ui.queueAnswer(platform::vbYes);  // replace it
    ui.queueFileName(file);
    w->mnuSaveTXT_Click();
    // Released right after the save and before the ASSERT, so an early return does not leave the
    // file system full.
    fs.release();

    // Past the file-size limit (ulimit -f) the message names that limit as the cause.
    ASSERT_EQ(ui.messages.size(), 2);
    // The second message is the report; the first was the overwrite question answered Yes.
    const QString text = ui.messages[1].text;
    EXPECT_TRUE(text.startsWith("The file could not be written:\n" + QDir::toNativeSeparators(file) + "\n\n"))
        << text.toStdString();
    const QString limit = "The file would be larger than the file-size limit (ulimit -f) allows.";
    // Only the size-limit kind ends the report with the ulimit sentence. A full tmpfs must not
    // mention it.
    EXPECT_EQ(text.endsWith("\n\n" + limit), GetParam() == test_support::FullKind::SizeLimit) << text.toStdString();
    // Byte for byte the old contents: a failed replace leaves the old recording whole.
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_EQ(module1().dataSaved, Dynamic(0));
    EXPECT_EQ(w->Label16.caption(), "Data not saved");
    EXPECT_TRUE(w->mnuSaveTXT.enabled());
}

// The empty prefix gives each test the name that fullKindName returns for its kind.
INSTANTIATE_TEST_SUITE_P(, SaveOnAFullDisk,
                         ::testing::Values(test_support::FullKind::Tmpfs, test_support::FullKind::SizeLimit),
                         [](const auto &info) { return std::string(test_support::fullKindName(info.param)); });

TEST_F(Log1RecordingFile, NothingToSaveBeforeADownload)
{
    // A downloadProgress of 0 means nothing has been downloaded. Save refuses before any file
    // dialog.
    module1().downloadProgress = 0;
    w->mnuSaveTXT_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "No Data to Save.  Download First.");
    EXPECT_EQ(ui.messages[0].style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(ui.messages[0].title, "Sorry");
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
}

TEST_F(Log1RecordingFile, ValuesBeyondWhatAFileHoldsAreNotSaved)
{
    // A file with such a value would be refused by Open: nothing is written, the user is told.
    w->values[120] = -2.5 * kMaxRecordingValue;
    // The refusal comes before the file dialog. It names the 1-based reading and the value: -2.5
    // times the limit of 1000000000 is -2500000000.
    w->mnuSaveTXT_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Reading 120 has the value -2500000000, beyond the +-1000000000 that a recording "
                                   "file holds. Check the scale profile. The recording was not saved.");
    EXPECT_EQ(ui.messages[0].style, platform::vbOKOnly | platform::vbExclamation);
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    EXPECT_EQ(module1().dataSaved, Dynamic(0));

    // At the limit it is saved and opens again.
    w->values[120] = -kMaxRecordingValue;
    ui.messages.clear();
    ui.queueFileName(path("limit.txt"));
    w->mnuSaveTXT_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    // The read-back values are 0-based, so reading 120 is values[119].
    EXPECT_EQ(readBack(path("limit.txt")).values[119], Dynamic(-kMaxRecordingValue));
}

TEST_F(Log1RecordingFile, TimesThatAFileCannotGiveBackAreNotSaved)
{
    // Open refuses each of these files, so nothing is written and the user is told.
    const double rescaled58 = std::ldexp(1.0, 57) / 98304;  // days between readings
    struct Case {
        const char *what;
        std::function<double(int)> time;  // of reading i
        const char *message;
    } cases[] = {
        {"the last second of the year 9999, rounded up in the file",
         [](int i) { return platform::maxDateSerial - (300 - i) / 1440.0; },
         "Reading 300 has the time 01/01/10000 00:00:00, beyond the dates of the years 100 to 9999 that a "
         "recording file holds. The recording was not saved."},
        {"a status header read as 58 re-scalings",
         [rescaled58](int i) { return 45000 + (i - 1) * rescaled58; },
         "Reading 2 has a time outside the years 100 to 9999; a recording file holds only dates of those years. "
         "The recording was not saved."},
        {"more than a hundred years",
         [](int i) { return 10000 + (i - 1) * 200.0; },
         "Reading 184 lies 36,600 days after the first, beyond the 36,525 that a recording file holds. "
         "The recording was not saved."},
        {"a time going back",
         [](int i) { return 45000 + (i == 7 ? 0 : i) / 1440.0; },
         "Reading 7 has a time before the one of the reading before it, which a recording file does not "
         "hold. The recording was not saved."},
    };
    // Dates day first and a point as decimal separator; the expected message texts are written for
    // these settings.
    w->mnuEur_Click();
    platform::setDecimalSeparator('.');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test_support::showDownloadedRecording(*w, 300);
        for (int i = 1; i <= 300; ++i)
            w->times[i] = w->shownTimes[i] = c.time(i);
        ui.messages.clear();
        // Each refusal comes before the file dialog, so none is queued.
        w->mnuSaveTXT_Click();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text.toStdString(), c.message);
        EXPECT_EQ(ui.messages[0].style, platform::vbOKOnly | platform::vbExclamation);
        EXPECT_TRUE(ui.fileDialogs.isEmpty());
        EXPECT_EQ(module1().dataSaved, Dynamic(0));
    }

    // One second earlier it is saved and opens again.
    test_support::showDownloadedRecording(*w, 300);
    for (int i = 1; i <= 300; ++i)
        w->times[i] = platform::maxDateSerial - (301 - i) / 86400.0;
    ui.messages.clear();
    ui.queueFileName(path("last.txt"));
    w->mnuSaveTXT_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    // Reading 300 is times[299] in the read-back. 1e-8 of a day is under a millisecond.
    EXPECT_NEAR(readBack(path("last.txt")).times[299], platform::maxDateSerial - 1 / 86400.0, 1e-8);
}

// A save refused for a reading the file cannot hold is said in the language chosen, a time as
// a date in the date order chosen where it can be one, days grouped as the region groups
// thousands (a point with the German texts here, a comma with the English); a language file from before those
// rows (170 rows) gives the English text rather than none.
TEST_F(Log1RecordingFile, SaveRefusalsAreSaidInTheLanguageChosen)
{
    const struct {
        const char *what;
        // Each misfit puts exactly one reading out of range in the freshly shown recording.
        std::function<void()> misfit;
        const char *english;
        const char *german;
    } cases[] = {
        {"a value", [this] { w->values[120] = -2.5 * kMaxRecordingValue; },
         "Reading 120 has the value -2500000000, beyond the +-1000000000 that a recording file holds. Check the "
         "scale profile. The recording was not saved.",
         "Messwert 120 hat den Wert -2500000000; eine Aufzeichnungsdatei nimmt nur Werte bis \u00b11000000000 auf. "
         "Pr\u00fcfen Sie das Skalierungsprofil. Die Aufzeichnung wurde nicht gespeichert."},
        {"a time going back", [this] { w->times[7] = w->times[6] - 1; },
         "Reading 7 has a time before the one of the reading before it, which a recording file does not hold. "
         "The recording was not saved.",
         "Messwert 7 hat eine fr\u00fchere Zeit als der Messwert davor, was eine Aufzeichnungsdatei nicht "
         "aufnimmt. Die Aufzeichnung wurde nicht gespeichert."},
        {"a time after the year 9999", [this] { w->times[300] = 2958465 + 36525 + 0.75; },
         "Reading 300 has the time 12/31/10099 06:00:00 pm, beyond the dates of the years 100 to 9999 that a "
         "recording file holds. The recording was not saved.",
         "Messwert 300 hat die Zeit 31/12/10099 18:00:00, au\u00dferhalb der Datumsangaben der Jahre 100 bis 9999, "
         "die eine Aufzeichnungsdatei aufnimmt. Die Aufzeichnung wurde nicht gespeichert."},
        {"a time too far off to be a date", [this] { w->times[300] = 5726669433.55677; },
         "Reading 300 has a time outside the years 100 to 9999; a recording file holds only dates of those years. "
         "The recording was not saved.",
         "Messwert 300 hat eine Zeit au\u00dferhalb der Jahre 100 bis 9999; eine Aufzeichnungsdatei nimmt nur "
         "Datumsangaben dieser Jahre auf. Die Aufzeichnung wurde nicht gespeichert."},
        {"more than a hundred years", [this] { w->times[300] = w->times[1] + 36565.33333333; },
         "Reading 300 lies 36,565 days after the first, beyond the 36,525 that a recording file holds. The "
         "recording was not saved.",
         "Messwert 300 liegt 36.565 Tage nach dem ersten, mehr als die 36.525 Tage, die eine Aufzeichnungsdatei "
         "umfassen kann. Die Aufzeichnung wurde nicht gespeichert."},
    };
    // With 170 rows, the language file stops before the rows of these refusals and must give the
    // English texts.
    for (const auto &language : test_support::messageLanguages(170)) {
        test_support::chooseMessageLanguage(language);
        // The German texts here go with dates day first and thousands grouped by a point.
        language.german ? w->mnuEur_Click() : w->mnuUsa_Click();
        // A comma as decimal separator goes with the German texts, a point with the English ones.
        platform::setDecimalSeparator(language.german ? ',' : '.');
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(language.what) + ", " + c.what);
            // Shown afresh so that only this case's misfit is in the recording.
            test_support::showDownloadedRecording(*w, 300);
            c.misfit();
            ui.messages.clear();
            w->mnuSaveTXT_Click();
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(ui.messages[0].text.toStdString(), language.german ? c.german : c.english);
            EXPECT_TRUE(ui.fileDialogs.isEmpty());
        }
    }
}

// Save As over a name that holds a folder, a named pipe or a read-only file: nothing is
// written, and the reason names the file once, in the language chosen. Language files of
// every earlier version work: one from before the rows gives the English, one of the version
// that worded the rows without the file's name gives the reason under the name, and a row
// naming a place marker that nothing fills there counts as missing, so no "%" ever shows.
TEST_F(Log1RecordingFile, ANameThatHoldsNoRegularFileIsNamedInTheLanguageChosen)
{
    // A folder, a named pipe and a read-only file each take a name that Save As could choose.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.txt"));
    // mkfifo returns 0 on success. The pipe is readable and writable by its owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    ASSERT_TRUE(writeFileBytes(path("kept.txt"), "old"));
    // Owner read only, so writing it should fail unless the process can write read-only files
    // anyway.
    QFile::setPermissions(path("kept.txt"), QFile::ReadOwner);
    const struct {
        const char *name;
        int row;
        const char *english;    // after the file's name
        const char *german;     // after the file's name
        const char *unnamed;    // the German row of the version that left the name out
    } targets[] = {
        {"taken.txt", kRowTargetIsFolder, " is a folder", " ist ein Ordner", "Dies ist ein Ordner."},
        {"pipe.txt", kRowTargetNotRegular, " is not a regular file", " ist keine regul\u00e4re Datei",
         "Dies ist keine regul\u00e4re Datei."},
        {"kept.txt", kRowTargetReadOnly, " is read-only", " ist schreibgesch\u00fctzt",
         "Diese Datei ist schreibgesch\u00fctzt."},
    };
    // The language-file variants under test: the rows as shipped, a version worded without the
    // file's name, rows naming a marker that nothing fills, and a file that ends before the rows.
    enum class Rows { Shipped, Unnamed, StrayMarkers, BeforeTheRows };
    const struct {
        const char *what;
        int language;
        Rows rows;
        bool germanHead;    // "Die Datei konnte nicht geschrieben werden:"
        bool germanReason;
    } languages[] = {
        {"English", 1, Rows::Shipped, false, false},
        {"German", 2, Rows::Shipped, true, true},
        {"German, rows without the file's name", 2, Rows::Unnamed, true, true},
        {"German, a language file from before the rows", 2, Rows::BeforeTheRows, true, false},
        {"German, rows naming markers nothing fills", 2, Rows::StrayMarkers, false, false},
    };
    Module1 &m = module1();
    for (const auto &language : languages) {
        // Column 2 of languageText holds the German texts in these cases, so only German is
        // changed by the edits below.
        m.languageIndex = language.language;
        for (const auto &t : targets) {
            if (language.rows == Rows::Unnamed)
                m.languageText[t.row][2] = QString::fromUtf8(t.unnamed);
            if (language.rows == Rows::StrayMarkers)
                m.languageText[t.row][2] = "%2" + QString::fromUtf8(t.german);
        }
        if (language.rows == Rows::StrayMarkers)
            m.languageText[kRowFileNotWritten][2] = "Die Datei %1 konnte nicht geschrieben werden:";
        if (language.rows == Rows::BeforeTheRows)
            test_support::keepLanguageRowsUpTo(170);
        for (const auto &t : targets) {
            SCOPED_TRACE(std::string(language.what) + ", " + t.name);
            // Checked for each language entry. The read-only case is skipped while the file is
            // still writable to this process.
            if (QFileInfo(path(t.name)).isFile() && QFileInfo(path(t.name)).isWritable())
                continue;  // root writes a read-only file anyway
            const QString file = QDir::toNativeSeparators(path(t.name));
            ui.messages.clear();
            // Each target already exists, so the overwrite question comes up first and Yes is
            // answered to it.
            ui.queueAnswer(platform::vbYes);  // replace it
            ui.queueFileName(path(t.name));
            w->mnuSaveTXT_Click();
            ASSERT_EQ(ui.messages.size(), 2);
            const QString head = language.germanHead ? "Die Datei konnte nicht geschrieben werden:\n"
                                                     : "The file could not be written:\n";
            // The version without the name gives its reason as a sentence of its own after a blank
            // line. The other versions append it directly to the file's name.
            const QString reason = language.rows == Rows::Unnamed ? "\n\n" + QString::fromUtf8(t.unnamed)
                                   : language.germanReason        ? QString::fromUtf8(t.german)
                                                                  : QString::fromUtf8(t.english);
            EXPECT_EQ(ui.messages[1].text.toStdString(), (head + file + reason).toStdString());
            // No unfilled "%" marker reaches the user in any variant.
            EXPECT_FALSE(ui.messages[1].text.contains(QLatin1Char('%')));
            EXPECT_EQ(m.dataSaved, Dynamic(0));
        }
    }
    // The folder and the pipe are left as they were.
    EXPECT_TRUE(QFileInfo(path("taken.txt")).isDir());
    EXPECT_FALSE(QFileInfo(path("pipe.txt")).isFile());
}

TEST_F(Log1RecordingFile, SavedFileOpensAsTheSameRecording)
{
    // Set before the save so the round trip can show that the identifier is written and read back.
    module1().graphIdent = "Room 4";
    ui.queueFileName(path("round.txt"));
    w->mnuSaveTXT_Click();
    QList<double> values;
    for (int i = 1; i <= 300; ++i)
        values << w->values[i].toNumber();
    // Another unsaved recording of 20 readings from day 46000 replaces the saved one on screen, so
    // Open has to discard it and must bring back all of round.txt.
    test_support::showDownloadedRecording(*w, 20, 46000);  // something else on screen, unsaved

    // OK answers the question about the unsaved 20 readings.
    ui.queueAnswer(platform::vbOK);
    ui.queueFileName(path("round.txt"));
    w->mnuOpen_Click();
    Module1 &m = module1();
    ASSERT_EQ(m.readingCount, Dynamic(300));
    EXPECT_EQ(m.shownCount, Dynamic(300));
    for (int i = 1; i <= 300; ++i)
        ASSERT_NEAR(w->values[i].toNumber(), values[i - 1], 1e-9) << i;
    // The first time of the recording from SetUp, 45000.25, comes back within 1e-8 of a day.
    EXPECT_NEAR(w->shownTimes[1], 45000.25, 1e-8);
    EXPECT_EQ(m.graphTitle, "Cold store");
    EXPECT_EQ(m.graphIdent, "Room 4");
    // The logger number of the downloaded recording survives the file.
    EXPECT_EQ(m.loggerNumber, Dynamic(1234));
    EXPECT_EQ(m.displayUnits, "degC");
    EXPECT_EQ(m.displayUnitCode, Dynamic(2));
    EXPECT_EQ(w->recordingInputType, Dynamic(2));
    // A recording from Open counts as saved and as fully downloaded, so Save As is disabled and
    // the print and clipboard menus are enabled.
    EXPECT_EQ(m.dataFromFile, 1);
    EXPECT_EQ(m.dataSaved, Dynamic(1));
    EXPECT_EQ(m.downloadProgress, Dynamic(100));
    EXPECT_EQ(m.recordingRevision, "rev02");
    EXPECT_DOUBLE_EQ(m.recordMax.toNumber(), 30);
    EXPECT_EQ(w->Label16.caption(), "Data saved");
    EXPECT_EQ(w->Label16.backColor(), kGreen);
    EXPECT_TRUE(w->Label18.visible());
    // Label18 shows the opened file's full path.
    EXPECT_EQ(w->Label18.caption(), path("round.txt"));
    EXPECT_FALSE(w->mnuSaveTXT.enabled());
    for (platform::MenuItem *menu : {&w->mnuPGraph, &w->mnuPData, &w->mnuGClip})
        EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(w->Command3.visible());
    EXPECT_FALSE(w->ProgressBar1.visible());
    // Label40 shows the reading count of the opened recording.
    EXPECT_EQ(w->Label40.caption(), "300");
}

// Readings without a value in a file stay without one when it is opened: a zoom over all
// of them saves the reading lines of the file as they were (nothing after the TAB, not 0),
// and the graph and its statistics count them as 0.
TEST_F(Log1RecordingFile, OpenedReadingsWithoutAValueStayWithoutOne)
{
    QByteArray lines;
    // Readings 2, 4 and 6 have nothing after the TAB.
    const char *values[] = {"1.5", "", "2.5", "", "3.5", "", "4.5"};
    for (int i = 0; i < 7; ++i)
        lines += platform::formatNumber(45000.5 + i / 1440.0, "#####.########").toLatin1() + "\t" + values[i] + "\r\n";
    // A header for 7 readings, laid out like the other hand-written files.
    const QByteArray head = "\"loggerfile\"\r\n\"rev02\"\r\n7\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                            "1\r\n9\r\n\"degC\"\r\n";
    ASSERT_TRUE(writeFileBytes(path("gaps.txt"), head + lines));
    // Marked saved so Open asks no question and no answer has to be queued.
    module1().dataSaved = 1;
    ui.queueFileName(path("gaps.txt"));
    w->mnuOpen_Click();
    ASSERT_EQ(module1().readingCount, Dynamic(7));
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w->values[i].isEmpty(), !*values[i - 1]) << "reading " << i;
    EXPECT_DOUBLE_EQ(module1().recordMin.toNumber(), 0);
    // The gaps count as 0. The minimum is 0, and the average is (1.5 + 2.5 + 3.5 + 4.5) / 7 =
    // 12/7.
    EXPECT_DOUBLE_EQ(module1().shownAverage.toNumber(), 12.0 / 7);

    // A band over all seven readings (the last lies on the plot's right edge), then the
    // displayed part saved.
    w->Picture1_MouseDown(1, 0, w->plotLeft + 1, w->plotTop + 1);
    // Released 10 pixels past the right edge, so the band takes in the seventh reading, which lies
    // on the edge.
    w->Picture1_MouseUp(1, 0, w->plotLeft + w->plotWidth + 10, w->plotTop + w->plotHeight - 1);
    ASSERT_EQ(w->zoomed, 1);
    ASSERT_EQ(module1().shownCount, Dynamic(7));
    ui.queueFileName(path("part.txt"));
    w->mnuSaveTXT_Click();  // zoomed and saved: the displayed part
    const QByteArray part = fileBytes(path("part.txt"));
    // From the first time to the end, the part must be byte for byte the reading lines as they
    // were written, empty values included.
    EXPECT_EQ(part.mid(part.indexOf("45000.5")).toStdString(), lines.toStdString());
}

// A recording too short to draw leaves nothing of the one before on screen: the picture is
// blank, the figures beside it are the new recording's, and the cursor read-out and the
// zoom do nothing until a graph is drawn again.
TEST_F(Log1RecordingFile, ARecordingTooShortToDrawClearsTheLastOne)
{
    // Builds a recording of `count` readings one minute apart, with the values first, first + 1,
    // and so on.
    auto file = [](int count, double first) {
        QByteArray bytes = "\"loggerfile\"\r\n\"rev02\"\r\n" + QByteArray::number(count) +
                           "\r\n\"Title\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n9\r\n\"degC\"\r\n";
        for (int i = 0; i < count; ++i)
            bytes += QByteArray::number(45000.5 + i / 1440.0, 'f', 8) + "\t" + QByteArray::number(first + i) + "\r\n";
        return bytes;
    };
    // Ten readings 1 to 10 to draw first; two readings 50 and 51 to replace them.
    ASSERT_TRUE(writeFileBytes(path("ten.txt"), file(10, 1)));
    ASSERT_TRUE(writeFileBytes(path("two.txt"), file(2, 50)));
    // The same short recording reaches the window in two ways: by Open and by a download followed
    // by a redraw.
    const std::pair<const char *, std::function<void()>> shortOnes[] = {
        {"a file of two readings",
         [this] {
             ui.queueFileName(path("two.txt"));
             w->mnuOpen_Click();
             ASSERT_EQ(module1().readingCount, Dynamic(2));
         }},
        {"a download of two readings",
         [this] {
             test_support::showDownloadedRecording(*w, 2);
             for (int i = 1; i <= 2; ++i)
                 w->values[i] = w->shownValues[i] = 49 + i;
             w->redrawGraph();
         }},
    };
    for (const auto &[what, showShortOne] : shortOnes) {
        SCOPED_TRACE(what);
        // Marked saved before each Open so that no unsaved question needs an answer.
        module1().dataSaved = 1;
        ui.queueFileName(path("ten.txt"));
        w->mnuOpen_Click();
        ASSERT_EQ(w->graphDrawn, 1);
        const QPointF inside(w->plotLeft + w->plotWidth / 2, w->plotTop + w->plotHeight / 2);
        // With ten readings drawn, moving inside the plot shows the read-out. The test stops here
        // if it does not, since its absence later would prove nothing.
        w->Picture1_MouseMove(0, 0, inside.x(), inside.y());
        ASSERT_TRUE(w->Label9.visible());

        module1().dataSaved = 1;
        showShortOne();
        EXPECT_EQ(w->graphDrawn, 0);
        // The whole picture must be one colour, that of its top-left pixel. Any pixel left from
        // the ten readings fails the comparison.
        const QImage picture = w->Picture1.image();
        EXPECT_EQ(picture, [&] {
            QImage blank(picture.size(), picture.format());
            blank.fill(picture.pixel(0, 0));
            return blank;
        }()) << "something of the ten readings is left on the picture";
        // 2, 51.0, 50.0 and 50.5 follow from the readings 50 and 51 alone. Nothing comes from the
        // ten before.
        EXPECT_EQ(w->Label40.caption(), "2");
        EXPECT_EQ(w->Label29.caption(), "51.0");
        EXPECT_EQ(w->Label30.caption(), "50.0");
        EXPECT_EQ(w->Label31.caption(), "50.5");
        // The file-name label shows only for a recording opened from a file, and then with that
        // file's path.
        EXPECT_EQ(w->Label18.visible(), module1().dataFromFile == 1);
        if (module1().dataFromFile == 1) {
            EXPECT_EQ(w->Label18.caption(), path("two.txt"));
        }
        // No read-out and no band over the place the old plot was.
        EXPECT_FALSE(w->Label9.visible());
        w->Picture1_MouseMove(0, 0, inside.x(), inside.y());
        EXPECT_FALSE(w->Label9.visible());
        w->Picture1_MouseDown(1, 0, inside.x(), inside.y());
        // A press inside the old plot area starts no band.
        EXPECT_EQ(w->bandActive, 0);
        EXPECT_FALSE(w->Shape1.visible());
    }
}

TEST_F(Log1RecordingFile, UnsavedRecordingQuestionBeforeOpen)
{
    // A known good recording of 3 readings with the title "Cold room".
    ASSERT_TRUE(QFile::copy(QString(FIXTURES_DIR) + "/recording/entire_point.txt", path("good.txt")));
    // Cancel to the unsaved question ends Open before the file dialog. The 300 readings stay.
    ui.queueAnswer(platform::vbCancel);
    w->mnuOpen_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "The data on screen has not been saved. Open a file anyway and discard it?");
    EXPECT_EQ(ui.messages[0].style, platform::vbOKCancel | platform::vbCritical);
    EXPECT_EQ(ui.messages[0].title, "Warning");
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    EXPECT_EQ(module1().readingCount, Dynamic(300));

    // A saved recording is replaced without the question.
    module1().dataSaved = 1;
    ui.messages.clear();
    ui.queueFileName(path("good.txt"));
    w->mnuOpen_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    // Once saved, the recording is replaced without a question, and the fixture's 3 readings are
    // shown.
    EXPECT_EQ(module1().readingCount, Dynamic(3));
    EXPECT_EQ(module1().graphTitle, "Cold room");
}

TEST_F(Log1RecordingFile, EachFailedReadTellsWhyAndShowsTheDialogAgain)
{
    ASSERT_TRUE(writeFileBytes(path("other.txt"), "\"customfile\"\r\n\"rev01\"\r\n\"mV\"\r\n"));
    ASSERT_TRUE(writeFileBytes(path("short.txt"), "\"loggerfile\"\r\n\"rev02\"\r\n5\r\n"));
    // This reading line has a space between time and value where a TAB belongs.
    ASSERT_TRUE(writeFileBytes(path("tab.txt"), "\"loggerfile\"\r\n\"rev02\"\r\n1\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                                                "\"\"\r\n\"\"\r\n\"\"\r\n1\r\n1\r\n\"degC\"\r\n45000 21\r\n"));
    // A count of 16385 with no readings after it.
    ASSERT_TRUE(writeFileBytes(path("count.txt"), "\"loggerfile\"\r\n\"rev02\"\r\n16385\r\n"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    // Special files are not opened at all, whatever they would give.
    test_support::FeedingPipe pipe(path("pipe.txt"), fileBytes(QString(FIXTURES_DIR) + "/recording/entire_point.txt"));
    ASSERT_TRUE(pipe.made());
    // A link to /dev/zero gives bytes without end if it is read.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.txt")));
    // Values and times no graph can draw.
    const QByteArray head = "\"loggerfile\"\r\n\"rev02\"\r\n2\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n9\r\n\"degC\"\r\n";
    // Values near the double's range and times of ±1e15 parse as numbers but cannot be drawn.
    ASSERT_TRUE(writeFileBytes(path("huge.txt"), head + "45000.5\t1.7e308\r\n45000.6\t-1.7e308\r\n"));
    ASSERT_TRUE(writeFileBytes(path("far.txt"), head + "1e15\t21\r\n-1e15\t22\r\n"));
    struct Case {
        const char *name;
        const char *message;
    } cases[] = {
        {"other.txt", "This file is not a logger recording."},
        {"missing.txt", "The recording file does not exist."},
        {"short.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"tab.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"count.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"folder.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"pipe.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"zero.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"huge.txt", "The file cannot be read: it is damaged or not a complete recording."},
        {"far.txt", "The file cannot be read: it is damaged or not a complete recording."},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        ui.fileDialogs.clear();
        // OK to the unsaved question, the bad file in the first dialog, then Cancel in the dialog
        // shown again after the refusal.
        ui.queueAnswer(platform::vbOK);  // discard the unsaved recording
        ui.queueFileName(path(c.name));
        ui.queueFileCancel();  // the dialog again: cancelled
        w->mnuOpen_Click();
        // Exactly two messages, the question and the refusal, and two file dialogs, whatever the
        // file.
        ASSERT_EQ(ui.messages.size(), 2) << c.name;
        EXPECT_EQ(ui.messages[1].text, c.message) << c.name;
        EXPECT_EQ(ui.messages[1].style, platform::vbOKOnly | platform::vbInformation);
        EXPECT_EQ(ui.messages[1].title, "Sorry");
        EXPECT_EQ(ui.fileDialogs.size(), 2) << c.name;
        // The recording on screen stays as it was, and so does the file-name label.
        Module1 &m = module1();
        EXPECT_EQ(m.readingCount, Dynamic(300)) << c.name;
        EXPECT_EQ(m.dataFromFile, 0) << c.name;
        EXPECT_EQ(m.dataSaved, Dynamic(0)) << c.name;
        EXPECT_EQ(m.graphTitle, "Cold store") << c.name;
        // 64 is the input type of the recording from SetUp, so a refused read changes none of the
        // shown recording's fields.
        EXPECT_EQ(w->recordingInputType, Dynamic(64)) << c.name;
        EXPECT_FALSE(w->Label18.visible()) << c.name;
        EXPECT_TRUE(w->openFileName.isEmpty()) << c.name;
        // After the second dialog is cancelled, the retry state is back at 0 and no file name is
        // kept.
        EXPECT_EQ(w->openRetrying, Dynamic(0)) << c.name;
    }
}

TEST_F(Log1RecordingFile, RetryAfterAFailedReadOpensTheNextChoice)
{
    ASSERT_TRUE(writeFileBytes(path("bad.txt"), "not a recording"));
    ASSERT_TRUE(QFile::copy(QString(FIXTURES_DIR) + "/recording/zoomed_comma.txt", path("good.txt")));
    // Only one OK is queued: the unsaved question is asked once, before the first dialog, and not
    // again for the retry.
    ui.queueAnswer(platform::vbOK);
    ui.queueFileName(path("bad.txt"));
    ui.queueFileName(path("good.txt"));
    w->mnuOpen_Click();
    ASSERT_EQ(ui.messages.size(), 2);  // the unsaved question once, then the refusal
    Module1 &m = module1();
    EXPECT_EQ(m.readingCount, Dynamic(2));
    // 1.235 is read from a value written with decimal commas.
    EXPECT_DOUBLE_EQ(w->values[1].toNumber(), 1.235);  // written with decimal commas
    EXPECT_EQ(m.displayUnits, "bar");
    EXPECT_EQ(m.displayUnitCode, Dynamic(64)) << "units the table does not know keep the code";
    // The input type is left empty for this file.
    EXPECT_TRUE(w->recordingInputType.isEmpty());
    EXPECT_EQ(w->openFileName, path("good.txt"));
    EXPECT_EQ(w->openRetrying, Dynamic(0));
}

TEST_F(Log1RecordingFile, AfterAWrongFileAndCancelTheNextOpenAsksAgain)
{
    // A file that is not a recording is refused, and the dialog shown again is cancelled.
    ASSERT_TRUE(writeFileBytes(path("bad.txt"), "\"wrong\""));
    ui.queueAnswer(platform::vbOK);
    ui.queueFileName(path("bad.txt"));
    ui.queueFileCancel();
    w->mnuOpen_Click();
    ui.messages.clear();
    ui.queueAnswer(platform::vbCancel);
    // The recording on screen is still unsaved after the failed Open, so the next Open asks again.
    // Cancel stops it there.
    w->mnuOpen_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].style, platform::vbOKCancel | platform::vbCritical);
}

// The units line decides the multiplier and the unit code. "V rms" gives 2 whatever the file says,
// while "V rms " with a trailing space keeps 1 and takes another code. An empty or zero multiplier
// gives 1, and "degF" keeps the file's 3.
TEST_F(Log1RecordingFile, UnitsOfTheFileForceTheMultiplier)
{
    struct Case {
        const char *units;
        const char *multiplierLine;
        double multiplier;
        double unitCode;
    } cases[] = {{"V rms", "5", 2, 10}, {"V rms ", "5", 1, 11}, {"A rms", "", 1, 7},
                 {"A rms", "0", 1, 7},  {"degF", "3", 3, 1}};
    for (const Case &c : cases) {
        // Three readings, with the multiplier line and the units line taken from the case.
        const QByteArray bytes = "\"loggerfile\"\r\n\"rev02\"\r\n3\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n" +
                                 QByteArray(c.multiplierLine) + "\r\n9\r\n\"" + c.units +
                                 "\"\r\n45000.1\t1\r\n45000.2\t2\r\n45000.3\t3\r\n";
        ASSERT_TRUE(writeFileBytes(path("units.txt"), bytes));
        // Marked saved so each case's Open goes straight to the dialog.
        module1().dataSaved = 1;
        ui.queueFileName(path("units.txt"));
        w->mnuOpen_Click();
        EXPECT_EQ(module1().dataMultiplier, Dynamic(c.multiplier)) << c.units << "/" << c.multiplierLine;
        EXPECT_EQ(module1().displayUnitCode, Dynamic(c.unitCode)) << c.units;
    }
}

} // namespace
