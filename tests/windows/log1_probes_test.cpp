// Probe loggers in the main window: the Function menu from the shipped probe-definition
// file, the recall of the connected logger's function, a missing or short file, the
// Function menu commands with and without a rescale, and the recall across a restart.
#include "core/recall_table.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/functions/function_dialogs.h"
#include "platform/statement_file.h"
#include "support/platform_test_helpers.h"
#include "support/probe_logger_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::oneByteHeader;
using test_support::whenShownModally;

namespace {

const QByteArray kProbeHeader = oneByteHeader(16);  // logger 513, 100 readings

// 100 raw readings 1, 2, .., 100.
QByteArray rampBlock()
{
    QByteArray b;
    for (int i = 1; i <= 100; ++i)
        b += char(i);
    return b;
}

class Log1Probes : public test_support::ProbeLoggerTest {
protected:
    // A recall row for logger 513 in row 4 of the settings file.
    void storeLogger513(const Dynamic &multiplier, const QString &units, const QString &caption)
    {
        writeSettings([&](Module1 &s) {
            s.recallLoggerNumbers[4] = 513;
            s.recallMultipliers[4] = multiplier;
            s.recallUnits[4] = units;
            s.recallCaptions[4] = caption;
        });
    }

    // Chooses row `row` in dialog D with OK; `answer` is the answer to the rescale question
    // when one is expected (0: none).
    template <class D>
    void chooseRow(Log1 &w, int row, int answer = 0)
    {
        if (answer != 0)
            ui.queueAnswer(answer);
        whenShownModally<D>(&w, [row](D &d) {
            d.option(row).click();
            d.Command1.click();
        });
    }
};

} // namespace

TEST_F(Log1Probes, HeaderOfAProbeLoggerGivesTheShippedSetsAndItsStoredFunction)
{
    storeLogger513(20, "A rms", "5 A range");
    Log1 &w = start();
    Module1 &m = module1();
    EXPECT_EQ(w.func01.caption(), "func01");
    readHeader(w, kProbeHeader);
    ASSERT_EQ(w.headerDone, 1);
    EXPECT_TRUE(ui.messages.isEmpty());

    EXPECT_TRUE(w.mnuFunc.visible());
    EXPECT_FALSE(w.mnudegF.visible());
    EXPECT_EQ(w.func01.caption(), "AC Current Clamps");
    EXPECT_EQ(w.func02.caption(), "Flexible Probes and Voltage");
    EXPECT_TRUE(w.func01.visible());
    EXPECT_TRUE(w.func02.visible());
    EXPECT_FALSE(w.func03.visible());  // the third set is free

    EXPECT_EQ(m.recallRow, Dynamic(4));
    EXPECT_EQ(w.Label34.caption(), "5 A range");
    EXPECT_TRUE(w.Label34.visible());
    EXPECT_EQ(m.currentUnits, "A rms");
    EXPECT_EQ(m.selectedMultiplier, Dynamic(20));
    EXPECT_EQ(m.functionWithoutUnits, 0);
    EXPECT_EQ(m.recallCaptions[11], Dynamic("5 A range"));
}

TEST_F(Log1Probes, ANewLoggerWithoutAFunctionCannotBeDownloaded)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w, kProbeHeader);
    EXPECT_EQ(m.functionWithoutUnits, 1);
    EXPECT_EQ(m.recallRow, Dynamic(10));
    EXPECT_EQ(m.recallLoggerNumbers[10], Dynamic(513));
    EXPECT_EQ(m.selectedMultiplier, Dynamic(1));

    w.mnuDownload_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, m.langText(71));
    EXPECT_EQ(w.downloadRequested, 0);

    // A function chosen: Download goes on.
    chooseRow<Func1>(w, 2);
    w.func01_Click();
    EXPECT_EQ(m.functionWithoutUnits, 0);
    m.clockConfirmed = 1;
    w.mnuDownload_Click();
    EXPECT_EQ(w.downloadRequested, 1);
}

TEST_F(Log1Probes, AMissingOrShortFileEndsTheProgramWithoutWritingTheSettings)
{
    struct Case {
        const char *name;
        QByteArray file;  // empty: no file at all
    };
    QByteArray shipped = test_support::fileBytes(QStringLiteral(DATA_DIR "/probes.dat"));
    // 281 fields: the last multiplier is missing.
    QByteArray shortFile = shipped.left(shipped.lastIndexOf(',') + 1);
    const Case cases[] = {{"missing", {}}, {"281 fields", shortFile}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("probes.dat"));
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(test_support::writeFileBytes(dir.filePath("probes.dat"), c.file));
        }
        writeSettings();
        const QByteArray settingsBefore = test_support::fileBytes(kSettingsFileName);
        Log1 &w = start();
        readHeader(w, kProbeHeader);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, "Probes.dat is missing.");
        EXPECT_EQ(ui.messages[0].title, "Cannot run program");
        EXPECT_EQ(ui.messages[0].icon, platform::vbInformation);
        EXPECT_EQ(ui.messages[0].buttons, platform::vbOKOnly);
        EXPECT_EQ(endCodes, QList<int>{1});
        EXPECT_EQ(test_support::fileBytes(kSettingsFileName), settingsBefore);
        platform::destroyAllForms();
        resetModule1();
        ui.messages.clear();
        endCodes.clear();
    }
}

