// The link against a logger that misbehaves: lost in the middle of a transfer, slow to
// answer, cutting its status header short, reporting an input type the program cannot
// convert; and the "Be Careful" message that must not hold up the receiver.
#include "support/log1_link_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <vector>

using namespace app;
using namespace loggersim;
using test_support::Log1Link;

namespace {

class LinkFaults : public Log1Link {
protected:
    // The six menus that a transfer disables.
    static bool menusUsable(Log1 &w)
    {
        for (platform::MenuItem *menu : {&w.mnuFile, &w.mnuSetTime, &w.mnuDownload, &w.mnuDate, &w.mnuHelp, &w.mnuPort})
            if (!menu->enabled())
                return false;
        return true;
    }

    static std::vector<double> shownValues(Log1 &w)
    {
        std::vector<double> v;
        for (int i = 1; i <= int(module1().readingCount.numberOr(0)); ++i)
            v.push_back(w.values[i].numberOr(-1));
        return v;
    }

    // A complete, unsaved recording of 300 readings on screen.
    Log1 &startWithRecording()
    {
        startLogger(18, 300);
        Log1 &w = startProgram();
        EXPECT_TRUE(waitForHeader(w));
        download(w);
        EXPECT_TRUE(waitFor([&] { return module1().downloadProgress == 100 && w.downloadRequested == 0; }));
        return w;
    }
};

// How the second transfer fails.
enum class Failure {
    Unplugged,  // the logger is unplugged in the middle of the block: the header is never answered again
    StalledWithTheLinkDown,  // the block stalls while the link already counts as lost: the restart finds no logger
};

class FailedTransfer : public LinkFaults, public ::testing::WithParamInterface<Failure> {};

} // namespace

TEST_P(FailedTransfer, CancelInThePortDialogLeavesAUsableWindowAndTheRecordingSavable)
{
    Log1 &w = startWithRecording();
    Module1 &m = module1();
    const std::vector<double> recording = shownValues(w);
    ASSERT_EQ(recording.size(), 300u);

    Faults f;
    if (GetParam() == Failure::Unplugged) {
        f.unplugAfter = 120;
    } else {
        f.stallAfter = 120;
        f.stallCount = 1000;
    }
    sim.setFaults(f);
    ui.queueAnswer(platform::vbOK);  // discard the unsaved recording
    download(w);
    ASSERT_TRUE(waitFor([&] { return w.transferPhase == 1; }));
    if (GetParam() == Failure::StalledWithTheLinkDown)
        w.linkUp = 0;  // as the watchdog leaves it when the live readings stop

    // The port dialog comes (and is cancelled at once).
    ASSERT_TRUE(waitFor([&] { return portDialogs >= 1; }, 60000));
    ASSERT_TRUE(waitFor([&] { return w.Frame1.caption() == m.langText(90); }));
    if (GetParam() == Failure::Unplugged) {
        // Given time to go wrong: the watchdog goes on searching with the port closed.
        ASSERT_TRUE(waitFor([&] { return w.Label35.visible(); }));
    } else {
        EXPECT_EQ(m.linkSuspended, 1);  // until a port is chosen
    }

    EXPECT_TRUE(menusUsable(w));
    EXPECT_FALSE(ui.busyPointer);
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_EQ(w.transferPhase, 0);
    EXPECT_NE(m.linkState, 2);
    EXPECT_EQ(w.linkUp, 0);
    EXPECT_FALSE(w.MSComm1.portOpen());
    EXPECT_FALSE(w.Label19.visible());  // no old live value
    EXPECT_FALSE(w.Label15.visible());  // no "transferring"
    // The recording on screen is the one before, complete and still to be saved.
    EXPECT_EQ(shownValues(w), recording);
    EXPECT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(m.dataSaved, 0);
    EXPECT_TRUE(w.mnuSaveTXT.enabled());
    EXPECT_EQ(portDialogs, 1);

    // And it saves.
    const QString file = QDir::current().filePath("kept.txt");
    ui.queueFileName(file);
    w.mnuSaveTXT.click();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(m.dataSaved, 1);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_GE(saved.readAll().count('\n'), 300);
}

