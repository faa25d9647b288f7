// Main window start-up, layout and shut-down: the state start-up leaves, the order of its
// steps where it matters (no timer before the port and language are set), and the
// question for an unsaved recording at close.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/functions/function_dialogs.h"
#include "dialogs/langfrm/langfrm.h"
#include "files/language_file.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/comm_backend_memory.h"
#include "platform/date_serial.h"
#include "platform/form_registry.h"
#include "platform/menu_item.h"
#include "platform/process_end.h"
#include "platform/scripted_interaction.h"
#include "support/feeding_pipe.h"
#include "support/full_file_system.h"
#include "support/locked_folder.h"
#include "support/main_window_fixture.h"
#include "support/platform_test_helpers.h"

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace app;
using platform::Dynamic;

namespace {

// Helpers for the start-up and shut-down tests. They write loglang.txt and the settings file by
// relative path, so they land in the current folder, which is where the window looks for them.
class Log1Startup : public test_support::MainWindowTest {
protected:
    // The shipped language file and a settings file with the given user settings.
    void writeFiles(int port, int language, int baud, int fahrenheit, int usDate)
    {
        // QFile::copy does not overwrite an existing file. Every test that calls writeFiles more
        // than once removes loglang.txt between rounds so this copy can succeed.
        ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        // A default Module1 supplies every field not set here. Start-up then reads back exactly
        // these values plus those defaults.
        Module1 stored;
        stored.commPort = Int16(port);
        stored.languageIndex = language;
        stored.baudRate = baud;
        stored.fahrenheit = fahrenheit;
        stored.usDateFormat = usDate;
        stored.unitNames[30] = "mV";  // start-up replaces the units of 30 and 31
        stored.unitNames[31] = "mA";
        // Slot 20 is not among those start-up replaces, so it shows that other stored unit names
        // survive: the first test expects "bar" back.
        stored.unitNames[20] = "bar";
        writeSettingsFile(kSettingsFileName, stored);
    }

    // Starts the window of a start without the stored settings: its language question is
    // answered with the first language.
    static Log1 &startAnsweringTheLanguageQuestion()
    {
        // The timer can only fire while forms().Log1() runs an event loop for the modal language
        // question. It is destroyed when this function returns, so it answers no later question.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            // Checking formCreated first keeps the 5 ms poll from calling forms().langfrm() before
            // the language form exists.
            if (platform::formCreated<langfrm>() && forms().langfrm().shownModally()) {
                // The language is chosen before the form is hidden, so the load step resumes with
                // a language set.
                module1().languageIndex = 1;
                forms().langfrm().hide();
            }
        });
        answer.start(5);
        return forms().Log1();
    }

    // Gathers the nine intervals in a fixed order (Timer1 to Timer6, then Timer8, Timer9, Timer10;
    // Timer7 is not included). Tests can then compare one list, and before start-up sets the
    // timers each one reads 0.
    static QList<int> timerIntervals(Log1 &w)
    {
        QList<int> out;
        for (platform::Timer *t : {&w.Timer1, &w.Timer2, &w.Timer3, &w.Timer4, &w.Timer5, &w.Timer6,
                                   &w.Timer8, &w.Timer9, &w.Timer10})
            out << t->interval();
        return out;
    }

};

