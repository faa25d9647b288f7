// The main window's link handlers on the in-memory serial port, driven by hand with the
// timers stopped: replies that come batched with the acknowledge byte, the progress
// display, the header-request limit, the watchdog's counted ticks and baud search, the
// commands that must not re-enter or write to a closed port, the status display, and the
// status labels, menus and range code through a header, a live reading and a transfer.
#include "app/forms.h"
#include "core/module1.h"
#include "core/status_header.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/format.h"
#include "support/main_window_fixture.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// A one-byte-layout header: type 18, logger 513, 100 readings, one day elapsed.
const QByteArray kHeader = hex("00 0102 ffff ffff ffff ffff 008001 00 00 12 6300 0000 00");
const QByteArray kAck(1, char(kAcknowledge));

class Log1LinkWindow : public test_support::MainWindowTest {
protected:
    Log1 &start()
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        auto stored = std::make_unique<Module1>();
        stored->commPort = 1;
        stored->languageIndex = 1;
        stored->baudRate = 1200;
        writeSettingsFile(kSettingsFileName, *stored);
        Log1 &w = forms().Log1();
        // The handlers are called by hand.
        for (platform::Timer *t : {&w.Timer1, &w.Timer2, &w.Timer3, &w.Timer4, &w.Timer5, &w.Timer6,
                                   &w.Timer8, &w.Timer9, &w.Timer10})
            t->setInterval(0);
        port->takeWritten();
        setLinkClockForTests([this] { return linkNow; });
        return w;
    }

    // Two ticks of the memory request's timer without a byte: a whole block is committed.
    static void lineStaysQuiet(Log1 &w)
    {
        w.Timer2_Timer();
        w.Timer2_Timer();
    }

    // Lets the reply window of the last request pass without an answer.
    void replyWindowPasses() { linkNow += kReplyStartMs + 1; }

    // Reads a status header the way the timers ask for it.
    void readHeader(Log1 &w, const QByteArray &header = kHeader)
    {
        module1().linkState = 1;
        w.Timer1_Timer();
        port->push(kAck + header);
    }

    qint64 linkNow = 0;  // the link's clock, in milliseconds
};

} // namespace

TEST_F(Log1LinkWindow, BytesWithTheAcknowledgeStartTheBlock)
{
    Log1 &w = start();
    Module1 &m = module1();
    // Acknowledge and the first ten header bytes in one read, the rest later.
    m.linkState = 1;
    w.Timer1_Timer();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0R", 2));
    port->push(kAck + kHeader.left(10));
    EXPECT_EQ(w.headerPhase, 1);
    EXPECT_EQ(w.MSComm1.rThreshold(), 12);
    port->push(kHeader.mid(10));
    EXPECT_EQ(w.headerDone, 1);
    EXPECT_EQ(w.headerLoggerNumber, 513);
    EXPECT_EQ(m.loggerReadingCount, 100);
    EXPECT_EQ(m.linkState, 0);

    // A whole memory block in the same read as its acknowledge byte is committed once the
    // line has stayed quiet for a whole tick of the memory request's timer.
    m.linkState = 2;
    w.downloadRequested = 1;
    w.Timer2_Timer();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0T", 2));
    QByteArray block(100, '\x50');
    port->push(kAck + block);
    w.Timer2_Timer();  // the tick that finds it whole
    EXPECT_EQ(w.transferPhase, 1);
    w.Timer2_Timer();  // a whole tick without a byte
    EXPECT_TRUE(port->takeWritten().isEmpty());
    EXPECT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(w.rawData, block + "  ");
    EXPECT_EQ(m.readingCount, 100);
    EXPECT_EQ(w.transferPhase, 0);
}

TEST_F(Log1LinkWindow, HeaderCutShortIsDroppedAndAskedAgain)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.linkState = 1;
    w.Timer1_Timer();
    port->push(kAck + kHeader.left(10));
    EXPECT_EQ(w.headerPhase, 1);
    w.Timer1_Timer();  // the rest may still come
    EXPECT_EQ(port->takeWritten(), QByteArray("\0R", 2));
    linkNow += kReplyGapMs + 1;  // it does not
    w.Timer1_Timer();
    EXPECT_EQ(w.headerDone, 0);
    EXPECT_EQ(w.headerPhase, 0);
    EXPECT_EQ(m.linkState, 1);
    EXPECT_EQ(m.inputType, 1);  // unchanged
    EXPECT_EQ(port->takeWritten(), QByteArray("\0R", 2));
    EXPECT_EQ(w.headerRetries, 2);
}