TEST_F(Log1Probes, AMissingFileWithAnUnsavedRecordingAsksBeforeEnding)
{
    QFile::remove(dir.filePath("probes.dat"));
    Log1 &w = start();
    Module1 &m = module1();
    m.downloadProgress = 100;
    m.dataSaved = 0;

    // Cancel: the program runs on, the probe logger without a function.
    ui.queueAnswer(platform::vbOK);
    ui.queueAnswer(platform::vbCancel);
    readHeader(w, kProbeHeader);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text, m.langText(143));
    EXPECT_EQ(ui.messages[1].buttons, platform::vbOKCancel);
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_EQ(w.headerDone, 1);
    EXPECT_EQ(m.functionWithoutUnits, 1);
    EXPECT_EQ(m.selectedMultiplier, Dynamic(1));
    EXPECT_EQ(m.currentUnits, "");
    m.dataSaved = 1;  // no unsaved question in the way of the next check
    w.mnuDownload_Click();
    EXPECT_EQ(ui.messages.last().text, m.langText(71));
    EXPECT_EQ(w.downloadRequested, 0);

    // OK ends it.
    m.dataSaved = 0;
    ui.messages.clear();
    ui.queueAnswer(platform::vbOK);
    ui.queueAnswer(platform::vbOK);
    readHeader(w, kProbeHeader);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(endCodes, QList<int>{1});
}

TEST_F(Log1Probes, AStoredLoggerNumberThatIsNotANumberLeavesTheLoggerWithoutFunction)
{
    writeSettings([](Module1 &s) {
        s.recallLoggerNumbers[1] = "abc";
        s.recallUnits[11] = "A rms";
    });
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w, kProbeHeader);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_EQ(m.functionWithoutUnits, 1);
    EXPECT_EQ(m.selectedMultiplier, Dynamic(1));
    EXPECT_EQ(m.currentUnits, "");
    EXPECT_EQ(w.func01.caption(), "AC Current Clamps");
}

TEST_F(Log1Probes, FunctionChosenInTheFirstSetIsStoredShownAndRecalledAtOnce)
{
    storeLogger513(20, "A rms", "5 A range");
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w, kProbeHeader);
    w.Label21.setCaption("old");

    // Row 13 of set 1: "100 A range", "A rms", 1.
    chooseRow<Func1>(w, 13);
    w.func01_Click();
    for (int r : {4, 11}) {
        EXPECT_EQ(m.recallLoggerNumbers[r], Dynamic(513)) << r;
        EXPECT_EQ(m.recallMultipliers[r], Dynamic(1)) << r;
        EXPECT_EQ(m.recallUnits[r], Dynamic("A rms")) << r;
        EXPECT_EQ(m.recallCaptions[r], Dynamic("100 A range")) << r;
    }
    EXPECT_EQ(w.Label21.caption(), "A rms");
    EXPECT_TRUE(w.Label34.visible());
    EXPECT_EQ(m.linkState, 1);  // the header is read again ...
    readHeader(w, kProbeHeader);
    EXPECT_EQ(w.Label34.caption(), "100 A range");  // ... and the choice recalled
    EXPECT_EQ(m.selectedMultiplier, Dynamic(1));

    // The live reading in the function's units: raw 40 / (2 x 1 x multiplier 1).
    m.linkState = 3;
    w.Timer6_Timer();
    port->push(QByteArray(1, char(kAcknowledge)) + QByteArray::fromHex("2800"));
    EXPECT_EQ(w.Label19.caption(), "20.00");
    EXPECT_EQ(w.Label21.caption(), "A rms");
}

TEST_F(Log1Probes, SetsTwoAndThreeStoreTheChoiceButNeitherTouchTheLiveUnitsNorTheLink)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w, kProbeHeader);
    w.Label21.setCaption("old");
    // Row 12 of set 2: "300 V range", "V rms", 0.333.
    chooseRow<FUNC2>(w, 12);
    w.func02_Click();
    EXPECT_EQ(m.currentUnits, "V rms");
    EXPECT_EQ(m.recallCaptions[10], Dynamic("300 V range"));
    EXPECT_EQ(m.recallMultipliers[11], Dynamic(0.333));
    EXPECT_EQ(w.Label21.caption(), "old");
    EXPECT_EQ(m.linkState, 0);
    EXPECT_EQ(platform::createdForms().count("FUNC3"), 0);
}