// Stored settings are port 2, language 1, 4800 baud, Fahrenheit and European dates. Every shared
// and window field is then compared with what start-up should leave.
TEST_F(Log1Startup, SharedStateAfterStartUp)
{
    writeFiles(2, 1, 4800, 1, 0);
    Log1 &w = forms().Log1();
    Module1 &m = module1();

    // Each row pairs the value read back as a Dynamic with the expected one. One loop can then
    // report every mismatch by name instead of stopping at the first.
    const std::pair<const char *, std::pair<Dynamic, Dynamic>> values[] = {
        {"baudRate", {m.baudRate, 4800}},
        {"edition", {int(m.edition), 1}},
        {"commPort", {int(m.commPort), 2}},
        {"languageIndex", {m.languageIndex, 1}},
        {"fahrenheit", {m.fahrenheit, 1}},
        {"usDateFormat", {m.usDateFormat, 0}},
        {"selectedMultiplier", {m.selectedMultiplier, 1}},
        {"inputType", {m.inputType, 1}},
        {"portReady", {m.portReady, 1}},
        {"portConfigured", {m.portConfigured, 1}},
        {"linkState", {m.linkState, 0}},
        {"linkSuspended", {m.linkSuspended, 0}},
        {"otherLoggerWarning", {int(m.otherLoggerWarning), 0}},
        {"clockConfirmed", {int(m.clockConfirmed), 0}},
        {"clockYear", {int(m.clockYear), 2024}},
        {"clockMonth", {int(m.clockMonth), 3}},
        {"clockDay", {int(m.clockDay), 5}},
        {"clockHour", {int(m.clockHour), 14}},
        {"clockMinute", {int(m.clockMinute), 7}},
        {"clockSecond", {int(m.clockSecond), 9}},
        {"unitNames(16)", {m.unitNames[16], "A rms"}},
        {"unitNames(18)", {m.unitNames[18], "V rms"}},
        {"unitNames(19)", {m.unitNames[19], "V rms "}},
        {"unitNames(24)", {m.unitNames[24], "A rms"}},
        {"unitNames(27)", {m.unitNames[27], "A rms"}},
        {"unitNames(28)", {m.unitNames[28], "V rms"}},
        {"unitNames(30)", {m.unitNames[30], "V rms"}},
        {"unitNames(31)", {m.unitNames[31], "A rms"}},
        {"unitNames(20)", {m.unitNames[20], "bar"}},
        {"degreeUnitNames(0)", {m.degreeUnitNames[0], "degC"}},
        {"degreeUnitNames(1)", {m.degreeUnitNames[1], "degF"}},
        {"helpFile", {m.helpFile, m.helpFileNames[1]}},
        {"printFontName", {w.printFontName, "Arial"}},
        {"graphFontName", {w.graphFontName, "Arial"}},
        {"printFontSize", {w.printFontSize, 10}},
        {"printTitleFontSize", {w.printTitleFontSize, 14}},
        {"labelFontSize", {w.labelFontSize, 9}},
        {"titleFontSize", {w.titleFontSize, 12}},
        {"headerFontSize", {w.headerFontSize, 8}},
        {"frameCaptionShown", {int(w.frameCaptionShown), 0}},
        {"dateOrderTag", {w.dateOrderTag, "Eur"}},
        {"fullDateTimeFormat", {w.fullDateTimeFormat, "dd/mm/yy hh:mm:ss"}},
        {"timeFormat", {w.timeFormat, "hh:mm:ss"}},
        {"applicationHelpFile", {w.applicationHelpFile, m.helpFileNames[1]}},
        {"line settings", {w.MSComm1.settings(), "4800,N,8,2"}},
        {"input length", {w.MSComm1.inputLen(), 0}},
        {"buffer size", {w.MSComm1.inBufferSize(), 32766}},
        {"progress max", {w.ProgressBar1.maximum(), 100}},
    };
    // EXPECT rather than ASSERT, so all failing rows are listed, each with both sides rendered by
    // toText.
    for (const auto &[name, pair] : values) {
        const auto &[actual, expected] = pair;
        EXPECT_TRUE(actual == expected) << name << ": " << actual.toText().toStdString()
                                        << " instead of " << expected.toText().toStdString();
    }
    EXPECT_FALSE(m.helpFile.isEmpty());
    EXPECT_FALSE(w.MSComm1.rtsEnable());
    EXPECT_TRUE(w.MSComm1.portOpen());
    // For example, 1000 in third place is Timer3, and the two final 100s are Timer9 and Timer10.
    EXPECT_EQ(timerIntervals(w), (QList<int>{200, 200, 1000, 900, 2000, 200, 1000, 100, 100}));
}