TEST_F(Log1LinkWindow, HeaderOfAnInputTypeNoLayoutDecodesIsAConnectedLoggerSaidOnce)
{
    Log1 &w = start();
    Module1 &m = module1();
    QByteArray wide = kHeader;
    wide[16] = char(0x90);  // 3 bytes a sample
    readHeader(w, wide);
    EXPECT_EQ(w.headerDone, 0);
    EXPECT_EQ(w.headerPhase, 0);
    EXPECT_EQ(m.linkState, 0);  // no further header requests
    EXPECT_EQ(w.linkUp, 1);
    EXPECT_EQ(m.inputType, 0x90);
    EXPECT_EQ(w.headerLoggerNumber, 513);
    EXPECT_EQ(w.headerRetries, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.messages.size() == 1; }, 5000));
    EXPECT_EQ(ui.messages[0].text, "The logger reports input type 144.\rThis program cannot convert its readings.");
    EXPECT_EQ(ui.messages[0].title, m.langText(54));

    // The same logger again: nothing more to say. A download asked for is dropped, and said.
    readHeader(w, wide);
    QTest::qWait(20);
    EXPECT_EQ(ui.messages.size(), 1);
    // In German this time.
    m.languageIndex = 2;
    w.downloadRequested = 1;
    readHeader(w, wide);
    EXPECT_EQ(w.downloadRequested, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.messages.size() == 2; }, 5000));
    EXPECT_EQ(ui.messages[1].text.toStdString(),
              "Der Logger meldet den Eingangstyp 144.\rDieses Programm kann die Messwerte dieses Loggers nicht umrechnen.");
}

TEST_F(Log1LinkWindow, ProgressStaysWithin0To100)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w);
    m.linkState = 2;
    w.downloadRequested = 1;
    w.Timer2_Timer();
    port->push(kAck + QByteArray(40, 'a'));
    w.Timer3_Timer();
    EXPECT_EQ(w.Label14.caption(), "40");
    EXPECT_EQ(w.ProgressBar1.value(), 40);
    EXPECT_TRUE(w.ProgressBar1.visible());

    // More than announced (the receive buffer still holds it) never shows above 100.
    w.expectedBytes = 50;
    port->push(QByteArray(5, 'b'));  // below the remaining threshold of 60
    w.Timer3_Timer();
    EXPECT_EQ(w.Label14.caption(), "90");
    w.MSComm1.setRThreshold(0);
    port->push(QByteArray(100, 'c'));
    w.Timer3_Timer();
    EXPECT_EQ(w.Label14.caption(), "100");
    EXPECT_EQ(m.downloadProgress, 100);
}

TEST_F(Log1LinkWindow, TwentiethHeaderTickResetsTheLinkBeforeItsMessage)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.linkState = 1;
    for (int i = 0; i < 19; ++i) {
        w.Timer1_Timer();
        replyWindowPasses();
    }
    EXPECT_EQ(port->takeWritten().count('R'), 19);

    struct AtMessage {
        bool portOpen = true;
        Dynamic linkState, portReady;
        int retries = -1;
        QByteArray written;
    } seen;
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) {
        // Every link timer fires while the message is open.
        for (auto tick : {&Log1::Timer1_Timer, &Log1::Timer2_Timer, &Log1::Timer6_Timer, &Log1::Timer5_Timer,
                          &Log1::Timer6_Timer})
            (w.*tick)();
        seen.portOpen = w.MSComm1.portOpen();
        seen.linkState = m.linkState;
        seen.portReady = m.portReady;
        seen.retries = w.headerRetries;
        seen.written = port->takeWritten();
    };
    bool portDialogShown = false;
    whenShownModally<frmPort>(&w, [&](frmPort &d) {
        portDialogShown = true;
        d.hide();
    });
    w.Timer1_Timer();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(seen.portOpen);
    EXPECT_EQ(seen.linkState, 3);  // Timer5 started a live poll; Timer6 found the port not ready
    EXPECT_EQ(seen.portReady, 0);
    EXPECT_EQ(seen.retries, 0);
    EXPECT_TRUE(seen.written.isEmpty());
    EXPECT_TRUE(portDialogShown);
}

