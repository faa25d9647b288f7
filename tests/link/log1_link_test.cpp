// The main window's serial link against the simulated logger on a real pseudo-terminal,
// through the Qt serial port: live reading, baud search, status header, the no-answer path,
// noise, a stalled transfer and a complete download. The link's timers run four times
// faster than in the program; every rule that counts ticks stays as it is.
#include "support/log1_link_fixture.h"

#include <QDir>
#include <QTest>
#include <algorithm>

using namespace app;
using namespace loggersim;
using test_support::Log1Link;


TEST_F(Log1Link, LiveReadingIsShownAndAFullScaleReadingShowsOL)
{
    startLogger(18, 100);  // V rms: raw / 4
    LoggerConfig c = sim.config();
    c.liveValue = 200;
    sim.setConfig(c);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    ASSERT_TRUE(waitFor([&] { return w.Label19.caption() == "50.00"; }));
    EXPECT_TRUE(w.Label19.visible());
    EXPECT_EQ(w.Label21.caption(), "V rms");
    EXPECT_TRUE(w.Label21.visible());

    c.liveValue = 255;
    sim.setConfig(c);
    ASSERT_TRUE(waitFor([&] { return w.Label19.caption() == "OL"; }));
    EXPECT_FALSE(w.Label21.visible());
}

TEST_F(Log1Link, FindsA4800BaudLoggerWhenStartedAt1200)
{
    startLogger(17, 50, 4800);
    Log1 &w = startProgram(1200);
    EXPECT_EQ(w.MSComm1.settings(), "1200,N,8,2");
    ASSERT_TRUE(waitForHeader(w));
    EXPECT_EQ(module1().baudRate, 4800);
    EXPECT_EQ(w.MSComm1.settings(), "4800,N,8,2");
    EXPECT_EQ(module1().baudLocked, 1);
    // Requests at 1200 went unanswered before the switch.
    const auto log = sim.requests();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().heardBaud, 1200);
    EXPECT_FALSE(log.front().answered);
    EXPECT_TRUE(log.back().answered);
}

TEST_F(Log1Link, StatusHeaderFillsTheLoggerDisplay)
{
    startLogger(18, 1000);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Module1 &m = module1();
    EXPECT_EQ(m.inputType, 18);
    EXPECT_EQ(w.headerLoggerNumber, 4321);
    EXPECT_EQ(m.loggerReadingCount, 1000);
    EXPECT_EQ(w.expectedBytes, 1000);
    EXPECT_EQ(m.selectedMultiplier, 2);
    EXPECT_EQ(m.currentUnits, "V rms");
    EXPECT_EQ(w.Label34.caption(), "QX-3");
    EXPECT_TRUE(w.Label34.visible());
    EXPECT_EQ(w.Label13.caption(), "COM 1");
    ASSERT_TRUE(waitFor([&] { return w.Frame1.caption().contains("4321") && w.Label22.visible(); }));
    EXPECT_EQ(w.Label22.caption(), "1,000");
    EXPECT_EQ(w.Label4.caption(), "4,096");
    EXPECT_EQ(w.Label6.caption(), m.langText(63));
    EXPECT_TRUE(w.Label2.visible());
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_NE(w.Label2.caption(), w.Label3.caption());
    EXPECT_TRUE(w.mnuFunc.visible() == false);  // no function menu for a fixed-range voltage logger
    EXPECT_DOUBLE_EQ(m.transferTimeoutTicks.toNumber(), 14.0 * 1000 / 1200);
}

TEST_F(Log1Link, SilentLoggerIsGivenUpAtTheTwentiethHeaderTick)
{
    startLogger(17, 50);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));

    // The logger stops answering; a download keeps asking for the header.
    Faults f;
    f.silentRequests = "DR";
    sim.setFaults(f);
    sim.clearRequests();
    int requestsAtMessage = -1;
    bool portOpenAtMessage = true;
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &) {
        portOpenAtMessage = w.MSComm1.portOpen();
        // Timers keep running under the message box: nothing more goes out. The simulator
        // may still be reading the last request on a busy machine; give it time to count it.
        QTest::qWait(300);
        requestsAtMessage = sim.requestCount('R');
    };
    download(w);
    ASSERT_TRUE(waitFor([&] { return !ui.messages.isEmpty(); }, 30000));
    const Module1 &m = module1();
    EXPECT_EQ(ui.messages[0].text, m.langText(86) + "\r" + m.langText(87) + "\r" + m.langText(158));
    EXPECT_EQ(ui.messages[0].title, m.langText(159));
    EXPECT_EQ(ui.messages[0].icon, platform::vbExclamation);
    // The 20th tick gives up. A request goes out only once the one before has had its time
    // to be answered, so there are fewer requests than ticks; never more than 19.
    EXPECT_GE(requestsAtMessage, 1);
    EXPECT_LE(requestsAtMessage, 19);
    EXPECT_FALSE(portOpenAtMessage);
    EXPECT_EQ(sim.requestCount('R'), requestsAtMessage);
    ASSERT_TRUE(waitFor([&] { return portDialogs == 1; }));
    EXPECT_EQ(m.portReady, 0);
    EXPECT_EQ(w.headerRetries, 0);
}