// Stored settings are port 1, 1200 baud, Celsius and US dates. The test checks what start-up
// shows, hides and enables.
TEST_F(Log1Startup, WindowAndControlsAfterStartUp)
{
    writeFiles(1, 1, 1200, 0, 1);
    Log1 &w = forms().Log1();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.caption(), QString::fromUtf8("Quorvane\u00ae Software"));
    EXPECT_EQ(w.Label8.caption(), QString::fromUtf8("Quorvane\u00ae"));
    EXPECT_DOUBLE_EQ(w.Label8.fontSize(), 13.5);
    EXPECT_EQ(w.MSComm1.settings(), "1200,N,8,2");
    // With usDate 1 the tag is "US"; the first test, with usDate 0, expects "Eur".
    EXPECT_EQ(w.dateOrderTag, "US");
    EXPECT_TRUE(w.mnudegC.checked());
    EXPECT_FALSE(w.mnudegF.checked());

    // Label8 and Label28 are checked as visible just after this list. Labels named in neither list
    // are not checked.
    for (platform::Label *l : {&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.Label5, &w.Label6,
                               &w.Label7, &w.Label9, &w.Label10, &w.Label11, &w.Label12, &w.Label13,
                               &w.Label14, &w.Label15, &w.Label16, &w.Label17, &w.Label18, &w.Label19,
                               &w.Label21, &w.Label22, &w.Label23, &w.Label24, &w.Label25, &w.Label27,
                               &w.Label29, &w.Label30, &w.Label31, &w.Label32, &w.Label33, &w.Label34,
                               &w.Label35, &w.Label40})
        EXPECT_FALSE(l->visible()) << l->caption().toStdString();
    EXPECT_TRUE(w.Label8.visible());
    EXPECT_TRUE(w.Label28.visible());
    EXPECT_TRUE(w.Picture2.visible());
    // isHidden reads each control's own hidden flag, so the check holds whether or not its parent
    // is shown.
    for (QWidget *c : std::initializer_list<QWidget *>{&w.Picture3, &w.Picture4, &w.Picture5, &w.Picture6,
                                                      &w.Shape1, &w.ProgressBar1, &w.Frame2, &w.Command2,
                                                      &w.Command3, &w.Command5, &w.Command6})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    for (platform::MenuItem *item : {&w.mnuSaveTXT, &w.mnuPGraph, &w.mnuPData, &w.mnuGClip})
        EXPECT_FALSE(item->enabled());
    EXPECT_TRUE(w.mnuOpen.enabled());
    EXPECT_FALSE(w.mnuFunc.visible());
    EXPECT_FALSE(w.mnuScale.visible());

    // The about box and the first function dialog come first, created by the load step.
    EXPECT_EQ(platform::createdForms().mid(0, 3), (QStringList{"Log1", "about2", "Func1"}));
    // Func1 is already in createdForms, so this returns the dialog the load step made, with its
    // label and all 30 options hidden.
    Func1 &f = forms().Func1();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Label1.visible());
    for (int k = 1; k <= 30; ++k)
        EXPECT_FALSE(f.option(k).visible()) << k;
}

TEST_F(Log1Startup, FirstRunAsksTheLanguageBeforeAnyTimerRuns)
{
    // No language file and no settings file.
    struct Seen {
        // asked starts false and mainVisible true, so if the question never comes, the checks
        // below fail rather than pass.
        bool asked = false;
        bool mainVisible = true;
        QList<int> intervals;
        QByteArray written;
    } seen;
    // Polls from inside the load step's modal loop, to take a snapshot at the moment the language
    // question is shown.
    QTimer watch;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!platform::formCreated<langfrm>() || !forms().langfrm().shownModally()) {
            // After 20 s without the question, polling stops so the outer call is not kept busy.
            // seen.asked then stays false.
            if (clock.elapsed() > 20000)
                watch.stop();  // give up; the assertions below report it
            return;
        }
        Log1 &w = forms().Log1();  // still in its load step
        seen.asked = true;
        seen.mainVisible = w.isVisible();
        seen.intervals = timerIntervals(w);
        // A null port counts as nothing written.
        seen.written = port ? port->written() : QByteArray();
        // Answering lets the load step go on. Stopping the watch makes sure the question is
        // answered only once.
        module1().languageIndex = 1;
        forms().langfrm().hide();
        watch.stop();
    });
    watch.start(5);

    Log1 &w = forms().Log1();
    ASSERT_TRUE(seen.asked);
    EXPECT_FALSE(seen.mainVisible);
    // Nine zeros: no timer has been given an interval while the question is open, so none can run
    // before the port and language are set.
    EXPECT_EQ(seen.intervals, (QList<int>(9, 0)));
    EXPECT_TRUE(seen.written.isEmpty());
    // With no settings file, start-up uses port 1, 1200 baud, European dates and Celsius.
    EXPECT_EQ(w.MSComm1.settings(), "1200,N,8,2");
    EXPECT_EQ(module1().commPort, 1);
    EXPECT_EQ(w.dateOrderTag, "Eur");
    EXPECT_TRUE(w.mnudegC.checked());
    EXPECT_TRUE(w.isVisible());
    // Once the question is answered, Timer1 gets the 200 of a normal start.
    EXPECT_EQ(timerIntervals(w).first(), 200);

    // Without a language file every caption taken from a language row is empty.
    for (platform::MenuItem *item : {&w.mnuFile, &w.mnuSetTime, &w.mnuDownload, &w.mnuPort, &w.mnuExit})
        EXPECT_EQ(item->caption(), "");
    for (platform::Label *l : {&w.Label5, &w.Label11, &w.Label23, &w.Label24})
        EXPECT_EQ(l->caption(), "");
    EXPECT_EQ(w.Command1.caption(), "");
    EXPECT_EQ(forms().frmTimeset().caption(), "");
    EXPECT_EQ(forms().frmPort().caption(), "");
}