TEST_F(Log1LinkWindow, WatchdogCountsOnlyTicksInTheSameState)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.linkState = 1;
    w.Timer8_Timer();  // state changed: not counted
    w.Timer8_Timer();
    w.Timer8_Timer();
    EXPECT_EQ(m.linkState, 1);
    w.Timer8_Timer();  // third counted tick: back to live polling
    EXPECT_EQ(m.linkState, 3);
}

TEST_F(Log1LinkWindow, HeaderCutOffAfterItsAcknowledgeIsGivenUpByTheWatchdog)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w);
    ASSERT_EQ(w.headerDone, 1);
    // update: the logger acknowledges, and the header never comes.
    w.Command1_Click();
    w.Timer1_Timer();
    port->push(kAck);
    ASSERT_EQ(w.headerPhase, 1);
    w.Timer8_Timer();  // state changed: not counted
    for (int tick = 1; tick <= 3; ++tick)
        w.Timer8_Timer();
    EXPECT_EQ(m.linkState, 3);
    EXPECT_EQ(w.headerPhase, 0);

    // A live reading (once the cut header's reply has had its time), then the next update
    // asks for the header again and reads it.
    replyWindowPasses();
    w.Timer6_Timer();
    port->push(kAck + hex("6402"));
    ASSERT_EQ(m.linkState, 0);
    port->takeWritten();
    w.headerDone = 0;
    w.Command1_Click();
    w.Timer1_Timer();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0R", 2));
    port->push(kAck + kHeader);
    EXPECT_EQ(w.headerDone, 1);
}

TEST_F(Log1LinkWindow, LateReplyToAnEarlierRequestIsNeverTakenForTheNextOne)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w);
    ASSERT_EQ(w.headerDone, 1);
    w.headerDone = 0;
    port->takeWritten();
    // A live request goes out, and the link moves on to the header before the slow logger
    // answers: no header request while the live reply may still come.
    m.linkState = 3;
    w.Timer6_Timer();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0D", 2));
    m.linkState = 1;
    w.Timer1_Timer();
    EXPECT_TRUE(port->takeWritten().isEmpty());
    // The live reply comes: it is no header.
    port->push(kAck + hex("6402"));
    EXPECT_EQ(w.headerPhase, 0);
    EXPECT_EQ(m.linkState, 1);
    w.Timer1_Timer();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0R", 2));
    port->push(kAck + kHeader);
    EXPECT_EQ(w.headerDone, 1);
    EXPECT_EQ(w.headerLoggerNumber, 513);
}

TEST_F(Log1LinkWindow, BaudSearchSwitchesAfterTwoTicksOrTenOnceItWorked)
{
    Log1 &w = start();
    Module1 &m = module1();
    w.linkUp = 1;
    m.linkState = 3;
    w.Timer8_Timer();  // not counted
    w.Timer8_Timer();
    EXPECT_EQ(m.baudRate, 1200);
    w.Timer8_Timer();  // second counted tick
    EXPECT_EQ(w.linkUp, 0);
    EXPECT_EQ(m.baudRate, 4800);
    EXPECT_EQ(w.MSComm1.settings(), "4800,N,8,2");
    EXPECT_EQ(port->lineSettings().baud, 4800);
    EXPECT_EQ(m.linkState, 0);
    EXPECT_TRUE(w.Label35.visible());
    w.Timer8_Timer();  // "*" shows for one tick only
    EXPECT_FALSE(w.Label35.visible());

    // A rate that worked is kept until the tenth counted tick.
    m.baudLocked = 1;
    m.linkState = 3;
    w.Timer8_Timer();
    for (int tick = 1; tick <= 9; ++tick)
        w.Timer8_Timer();
    EXPECT_EQ(m.baudRate, 4800);
    w.Timer8_Timer();
    EXPECT_EQ(m.baudRate, 1200);
    EXPECT_EQ(w.MSComm1.settings(), "1200,N,8,2");
}

TEST_F(Log1LinkWindow, ZeroBaudRateGivesAFiniteTransferTimeout)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.baudRate = 0;
    readHeader(w);
    EXPECT_EQ(w.headerDone, 1);
    EXPECT_DOUBLE_EQ(m.transferTimeoutTicks.toNumber(), 14.0 * 100 / 1200);
}