INSTANTIATE_TEST_SUITE_P(, FailedTransfer, ::testing::Values(Failure::Unplugged, Failure::StalledWithTheLinkDown),
                         [](const auto &info) {
                             return info.param == Failure::Unplugged ? std::string("Unplugged")
                                                                     : std::string("StalledWithTheLinkDown");
                         });

TEST_F(LinkFaults, ReplugAfterAFailedTransferDownloadsAgain)
{
    Log1 &w = startWithRecording();
    Module1 &m = module1();
    Faults f;
    f.unplugAfter = 120;
    sim.setFaults(f);
    ui.queueAnswer(platform::vbOK);
    download(w);
    ASSERT_TRUE(waitFor([&] { return portDialogs >= 1 && w.Frame1.caption() == m.langText(90); }, 60000));

    // Plugged in again, chosen in the port dialog: the logger answers and a new download runs.
    sim.replug();
    dialogWatch.stop();
    test_support::whenShownModally<frmPort>(&w, [](frmPort &d) {
        d.Option1.setValue(true);
        d.Command1_Click();
    });
    w.mnuPort.click();
    ASSERT_TRUE(waitForHeader(w));
    EXPECT_TRUE(w.MSComm1.portOpen());
    ui.queueAnswer(platform::vbOK);
    download(w);
    ASSERT_TRUE(waitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; }));
    EXPECT_EQ(w.rawData.size(), 302);
}

// How a logger answers the download.
struct Pace {
    const char *name;
    int delayMinMs;
    int delayMaxMs;
    int headerByteGapMs;
};

class LoggerPace : public LinkFaults, public ::testing::WithParamInterface<Pace> {};

TEST_P(LoggerPace, GivesTheSameRecordingAsAFastLogger)
{
    // The program's own timer pace: a slow logger is slow against the real watchdog.
    speedUp = 1;
    startLogger(18, 300);
    const QByteArray fastBlock = [&] {
        LoggerConfig c = sim.config();
        const Bytes b = memoryBlock(c);
        return QByteArray(b.data(), qsizetype(b.size()));
    }();
    Faults f;
    f.replyDelayMinMs = GetParam().delayMinMs;
    f.replyDelayMaxMs = GetParam().delayMaxMs;
    f.headerByteGapMs = GetParam().headerByteGapMs;
    sim.setFaults(f);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Module1 &m = module1();
    download(w);
    ASSERT_TRUE(waitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; }, 60000));
    EXPECT_EQ(w.rawData, fastBlock + "  ");
    EXPECT_EQ(m.readingCount, 300);
    const std::vector<double> raw = sim.config().readings;
    for (int i = 1; i <= 300; ++i)
        ASSERT_DOUBLE_EQ(w.values[i].toNumber(), raw[std::size_t(i - 1)] / 4) << "reading " << i;
    EXPECT_EQ(w.headerLoggerNumber, 4321);
    EXPECT_EQ(m.inputType, 18);
    EXPECT_EQ(sim.requestCount('T'), 1);  // one memory request, one block
    EXPECT_EQ(m.baudRate, 1200);          // the link was never taken for lost
    EXPECT_TRUE(ui.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, LoggerPace,
                         ::testing::Values(Pace{"Fast", 0, 0, 0}, Pace{"Replies300To800ms", 300, 800, 0},
                                           Pace{"HeaderByteByByte", 0, 0, 20},
                                           Pace{"SlowAndByteByByte", 300, 800, 20}),
                         [](const auto &info) { return std::string(info.param.name); });

// A logger that answers the memory request with a stray acknowledge and byte, then after a
// pause with the real acknowledge and block: the two stray bytes would shift every reading.
Faults strayBytesBeforeTheBlock(int blocks)
{
    Faults f;
    f.noisyBlocks = blocks;
    f.noise = "\x04\xFF";
    f.noiseGapMs = 100;
    return f;
}