TEST_F(Log1Startup, StoredBaudRateChoosesTheLineSettings)
{
    // Only 4800 keeps its own rate; every other stored rate, 2400 and 9600 included, gives 1200.
    const std::pair<int, const char *> cases[] = {
        {4800, "4800,N,8,2"}, {1200, "1200,N,8,2"}, {2400, "1200,N,8,2"}, {9600, "1200,N,8,2"}};
    for (const auto &[baud, settings] : cases) {
        writeFiles(1, 1, baud, 0, 0);
        EXPECT_EQ(forms().Log1().MSComm1.settings(), settings) << baud;
        // Each round clears the forms, the shared module state and the language file, so the next
        // writeFiles copy succeeds and start-up runs afresh.
        platform::destroyAllForms();
        resetModule1();
        QFile::remove("loglang.txt");
    }
}

// Starts the window, then removes the settings file, so any settings file seen afterwards was
// written by closing.
class Log1Shutdown : public Log1Startup {
protected:
    void SetUp() override
    {
        Log1Startup::SetUp();
        // Port 3 differs from the default of 1, so reading the file back after exit shows the
        // stored port was kept.
        writeFiles(3, 1, 1200, 0, 0);
        forms().Log1();
        QFile::remove(kSettingsFileName);  // to see whether closing writes it
    }
};