TEST_F(Log1LinkWindow, DownloadDoesNotReenterWhileItsQuestionIsOpen)
{
    Log1 &w = start();
    Module1 &m = module1();
    w.linkUp = 1;
    m.downloadProgress = 100;  // an unsaved recording on screen
    m.dataSaved = 0;
    m.clockConfirmed = 1;
    ui.queueAnswer(platform::vbOK);
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) {
        // The watchdog restarts a transfer meanwhile.
        m.autoRestart = 1;
        w.mnuDownload_Click();
    };
    w.mnuDownload_Click();
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, m.langText(73));
    EXPECT_EQ(w.downloadRequested, 1);
    EXPECT_EQ(m.autoRestart, 0);
    EXPECT_EQ(m.dataFromFile, 0);

    // Cancel leaves everything as it was, and the swallowed restart leaves no flag behind
    // that would spare the next Download its question.
    w.downloadRequested = 0;
    ui.queueAnswer(platform::vbCancel);
    w.mnuDownload_Click();
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_EQ(m.autoRestart, 0);
    ui.whileMessageBoxOpen = nullptr;
    ui.queueAnswer(platform::vbCancel);
    w.mnuDownload_Click();
    EXPECT_EQ(ui.messages.size(), 3);
}

TEST_F(Log1LinkWindow, RestartSwallowedWhileDownloadAsksForTheTimeLeavesNoFlag)
{
    Log1 &w = start();
    Module1 &m = module1();
    w.linkUp = 1;
    whenShownModally<frmTimeset>(&w, [&](frmTimeset &d) {
        // A stalled transfer is restarted by the watchdog meanwhile.
        m.autoRestart = 1;
        w.mnuDownload_Click();
        d.Command2.click();  // OK
    });
    w.mnuDownload_Click();
    EXPECT_EQ(w.downloadRequested, 1);
    EXPECT_EQ(m.autoRestart, 0);

    // The recording that download brings is unsaved: the next Download asks.
    m.downloadProgress = 100;
    m.dataSaved = 0;
    ui.queueAnswer(platform::vbCancel);
    w.mnuDownload_Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, m.langText(73));
}

TEST_F(Log1LinkWindow, DownloadWithoutALoggerSuspendsTheLink)
{
    Log1 &w = start();
    Module1 &m = module1();
    bool portDialogShown = false;
    whenShownModally<frmPort>(&w, [&](frmPort &d) {
        portDialogShown = true;
        d.hide();
    });
    w.mnuDownload_Click();
    EXPECT_TRUE(portDialogShown);
    EXPECT_EQ(m.linkSuspended, 1);
    EXPECT_FALSE(w.MSComm1.portOpen());
    EXPECT_EQ(w.downloadRequested, 0);
    // Suspended: every link timer and Download do nothing.
    m.linkState = 3;
    w.Timer6_Timer();
    w.mnuDownload_Click();
    EXPECT_TRUE(port->written().isEmpty());
}

TEST_F(Log1LinkWindow, CalibrationCommandsAndTheirKeystroke)
{
    Log1 &w = start();
    Module1 &m = module1();
    w.Command5_Click();
    w.Command6_Click();
    EXPECT_EQ(port->takeWritten(), QByteArray("\0H\0L", 4));

    w.Form_KeyPress(17);
    EXPECT_FALSE(w.Command5.visible());
    m.inputType = 65;
    w.Form_KeyPress('q');
    EXPECT_FALSE(w.Command5.visible());
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);  // the keystroke itself reaches the handler
    EXPECT_TRUE(w.Command5.visible());
    EXPECT_TRUE(w.Command6.visible());

    // With the port closed, nothing is written and nothing fails.
    w.MSComm1.setPortOpen(false);
    w.Command5_Click();
    EXPECT_TRUE(port->written().isEmpty());
}