TEST_F(LinkFaults, StrayBytesBeforeTheBlockAreNotCommittedAndTheMemoryIsAskedForAgain)
{
    startLogger(18, 300);
    const QByteArray block = [&] {
        const Bytes b = memoryBlock(sim.config());
        return QByteArray(b.data(), qsizetype(b.size()));
    }();
    sim.setFaults(strayBytesBeforeTheBlock(1));
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Module1 &m = module1();
    sim.clearRequests();
    download(w);
    ASSERT_TRUE(waitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; }, 60000));
    EXPECT_EQ(w.rawData, block + "  ");
    const std::vector<double> raw = sim.config().readings;
    for (int i = 1; i <= 300; ++i)
        ASSERT_DOUBLE_EQ(w.values[i].toNumber(), raw[std::size_t(i - 1)] / 4) << "reading " << i;
    EXPECT_EQ(sim.requestCount('T'), 2);  // the mis-framed block, then the good one
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(LinkFaults, ABlockThatKeepsComingMisFramedEndsTheDownloadAndKeepsTheSavedRecording)
{
    Log1 &w = startWithRecording();
    Module1 &m = module1();
    const std::vector<double> recording = shownValues(w);
    ui.queueFileName(QDir::current().filePath("kept.txt"));
    w.mnuSaveTXT.click();
    ASSERT_EQ(m.dataSaved, 1);
    const QString saved = w.Label16.caption();

    sim.setFaults(strayBytesBeforeTheBlock(1000));
    sim.clearRequests();
    download(w);
    ASSERT_TRUE(waitFor([&] { return !ui.messages.isEmpty(); }, 60000));
    EXPECT_EQ(ui.messages[0].text, "The download failed: the logger's memory did not arrive intact.\r"
                                   "The recording on screen is kept. Try Download again.");
    EXPECT_EQ(ui.messages[0].title, m.langText(54));
    EXPECT_EQ(sim.requestCount('T'), 3);
    // The recording on screen is the one before, still saved; the window is usable.
    EXPECT_EQ(shownValues(w), recording);
    EXPECT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(m.dataSaved, 1);
    EXPECT_EQ(w.Label16.caption(), saved);
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_EQ(w.transferPhase, 0);
    EXPECT_TRUE(menusUsable(w));
    EXPECT_FALSE(ui.busyPointer);
    EXPECT_FALSE(w.Label15.visible());
    EXPECT_EQ(w.linkUp, 1);  // the logger still answers
    EXPECT_EQ(portDialogs, 0);
}

TEST_F(LinkFaults, ABlockThatKeepsComingMisFramedWithNothingOnScreenDoesNotSpeakOfAKeptRecording)
{
    startLogger(18, 300);
    sim.setFaults(strayBytesBeforeTheBlock(1000));
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Module1 &m = module1();
    m.languageIndex = 2;  // said in the language chosen
    sim.clearRequests();
    download(w);
    ASSERT_TRUE(waitFor([&] { return !ui.messages.isEmpty(); }, 60000));
    EXPECT_EQ(ui.messages[0].text.toStdString(),
              "Das Auslesen ist fehlgeschlagen: Die Daten aus dem Loggerspeicher kamen nicht fehlerfrei an.\r"
              "W\u00e4hlen Sie erneut Auslesen.");
    EXPECT_EQ(sim.requestCount('T'), 3);
    EXPECT_NE(m.downloadProgress, 100);
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_TRUE(menusUsable(w));
}