TEST_F(Log1Link, NoiseBeforeTheAcknowledgeIsDroppedAndTheNextReplyRead)
{
    startLogger(18, 100);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));

    // Noise in its own burst before a reply: the reply itself is still read.
    Faults f;
    f.noisyReplies = 2;
    f.noiseGapMs = 30;
    sim.setFaults(f);
    sim.clearRequests();
    w.headerDone = 0;
    w.Command1_Click();  // update: read the header again
    ASSERT_TRUE(waitFor([&] { return w.headerDone == 1; }));

    // Noise in the same read as the reply: the whole read is dropped, a later reply is read.
    // Two dropped replies in a row can outlast the watchdog, which gives the header up and
    // goes back to live polling; the user then presses update again. On a busy machine a
    // second header request of the first update may have gone out before its reply came in;
    // that late reply still names the old logger number, so the logger now answers with
    // another number and only its header counts.
    LoggerConfig renumbered = sim.config();
    renumbered.loggerNumber = 4322;
    sim.setConfig(renumbered);
    f.noisyReplies = 2;
    f.noiseGapMs = 0;
    sim.setFaults(f);
    sim.clearRequests();
    w.headerDone = 0;
    w.Command1_Click();
    ASSERT_TRUE(waitFor([&] {
        const bool givenUp = w.headerDone == 0 && module1().linkState != 1;
        const bool lateReply = w.headerDone == 1 && w.headerLoggerNumber != 4322;
        if (givenUp || lateReply) {
            w.headerDone = 0;
            w.Command1_Click();
        }
        return w.headerDone == 1;
    }));
    EXPECT_GE(sim.answeredCount('R') + sim.answeredCount('D'), 3);
    EXPECT_EQ(sim.faults().noisyReplies, 0);
    EXPECT_EQ(w.Label34.caption(), "QX-3");
}

TEST_F(Log1Link, CompleteMemoryBlockIsCommitted)
{
    startLogger(18, 300);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    download(w);
    Module1 &m = module1();
    ASSERT_TRUE(waitFor([&] { return m.downloadProgress == 100; }));
    EXPECT_EQ(timeDialogs, 0);
    EXPECT_EQ(m.readingCount, 300);
    EXPECT_EQ(m.shownCount, 300);
    EXPECT_EQ(m.loggerNumber, 4321);
    EXPECT_EQ(m.dataSaved, 0);
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_NE(m.linkState, 2);  // the transfer is over (live polling may have started again)
    EXPECT_EQ(w.rawData.size(), 302);
    EXPECT_EQ(w.Label14.caption(), "100");
    EXPECT_EQ(w.Label40.caption(), "300");
    EXPECT_EQ(m.displayUnits, "V rms");
    const std::vector<double> raw = sim.config().readings;
    for (int i : {1, 2, 150, 300})
        EXPECT_DOUBLE_EQ(w.values[i].toNumber(), raw[std::size_t(i - 1)] / 4) << "reading " << i;
    EXPECT_NEAR(w.times[300] - w.times[299], 1 / 98304.0, 1e-9);
    EXPECT_DOUBLE_EQ(w.times[300], w.recordingEndTime.toNumber());
    EXPECT_DOUBLE_EQ(m.recordMax.toNumber(), *std::max_element(raw.begin(), raw.end()) / 4);
    EXPECT_DOUBLE_EQ(m.recordMin.toNumber(), *std::min_element(raw.begin(), raw.end()) / 4);
    for (platform::MenuItem *menu : {&w.mnuSaveTXT, &w.mnuPGraph, &w.mnuPData, &w.mnuGClip})
        EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(Log1Link, StalledTransferRestartsWithoutTheUnsavedDataQuestion)
{
    startLogger(18, 300);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Module1 &m = module1();
    download(w);
    ASSERT_TRUE(waitFor([&] { return m.downloadProgress == 100; }));

    // A second download over the unsaved recording: asked once, then the transfer stalls.
    Faults f;
    f.stallAfter = 120;
    f.stallCount = 1;
    sim.setFaults(f);
    sim.clearRequests();
    ui.queueAnswer(platform::vbOK);
    download(w);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, m.langText(73));
    ASSERT_TRUE(waitFor([&] { return sim.requestCount('T') >= 1 && w.transferPhase == 1; }));
    ASSERT_TRUE(waitFor([&] { return sim.answeredCount('T') == 2 && m.downloadProgress == 100 &&
                                     w.transferPhase == 0; },
                        40000));
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(m.autoRestart, 0);
    EXPECT_EQ(m.readingCount, 300);
    EXPECT_GE(sim.answeredCount('R'), 2);  // the header was read again for the restart
}

// The serial port's lock file (UUCP style, in /var/lock or, where that cannot be written, the
// temporary folder) is there while the program holds the port and gone once it has ended, so
// the next start and other programs find the device free.
TEST_F(Log1Link, EndingTheProgramRemovesThePortsLockFile)
{
    startLogger(17, 50);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    // Named after the device path the program opens, without "/dev/", slashes made '_'.
    QString device = QString::fromLocal8Bit(qgetenv("LOGGER_COM1"));
    if (device.startsWith(QLatin1String("/dev/")))
        device = device.mid(5);
    const QString name = QStringLiteral("LCK..") + device.replace('/', '_');
    QStringList held;
    for (const QString &folder : {QStringLiteral("/var/lock"), QDir::tempPath()})
        if (QFile::exists(folder + '/' + name))
            held << folder + '/' + name;
    ASSERT_FALSE(held.isEmpty()) << name.toStdString();

    w.mnuExit_Click();
    ASSERT_EQ(endCodes, QList<int>{0});
    for (const QString &lock : held)
        EXPECT_FALSE(QFile::exists(lock)) << lock.toStdString();
}