TEST_F(Log1Probes, AChoiceBeforeAnyProbeLoggerGoesToRowZeroAndElevenAndIsInherited)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.functionTable1[3] = {"10 A range", "A rms", 10};
    m.functionCaptions[1] = "AC Current Clamps";
    chooseRow<Func1>(w, 3);
    w.func01_Click();
    EXPECT_EQ(m.recallCaptions[0], Dynamic("10 A range"));
    EXPECT_EQ(m.recallCaptions[11], Dynamic("10 A range"));
    readHeader(w, kProbeHeader);
    EXPECT_EQ(w.Label34.caption(), "10 A range");
    EXPECT_EQ(m.selectedMultiplier, Dynamic(10));
    EXPECT_EQ(m.functionWithoutUnits, 0);
}

TEST_F(Log1Probes, YesRescalesTheDownloadAndACancelledShowingNeverRebuilds)
{
    storeLogger513(50, "A rms", "2 A range");
    Log1 &w = start();
    Module1 &m = module1();
    download(w, kProbeHeader, rampBlock());
    ASSERT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(m.displayUnits, "A rms");
    EXPECT_DOUBLE_EQ(w.values[100].toNumber(), 100.0 / (2 * 50));

    // Row 4 of set 1: "20 A range", multiplier 5; Yes.
    chooseRow<Func1>(w, 4, platform::vbYes);
    w.func01_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_DOUBLE_EQ(w.values[100].toNumber(), 100.0 / (2 * 5));
    EXPECT_DOUBLE_EQ(w.shownValues[100].toNumber(), 100.0 / (2 * 5));
    EXPECT_EQ(m.dataMultiplier, Dynamic(5));
    EXPECT_DOUBLE_EQ(m.recordMax.toNumber(), 10);

    // A showing closed with Cancel after that Yes: nothing is rebuilt.
    w.values[1] = 12345;
    whenShownModally<Func1>(&w, [](Func1 &d) { d.Command2.click(); });
    w.func01_Click();
    EXPECT_EQ(w.values[1], Dynamic(12345));

    // A recording of another input type: no question, no rebuild.
    w.recordingInputType = 18;
    ui.messages.clear();
    chooseRow<Func1>(w, 2);
    w.func01_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(w.values[1], Dynamic(12345));
    EXPECT_EQ(m.dataMultiplier, Dynamic(5));
}

TEST_F(Log1Probes, TheFunctionComesBackAfterExitAndRestart)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w, kProbeHeader);
    chooseRow<FUNC2>(w, 13);  // "600 V range", "V rms", 0.1667
    w.func02_Click();
    bool cancel = false;
    w.Form_QueryUnload(cancel, platform::vbFormCode);
    ASSERT_EQ(endCodes, QList<int>{0});

    // Lines 8 to 18 hold recall rows 1 to 11; the logger took row 10.
    platform::StatementReader in(kSettingsFileName, kMaxSettingsFileBytes);
    for (int line = 1; line <= 16; ++line)
        in.readLine();
    EXPECT_EQ(in.readLine(), "513,0.1667,\"V rms\",\"600 V range\"");
    EXPECT_EQ(in.readLine(), "513,0.1667,\"V rms\",\"600 V range\"");

    platform::destroyAllForms();
    resetModule1();
    Log1 &again = start();
    readHeader(again, kProbeHeader);
    EXPECT_EQ(again.Label34.caption(), "600 V range");
    EXPECT_EQ(m.currentUnits, "V rms");
    EXPECT_EQ(m.selectedMultiplier, Dynamic(0.1667));
    EXPECT_EQ(m.recallRow, Dynamic(10));
}

TEST_F(Log1Probes, TheLinkWaitsWhileTheMissingFileQuestionIsOpen)
{
    QFile::remove(dir.filePath("probes.dat"));
    Log1 &w = start();
    Module1 &m = module1();
    m.downloadProgress = 100;
    m.dataSaved = 0;
    // The header timer ticks on while the user reads: more than its limit of unanswered
    // requests must neither ask the logger again nor give up the port.
    bool portDialog = false;
    whenShownModally<frmPort>(&w, [&](frmPort &d) {
        portDialog = true;
        d.Command2.click();
    });
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) {
        for (int tick = 0; tick < 25; ++tick)
            w.Timer1_Timer();
    };
    ui.queueAnswer(platform::vbOK);
    ui.queueAnswer(platform::vbCancel);
    readHeader(w, kProbeHeader);
    ui.whileMessageBoxOpen = nullptr;
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_FALSE(portDialog);
    EXPECT_EQ(m.portReady, 1);
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(m.linkSuspended, 0);
    EXPECT_EQ(w.headerDone, 1);
    EXPECT_EQ(m.linkState, 0);
}