TEST_F(Log1LinkWindow, LiveReadingOfATwoByteLoggerAndBeforeAnyHeader)
{
    Log1 &w = start();
    Module1 &m = module1();
    // Before any header: no value, and the status header is asked for next.
    m.linkState = 3;
    w.Timer6_Timer();
    port->push(kAck + hex("7b00"));
    EXPECT_EQ(w.linkUp, 1);
    EXPECT_EQ(m.linkState, 1);
    EXPECT_FALSE(w.Label19.visible());

    // A K thermocouple logger: 2-byte readings in sixteenths of a degree.
    readHeader(w, hex("00 0900 ffffffffffffff 01 000000 00 00 41 000000 00 00"));
    ASSERT_EQ(w.headerDone, 1);
    m.linkState = 3;
    w.Timer6_Timer();
    port->push(kAck + hex("0881"));  // 0x8108 / 16 - 2048 = 16.5
    EXPECT_EQ(w.liveRaw, 16.5);
    EXPECT_EQ(m.currentUnits, "degC");
    EXPECT_TRUE(w.Label19.visible());
    EXPECT_TRUE(w.Label19.caption().startsWith("16"));
    m.linkState = 3;
    w.Timer6_Timer();
    port->push(kAck + hex("f08f"));  // exactly 255.0 shows OL
    EXPECT_EQ(w.Label19.caption(), "OL");
    EXPECT_FALSE(w.Label21.visible());
}

TEST_F(Log1LinkWindow, TimeSetDoesNothingDuringAHeaderReadOrATransfer)
{
    Log1 &w = start();
    Module1 &m = module1();
    for (int state : {1, 2}) {
        m.linkState = state;
        w.mnuSetTime_Click();
        EXPECT_EQ(m.clockFromMenu, 0);
    }
}

TEST_F(Log1LinkWindow, ManyRescalingsWarningComesAfterTheHeaderIsTakenIn)
{
    Log1 &w = start();
    Module1 &m = module1();
    Dynamic stateAtMessage;
    int headerDoneAtMessage = -1;
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) {
        stateAtMessage = m.linkState;
        headerDoneAtMessage = w.headerDone;
    };
    readHeader(w, hex("00 0102 ffff ffff ffff ffff 008001 00 10 11 6300 0000 00"));
    // Not while the receive event runs: once it has returned.
    EXPECT_TRUE(ui.messages.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.messages.size() == 1; }, 5000));
    EXPECT_EQ(ui.messages[0].text, "More than four re-scalings.\rEarly data may be inaccurate.");
    EXPECT_EQ(ui.messages[0].title, "Be Careful");
    EXPECT_EQ(ui.messages[0].icon, platform::vbInformation);
    EXPECT_EQ(stateAtMessage, 0);
    EXPECT_EQ(headerDoneAtMessage, 1);
    // Every header of such a logger warns again.
    readHeader(w, hex("00 0102 ffff ffff ffff ffff 008001 00 10 11 6300 0000 00"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.messages.size() == 2; }, 5000));
}

TEST_F(Log1LinkWindow, StatusDisplayShowsTheConnectedLoggerOrThatNoneAnswers)
{
    Log1 &w = start();
    Module1 &m = module1();
    readHeader(w);
    ASSERT_EQ(w.linkUp, 1);
    w.Timer10_Timer();
    EXPECT_EQ(w.Frame1.caption(), m.langText(151) + " 513" + m.langText(152));
    EXPECT_EQ(w.Label22.caption(), "100");
    for (platform::Label *l : {&w.Label22, &w.Label23, &w.Label2, &w.Label3, &w.Label4, &w.Label5, &w.Label6,
                               &w.Label11, &w.Label13, &w.Label34})
        EXPECT_TRUE(l->visible()) << "label at " << l->x() << "," << l->y();
    EXPECT_EQ(w.Label1.caption(), platform::formatDate(platform::now(), w.timeFormat));
    EXPECT_TRUE(w.Label1.visible());

    // Another logger's header: its number replaces the caption at the next tick.
    w.headerLoggerNumber = 7;
    w.Timer10_Timer();
    EXPECT_EQ(w.Frame1.caption(), m.langText(151) + " 7" + m.langText(152));

    // The logger stops answering: at the next tick only the clock is left.
    w.Label19.setVisible(true);
    w.Label21.setVisible(true);
    w.linkUp = 0;
    w.Timer10_Timer();
    EXPECT_EQ(w.Frame1.caption(), m.langText(90));
    for (platform::Label *l : {&w.Label22, &w.Label23, &w.Label7, &w.Label2, &w.Label3, &w.Label4, &w.Label5,
                               &w.Label6, &w.Label11, &w.Label13, &w.Label34, &w.Label19, &w.Label21})
        EXPECT_FALSE(l->visible()) << "label at " << l->x() << "," << l->y();
    EXPECT_TRUE(w.Label1.visible());

    // A language switch leaves the frame alone; the next tick puts the new language's text.
    const QString english = w.Frame1.caption();
    m.languageIndex = 2;
    w.applyLanguage();
    w.Timer10_Timer();
    EXPECT_EQ(w.Frame1.caption(), m.langText(90));
    EXPECT_NE(w.Frame1.caption(), english);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(Log1LinkWindow, StatusTickPaintsOnlyWhatChanged)
{
    // The status display runs ten times a second; with nothing new it paints nothing.
    Log1 &w = start();
    readHeader(w);
    ASSERT_EQ(w.linkUp, 1);
    w.Timer10_Timer();
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (QWidget *watched : std::initializer_list<QWidget *>{&w.Label22, &w.Label23, &w.Frame1, &w.Label1})
        watched->installEventFilter(&counter);
    for (int k = 0; k < 5; ++k) {
        w.Timer10_Timer();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);

    // A new reading count is painted.
    module1().loggerReadingCount = 101;
    w.Timer10_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Label22.caption(), "101");
    EXPECT_GT(counter.paints, 0);
}