TEST_F(LinkFaults, BeCarefulMessageLetsTheLiveReadingGoOn)
{
    startLogger(17, 100);
    LoggerConfig c = sim.config();
    c.flagByte = 0x10;  // more than four re-scalings
    c.rangeCode = 1;
    c.liveValue = 20;
    sim.setConfig(c);
    Log1 &w = startProgram();
    QStringList livesWhileOpen;
    bool changedWhileOpen = false;
    ui.whileMessageBoxOpen = [&](const platform::MsgBoxCall &call) {
        if (call.title != "Be Careful")
            return;
        // The logger's reading changes while the message is up: the window shows it.
        const QString before = w.Label19.caption();
        LoggerConfig changed = sim.config();
        changed.liveValue = 30;
        sim.setConfig(changed);
        changedWhileOpen = waitFor([&] { return w.Label19.caption() != before && w.Label19.visible(); });
        livesWhileOpen << w.Label19.caption();
    };
    ASSERT_TRUE(waitFor([&] { return !livesWhileOpen.isEmpty(); }));
    EXPECT_TRUE(changedWhileOpen);
    EXPECT_NE(livesWhileOpen.first(), "");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "More than four re-scalings.\rEarly data may be inaccurate.");
    EXPECT_EQ(ui.messages[0].icon, platform::vbInformation);

    // After OK the link goes on polling at the rate it found: no second header, no box.
    const int answered = sim.answeredCount('D');
    ASSERT_TRUE(waitFor([&] { return sim.answeredCount('D') >= answered + 3; }));
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(module1().baudRate, 1200);
    EXPECT_EQ(sim.answeredCount('R'), 1);
}

TEST_F(LinkFaults, HeaderOfAnInputTypeBeyondTheLayoutsIsTakenOnceAndSaidOnce)
{
    startLogger(18, 100);
    Faults f;
    f.headerTypeByte = 200;
    sim.setFaults(f);
    Log1 &w = startProgram();
    Module1 &m = module1();
    ASSERT_TRUE(waitFor([&] { return !ui.messages.isEmpty(); }));
    EXPECT_TRUE(ui.messages[0].text.contains("200")) << ui.messages[0].text.toStdString();
    // The logger counts as connected; the link settles down to live polling.
    ASSERT_TRUE(waitFor([&] { return w.Frame1.caption().contains("4321"); }));
    EXPECT_EQ(w.linkUp, 1);
    EXPECT_EQ(m.inputType, 200);
    const int headers = sim.requestCount('R');
    const int lives = sim.answeredCount('D');
    ASSERT_TRUE(waitFor([&] { return sim.answeredCount('D') >= lives + 4; }));
    EXPECT_EQ(sim.requestCount('R'), headers);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(w.Label15.visible());

    // A download asks for the header, says it again, and transfers nothing.
    download(w);
    ASSERT_TRUE(waitFor([&] { return ui.messages.size() == 2; }));
    EXPECT_EQ(w.downloadRequested, 0);
    const int lives2 = sim.answeredCount('D');
    ASSERT_TRUE(waitFor([&] { return sim.answeredCount('D') >= lives2 + 3; }));
    EXPECT_EQ(sim.requestCount('T'), 0);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(w.mnuDownload.enabled());
    EXPECT_EQ(portDialogs, 0);
}

TEST_F(LinkFaults, CutShortHeadersBetweenLiveReadingsEndInTheNoAnswerMessage)
{
    // The program's own pace, at which the watchdog's live polls come between the headers.
    speedUp = 1;
    startLogger(18, 100);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    Faults f;
    f.truncateHeaderAt = 10;
    sim.setFaults(f);
    sim.clearRequests();
    download(w);
    // The live readings keep coming between the header requests, and do not count as the
    // header the download waits for.
    ASSERT_TRUE(waitFor([&] { return !ui.messages.isEmpty(); }, 90000));
    const Module1 &m = module1();
    EXPECT_EQ(ui.messages[0].text, m.langText(86) + "\r" + m.langText(87) + "\r" + m.langText(158));
    EXPECT_GT(sim.answeredCount('D'), 0);
    ASSERT_TRUE(waitFor([&] { return portDialogs == 1; }));
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_TRUE(w.mnuDownload.enabled());
}