TEST_F(Log1Shutdown, UnsavedRecordingAsksAndCancelKeepsTheWindow)
{
    Module1 &m = module1();
    Log1 &w = forms().Log1();
    // A complete download (100) that is not saved (0) is the case that makes closing ask.
    m.downloadProgress = 100;
    m.dataSaved = 0;
    // The scripted message box returns the queued answer. Cancel must leave the window shown, the
    // process running, no settings file written and the port open.
    ui.queueAnswer(platform::vbCancel);
    w.close();

    ASSERT_EQ(ui.messages.size(), 1);
    const platform::MsgBoxCall &c = ui.messages.first();
    EXPECT_EQ(c.text, m.langText(143));
    EXPECT_EQ(c.title, m.langText(74));
    // Text and title come from language rows 143 and 74. This check keeps the comparisons from
    // passing on two empty strings.
    EXPECT_FALSE(c.text.isEmpty());
    EXPECT_EQ(c.buttons, platform::vbOKCancel);
    EXPECT_EQ(c.icon, platform::vbCritical);
    // A default button of 2 makes Cancel the default in an OK/Cancel box.
    EXPECT_EQ(c.defaultButton, 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_FALSE(QFile::exists(kSettingsFileName));
    EXPECT_TRUE(w.MSComm1.portOpen());

    // Exit asks the same question; OK writes the settings, lets go of the port and ends the
    // process.
    ui.queueAnswer(platform::vbOK);
    // Exit runs through the same question; OK gives end code 0 after the settings are written and
    // the port is closed.
    w.mnuExit_Click();
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(endCodes, QList<int>{0});
    EXPECT_FALSE(w.MSComm1.portOpen());
    ASSERT_TRUE(QFile::exists(kSettingsFileName));
    // Reading into a fresh Module1 means the port 3 can only have come from the written file.
    Module1 back;
    ASSERT_TRUE(readSettingsFile(kSettingsFileName, back).ok());
    EXPECT_EQ(back.commPort, 3);
}

TEST_F(Log1Shutdown, NothingUnsavedClosesWithoutAsking)
{
    struct Case {
        Dynamic downloadProgress;
        Dynamic dataSaved;
    } cases[] = {{Dynamic(), Dynamic()}, {0, 0}, {100, 1}, {0, Dynamic()}};
    Module1 &m = module1();
    Log1 &w = forms().Log1();
    for (const Case &c : cases) {
        m.downloadProgress = c.downloadProgress;
        m.dataSaved = c.dataSaved;
        endCodes.clear();
        QFile::remove(kSettingsFileName);
        // Each round closes the window, so it is shown again first for close to run once more.
        w.showModeless();
        w.close();
        EXPECT_TRUE(ui.messages.isEmpty()) << c.downloadProgress.toText().toStdString();
        EXPECT_EQ(endCodes, QList<int>{0});
        EXPECT_TRUE(QFile::exists(kSettingsFileName));
    }
}

TEST_F(Log1Shutdown, ResizeRedrawsTheGraphOnlyWithACompleteRecording)
{
    Log1 &w = forms().Log1();
    Module1 &m = module1();
    // 200 samples on a sine around 20 with amplitude 10, spaced one minute apart (1/1440 of a
    // day). For example, i = 10 gives 20 + 10·sin(1) ≈ 28.41.
    m.shownCount = 200;
    m.displayUnits = "degC";
    m.displayUnitCode = 17;
    for (int i = 1; i <= 200; ++i) {
        w.shownValues[i] = 20 + 10 * std::sin(i / 10.0);
        w.shownTimes[i] = 45000.25 + i / 1440.0;
    }
    // Counts pixels that are exactly qRgb(255, 0, 0), the colour the test takes as the curve.
    const auto curvePixels = [&w] {
        const QImage img = w.Picture1.image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    struct Case {
        Dynamic downloadProgress;
        bool redrawn;
    } cases[] = {{Dynamic(), false}, {50, false}, {100, true}};
    // Each round shrinks the height by 300 twips (11700, then 11400, then 11100), so every
    // setSizeTw is a real change that causes a resize.
    int height = 12000;
    for (const Case &c : cases) {
        m.downloadProgress = c.downloadProgress;
        // cls clears the picture first, so any red pixels afterwards come from a redraw during
        // this resize.
        w.Picture1.cls();
        height -= 300;
        w.setSizeTw(16000, height);
        QElapsedTimer clock;
        clock.start();
        // Waits up to 10 s for the layout to settle, meaning Picture1's height is within 15 twips
        // of 62% of the window's own height.
        while (std::abs(w.Picture1.heightTw() - 0.62 * w.ownHeightTw()) > 15 && clock.elapsed() < 10000)
            QTest::qWait(10);
        EXPECT_NEAR(w.Picture1.heightTw(), 0.62 * w.ownHeightTw(), 15);
        // Only a progress of 100 redraws the curve; empty and 50 leave the picture blank.
        EXPECT_EQ(curvePixels() > 0, c.redrawn) << c.downloadProgress.toText().toStdString();
    }
}

TEST_F(Log1Shutdown, ResizeMovesTheControlsByTheRules)
{
    Log1 &w = forms().Log1();
    w.setSizeTw(15000, 12000);
    QElapsedTimer clock;
    clock.start();
    // The tolerance is 15 × 50 = 750 twips. The window system may not grant the exact size, so the
    // test waits only until it comes near, then uses the real size.
    while (std::abs(w.heightTw() - 12000) > 15 * 50 && clock.elapsed() < 5000)
        QTest::qWait(10);
    // The window's own size, without the frame the window system draws.
    const double W = w.ownWidthTw(), H = w.ownHeightTw();
    // At a layout scale of 1, a pixel is 15 twips; at 2 it is 7.5. Tolerances are whole multiples
    // of this, to allow for rounding to pixels.
    const double px = 15 / w.layoutScale();  // a pixel in twips: positions are whole pixels
    EXPECT_NEAR(w.Picture1.widthTw(), 0.95 * W, px);
    EXPECT_NEAR(w.Picture1.heightTw(), 0.62 * H, px);
    EXPECT_NEAR(w.Command2.topTw(), 0.8 * H, px);
    EXPECT_NEAR(w.Command3.topTw(), w.Command2.topTw() + 360, px);
    EXPECT_EQ(w.Frame2.topTw(), w.Command2.topTw());
    EXPECT_EQ(w.Label15.topTw(), w.Command2.topTw());
    EXPECT_NEAR(w.Label14.topTw(), w.Label15.topTw() + 240, px);
    EXPECT_EQ(w.Label16.topTw(), w.Label14.topTw());
    EXPECT_EQ(w.Label17.topTw(), w.Label14.topTw());
    EXPECT_NEAR(w.ProgressBar1.topTw(), w.Label14.topTw() + 240, px);
    // Two pixels of tolerance, because the expected value comes from two rounded positions.
    EXPECT_NEAR(w.Label7.topTw(), w.Picture1.topTw() + w.Picture1.heightTw() - 820, 2 * px);
}

TEST_F(Log1Startup, SettingsNotReadCompletelyAreKeptAsBackupAtExit)
{
    struct Case {
        const char *what;
        bool languageFile;
        QByteArray settingsTail;  // appended to a complete settings file, or cuts it short
        bool cutShort;
        bool backup;
    };
    // A backup is expected when the language file is missing, so the settings are never read, and
    // when the settings file is cut to half. It is not expected when both files are complete.
    const Case cases[] = {
        {"no language file: the settings file is not read at all", false, {}, false, true},
        {"settings file cut short", true, {}, true, true},
        {"read completely: nothing to keep", true, {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFiles(3, 2, 4800, 1, 1);
        if (!c.languageFile)
            QFile::remove("loglang.txt");
        QByteArray stored = test_support::fileBytes(kSettingsFileName);
        if (c.cutShort) {
            // For example, a 600-byte file is cut to 300 bytes. stored then holds what start-up
            // finds, which the backup must equal.
            stored.truncate(stored.size() / 2);
            QFile f(kSettingsFileName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(stored);
        }
        // A backup left from an earlier round would pass the exists check, so it is removed first.
        QFile::remove(settingsBackupPath(kSettingsFileName));
        // When the settings are not used, start-up asks for the language and the helper answers.
        // With complete files no question comes and the helper's timer does nothing.
        Log1 &w = startAnsweringTheLanguageQuestion();
        w.close();
        EXPECT_EQ(endCodes, QList<int>{0});
        ASSERT_TRUE(QFile::exists(kSettingsFileName));
        EXPECT_EQ(QFile::exists(settingsBackupPath(kSettingsFileName)), c.backup);
        if (c.backup) {
            // The backup must hold the bytes as they were found, not the defaults written at exit.
            EXPECT_EQ(test_support::fileBytes(settingsBackupPath(kSettingsFileName)), stored);
        }

        platform::destroyAllForms();
        resetModule1();
        endCodes.clear();
        QFile::remove("loglang.txt");
        QFile::remove(kSettingsFileName);
    }
}

// A language file that cannot be read leaves the settings file unread at every start, and
// each exit writes the defaults. Each start says at once which file could not be read, so
// the user knows what to mend. The first exit keeps the user's settings in a copy and says
// where; a second start that fails the same way keeps that copy: the settings are not lost.
TEST_F(Log1Startup, TwoStartsWithADamagedLanguageFileLeaveTheUsersSettingsInAFile)
{
    // A non-empty shipped file keeps the cut-short case from being just another empty file.
    const QByteArray shipped = test_support::fileBytes(QStringLiteral(DATA_DIR "/loglang.txt"));
    ASSERT_FALSE(shipped.isEmpty());
    struct Case {
        const char *what;
        QByteArray language;
    };
    // The three damages: half the bytes; spaces appended past kMaxLanguageFileBytes; and the first
    // byte replaced by '9'.
    const Case cases[] = {
        {"cut short", shipped.left(shipped.size() / 2)},
        {"over-size", shipped + QByteArray(int(kMaxLanguageFileBytes), ' ')},
        {"more languages than the program holds", "9" + shipped.mid(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFiles(3, 2, 4800, 1, 1);
        // Values that writeFiles never sets make it plain that the backup holds the user's own
        // file and not defaults.
        Module1 user;
        ASSERT_TRUE(readSettingsFile(kSettingsFileName, user).ok());
        user.recallCaptions[4] = "Tank 7";
        user.customScaleTable[3] = 12.5;
        writeSettingsFile(kSettingsFileName, user);
        const QByteArray settings = test_support::fileBytes(kSettingsFileName);
        ASSERT_TRUE(test_support::writeFileBytes("loglang.txt", c.language));

        // The first exit writes defaults and keeps the user's file as the backup. The second start
        // fails the same way and must not replace that backup with the first exit's defaults.
        for (int start = 1; start <= 2; ++start) {
            startAnsweringTheLanguageQuestion().close();
            EXPECT_EQ(endCodes, QList<int>{0});
            platform::destroyAllForms();
            resetModule1();
            endCodes.clear();
        }
        EXPECT_EQ(test_support::fileBytes(settingsBackupPath(kSettingsFileName)), settings);
        // Exactly these two files: no second backup or other numbered copy.
        EXPECT_EQ(QDir().entryList({"logger1.ini*"}, QDir::Files),
                  (QStringList{"logger1.ini", "logger1.ini.bak"}));
        // Told at each start, and once at the exit that made the copy.
        ASSERT_EQ(ui.messages.size(), 3);
        const QString unread = "The language file could not be read, so the program shows no menus and does not use "
                               "the stored settings. Mend or replace this file, then start the program again:\n\n" +
                               QDir::toNativeSeparators(QFileInfo("loglang.txt").absoluteFilePath());
        // Messages 0 and 2 are the warnings given at each start; message 1 comes at the first
        // exit. startsWith lets the text continue after the path.
        for (int i : {0, 2})
            EXPECT_TRUE(ui.messages[i].text.startsWith(unread)) << ui.messages[i].text.toStdString();
        const QString backup = QDir::toNativeSeparators(QFileInfo(settingsBackupPath(kSettingsFileName)).absoluteFilePath());
        EXPECT_EQ(ui.messages[1].text, "The language file or the settings file could not be read completely at this "
                                       "start, so the stored settings were not used. They are kept in this file:\n\n" +
                                           backup);

        ui.messages.clear();
        // Removes both settings files and the language file, so the next case starts in an empty
        // folder.
        for (const QString &name : QDir().entryList({"logger1.ini*", "loglang.txt"}, QDir::Files))
            QFile::remove(name);
    }
}

// Settings that cannot be written at exit are reported in a message box, with the reason,
// before the program ends; the old settings file stays as it was.
TEST_F(Log1Startup, SettingsThatCannotBeWrittenAtExitAreReportedBeforeTheProgramEnds)
{
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "a folder where no file can be created");
        test_support::LockedFolder locked;
        test_support::FullFileSystem full(test_support::FullKind::SizeLimit);
        // The current folder becomes the damaged one, so writeFiles and the window's relative
        // settings path both land there.
        ASSERT_TRUE(QDir::setCurrent(fullDisk ? full.folder() : locked.folder()));
        writeFiles(3, 1, 1200, 0, 0);
        const QByteArray stored = test_support::fileBytes(kSettingsFileName);
        Log1 &w = forms().Log1();
        // The folder is filled or locked only after start-up, so reading works and only the write
        // at exit fails.
        if (!(fullDisk ? full.fill() : locked.lock()))
            GTEST_SKIP() << locked.why();
        // -1 marks that the box never opened. While the box is open, the end codes are copied; an
        // empty copy means the process had not ended yet.
        QList<int> endedBeforeTheMessage = {-1};
        ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) { endedBeforeTheMessage = endCodes; };
        w.close();
        // Space and permissions are given back before the checks and before the folder is changed
        // for the next round.
        full.release();
        locked.unlock();

        ASSERT_EQ(ui.messages.size(), 1);
        const QString text = ui.messages[0].text;
        // The settings file is named once, in full, the reason after it.
        const QString file = QDir::toNativeSeparators(QFileInfo(kSettingsFileName).absoluteFilePath());
        EXPECT_TRUE(text.startsWith("The settings could not be saved; the settings file is left as it was.\n\n" +
                                    file + "\n\n"))
            << text.toStdString();
        // The path appears once: the reason that follows it names the folder, not the file again.
        EXPECT_EQ(text.count(file), 1) << text.toStdString();
        if (!fullDisk) {
            EXPECT_TRUE(text.endsWith("No new file can be created in this folder, so the old file was left as it was:\n" +
                                      QDir::toNativeSeparators(locked.folder())))
                << text.toStdString();
        }
        EXPECT_EQ(ui.messages[0].title, "Sorry");
        EXPECT_TRUE(endedBeforeTheMessage.isEmpty());
        EXPECT_EQ(endCodes, QList<int>{0});
        // The old file's bytes are unchanged, so a failed write leaves the original whole.
        EXPECT_EQ(test_support::fileBytes(kSettingsFileName), stored);

        ui.whileMessageBoxOpen = nullptr;
        ui.messages.clear();
        platform::destroyAllForms();
        resetModule1();
        endCodes.clear();
        // Returns to the fixture's folder before this round's helpers are destroyed.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
}

TEST_F(Log1Startup, ASettingsFileThatIsAPipeOrADeviceIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    Module1 stored;
    stored.commPort = 3;
    stored.languageIndex = 2;
    // Good settings in file form, lines joined by CRLF with a final CRLF. If they were read, they
    // would give language 2 and port 3.
    const QByteArray good = settingsFileLines(stored).join("\r\n").toUtf8() + "\r\n";
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe with good settings behind it" : "a link to /dev/zero");
        // std::optional lets the pipe exist only in the pipe round; reset ends it before the name
        // is removed.
        std::optional<test_support::FeedingPipe> feeder;
        if (pipe)
            feeder.emplace(kSettingsFileName, good);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", kSettingsFileName));
        Log1 &w = startAnsweringTheLanguageQuestion();
        EXPECT_TRUE(w.isVisible());
        // Language 1 and port 1 can only come from the question and the defaults; reading the good
        // settings would give 2 and 3.
        EXPECT_EQ(module1().languageIndex, Dynamic(1)) << "asked, not read";
        EXPECT_EQ(module1().commPort, 1);
        w.close();
        EXPECT_EQ(endCodes, QList<int>{0});
        // What could not be read is left as it was: no copy, no new file in its place.
        const QFileInfo left(kSettingsFileName);
        // Exit left the pipe as a non-regular file and the link as a link, replacing neither.
        EXPECT_TRUE(pipe ? !left.isFile() && left.exists() : left.isSymLink());
        EXPECT_FALSE(QFile::exists(settingsBackupPath(kSettingsFileName)));

        platform::destroyAllForms();
        resetModule1();
        endCodes.clear();
        feeder.reset();
        QFile::remove(kSettingsFileName);
    }
}

TEST_F(Log1Startup, WindowFitsTheScreenItOpensOn)
{
    // The layout's 1200 x 900 pixels do not fit the test screen: the window and its
    // smallest size are limited to the available area, with its top-left corner (title
    // bar, menus) on the screen.
    writeFiles(1, 1, 1200, 0, 0);
    Log1 &w = forms().Log1();
    const QRect area = w.screen()->availableGeometry();
    // The check is only meaningful on a screen less than 900 pixels high.
    ASSERT_LT(area.height(), 900);
    // frameAllowance adds the frame the window system draws, so sizes are compared as outer sizes.
    const QSize frame = w.frameAllowance();
    EXPECT_LE(w.height() + frame.height(), area.height());
    EXPECT_LE(w.width() + frame.width(), area.width());
    EXPECT_LE(w.minimumHeight() + frame.height(), area.height());
    EXPECT_LE(w.minimumWidth() + frame.width(), area.width());
    EXPECT_GE(w.frameGeometry().top(), area.top());
    EXPECT_GE(w.frameGeometry().left(), area.left());
}

TEST_F(Log1Startup, WindowAndItsMenusAreOnTheScreen)
{
    // Each menu of the menu bar opens inside the screen, below the window's top edge.
    // With QUORVANE_SCREENSHOTS naming a folder, the screen is saved there with each menu
    // open (for a look under a real X server: QT_QPA_PLATFORM=xcb in xvfb-run).
    writeFiles(1, 1, 1200, 0, 0);
    Log1 &w = forms().Log1();
    QScreen *screen = w.screen();
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry().topLeft()));
    // Screenshots are taken only when the variable names a folder; otherwise save does nothing.
    const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    const auto save = [&](const QString &name) {
        if (!shots.isEmpty())
            screen->grabWindow(0).save(shots + "/" + name + ".png");
    };
    // Gives the window time to be drawn before the first screenshot.
    QTest::qWait(200);
    save("main-window");
    for (platform::MenuItem *item : {&w.mnuFile, &w.mnuDate, &w.mnuHelp}) {
        QMenu *menu = item->menu();
        ASSERT_NE(menu, nullptr);
        // setActiveAction opens the menu as a click on the bar would; qWaitFor then waits up to 5
        // s for it to appear.
        w.menuBar()->setActiveAction(item->action());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        // A further 100 ms lets the menu's final position settle before it is measured.
        QTest::qWait(100);
        const QRect shown = menu->geometry();
        EXPECT_TRUE(screen->geometry().contains(shown))
            << item->caption().toStdString() << " at " << shown.x() << "," << shown.y() << " "
            << shown.width() << "x" << shown.height();
        EXPECT_GE(shown.top(), w.geometry().top());
        // '&' is removed from the caption to make the file name.
        save("menu-" + QString(item->caption()).remove('&'));
        // Each menu is hidden before the next one opens, so only one is measured at a time.
        menu->hide();
    }
}

// The window is built directly, not through forms(), and is never shown or resized.
TEST_F(Log1Startup, FirstLayoutFollowsTheResizeRules)
{
    // Before the window is ever shown or resized, its controls already stand where the
    // resize rules put them for its size.
    Log1 w;
    const double W = w.ownWidthTw(), H = w.ownHeightTw();
    const double px = 15 / w.layoutScale();  // a pixel in twips: positions are whole pixels
    EXPECT_NEAR(w.Picture1.widthTw(), 0.95 * W, px);
    EXPECT_NEAR(w.Picture1.heightTw(), 0.62 * H, px);
    EXPECT_NEAR(w.Command2.topTw(), 0.8 * H, px);
    EXPECT_NEAR(w.Command3.topTw(), w.Command2.topTw() + 360, px);
    // 480 twips is the 240 from Label15 to Label14 plus the 240 from Label14 to the bar, Label15
    // being level with Command2. That makes two rounded steps, hence two pixels of tolerance.
    EXPECT_NEAR(w.ProgressBar1.topTw(), w.Command2.topTw() + 480, 2 * px);
    EXPECT_NEAR(w.Label7.topTw(), w.Picture1.topTw() + w.Picture1.heightTw() - 820, 2 * px);
}

} // namespace