TEST_F(Log1LinkWindow, OtherLoggerWarningOnlyOverACompleteRecordingOfAnotherLogger)
{
    Log1 &w = start();
    Module1 &m = module1();
    struct Case {
        const char *name;
        int linkUp;
        double progress;
        int shownLogger;
        bool warns;
    };
    const Case cases[] = {
        {"same logger", 1, 100, 513, false},
        {"another logger's complete recording", 1, 100, 77, true},
        {"another logger's recording still arriving", 1, 40, 77, false},
        {"no logger answers", 0, 100, 77, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.linkUp = c.linkUp;
        w.headerLoggerNumber = 513;
        m.downloadProgress = c.progress;
        m.shownLoggerNumber = c.shownLogger;
        w.Label7.setCaption("");
        w.Label7.setVisible(!c.warns);
        m.otherLoggerWarning = c.warns ? 0 : 1;
        w.Timer10_Timer();
        EXPECT_EQ(w.Label7.visible(), c.warns);
        EXPECT_EQ(m.otherLoggerWarning, c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_EQ(w.Label7.caption(), m.langText(89));
        }
    }
}

TEST_F(Log1LinkWindow, StatusLabelsAndMenusThroughAHeaderAndATransfer)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.linkState = 1;
    w.Timer1_Timer();
    port->push(kAck);
    EXPECT_EQ(w.Label15.caption(), m.langText(65));
    EXPECT_EQ(w.Label15.backColor(), QColor(0, 192, 192));
    EXPECT_TRUE(w.Label15.visible());
    port->push(kHeader);
    ASSERT_EQ(w.headerDone, 1);
    EXPECT_FALSE(w.Label15.visible());

    // A transfer over a described, saved recording.
    m.graphTitle = "Cold store";
    m.graphLocation = "Hall 3";
    m.statisticsLine = "Max 4";
    m.dataSaved = 1;
    w.headerRetries = 5;
    m.linkState = 2;
    w.downloadRequested = 1;
    w.Timer2_Timer();
    port->push(kAck + QByteArray(40, 'a'));
    EXPECT_EQ(w.transferPhase, 1);
    EXPECT_EQ(w.headerRetries, 0);
    EXPECT_EQ(m.dataSaved, 0);
    EXPECT_EQ(w.Label15.caption(), m.langText(66));
    EXPECT_EQ(w.Label16.caption(), m.langText(67));
    for (platform::Label *l : {&w.Label15, &w.Label16}) {
        EXPECT_EQ(l->backColor(), QColor(255, 255, 0));
        EXPECT_TRUE(l->visible());
    }
    EXPECT_TRUE(w.Label17.visible());
    EXPECT_TRUE(w.mnuSaveTXT.enabled());
    EXPECT_TRUE(ui.busyPointer);
    for (platform::MenuItem *menu : {&w.mnuFile, &w.mnuSetTime, &w.mnuDownload, &w.mnuDate, &w.mnuHelp, &w.mnuPort})
        EXPECT_FALSE(menu->enabled()) << menu->caption().toStdString();
    EXPECT_FALSE(w.mnuFunc.visible());
    EXPECT_FALSE(w.mnuScale.visible());

    // The rest of the block, then a quiet line: a new, undescribed recording on screen.
    port->push(QByteArray(60, 'b'));
    lineStaysQuiet(w);
    EXPECT_EQ(w.transferPhase, 0);
    EXPECT_EQ(w.Label14.caption(), "100");
    EXPECT_EQ(w.Label26.caption(), "102");
    EXPECT_EQ(w.Label40.caption(), "100");
    EXPECT_TRUE(w.Label40.visible());
    EXPECT_TRUE(w.Command3.visible());
    for (const QString *line : {&m.graphTitle, &m.graphIdent, &m.graphDescription, &m.descriptionLine4,
                                &m.graphLocation, &m.descriptionLine6, &m.statisticsLine})
        EXPECT_TRUE(line->isEmpty());
    EXPECT_EQ(m.dataSaved, 0);
    EXPECT_FALSE(ui.busyPointer);
    for (platform::MenuItem *menu : {&w.mnuSaveTXT, &w.mnuPGraph, &w.mnuPData, &w.mnuGClip, &w.mnuFile,
                                     &w.mnuDownload, &w.mnuPort})
        EXPECT_TRUE(menu->enabled()) << menu->caption().toStdString();
}

TEST_F(Log1LinkWindow, RangeCodeFromTheHeaderAndFromEachLiveReading)
{
    // Type 16 is a probe logger: with its probes file, so the program goes on running.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/probes.dat"), "probes.dat"));
    Log1 &w = start();
    Module1 &m = module1();
    // Most one-byte types turn the range code into 2^-(code Mod 4), from the header and from
    // a live reading alike; a few keep the code.
    struct Case {
        int type;
        int headerCode;
        double fromHeader;
        int liveCode;
        double fromLive;
    };
    const Case cases[] = {
        {18, 2, 0.25, 1, 0.5},
        {16, 7, 0.125, 4, 1},
        {21, 2, 2, 1, 1},
        {17, 3, 3, 1, 1},
        {32, 2, 0.25, 3, 0.125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        QByteArray header = kHeader;
        header[16] = char(c.type);
        header[21] = char(c.headerCode);
        readHeader(w, header);
        ASSERT_EQ(w.headerDone, 1);
        EXPECT_EQ(m.rangeCode, c.fromHeader);
        m.linkState = 3;
        w.Timer6_Timer();
        port->push(kAck + QByteArray(1, char(100)) + QByteArray(1, char(c.liveCode)));
        EXPECT_EQ(w.liveRaw, 100);
        EXPECT_EQ(m.rangeCode, c.fromLive);
        EXPECT_EQ(m.linkState, 0);
    }
}

TEST_F(Log1LinkWindow, TwoByteHeaderKeepsThePositionsOfTheLastOneByteHeader)
{
    Log1 &w = start();
    readHeader(w, hex("00 0102 1000 2000 ffff 0102 008001 00 00 12 6300 0000 00"));
    ASSERT_EQ(w.headerDone, 1);
    const int expected[] = {0, 16, 32, 0, 0x0201, 0};
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(w.pendingPositions[j], expected[j]) << j;
    // A thermocouple logger's header carries no positions: the last ones stay.
    readHeader(w, hex("00 0900 ffffffffffffff 01 000000 00 00 41 000000 00 00"));
    ASSERT_EQ(w.headerDone, 1);
    ASSERT_EQ(module1().loggerBytesPerSample, 2);
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(w.pendingPositions[j], expected[j]) << j;
}

TEST_F(Log1LinkWindow, TemperatureUnitFlagOutsideTheTableNamesNoUnit)
{
    // A thermistor logger's header: its units are the temperature unit's name.
    QByteArray thermistor = kHeader;
    thermistor[16] = char(17);
    const struct {
        double flag;
        const char *units;
    } cases[] = {{0, "degC"}, {1, "degF"}, {0.5, ""}, {-1, ""}, {1e300, ""}, {-1e300, ""}};
    Log1 &w = start();
    for (const auto &c : cases) {
        module1().fahrenheit = c.flag;
        readHeader(w, thermistor);
        ASSERT_EQ(w.headerDone, 1) << c.flag;
        EXPECT_EQ(module1().currentUnits, c.units) << c.flag;
        w.headerDone = 0;
        replyWindowPasses();
    }
}
