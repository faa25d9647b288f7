// The link against a logger that misbehaves: lost in the middle of a transfer, slow to
// answer, cutting its status header short, reporting an input type the program cannot
// convert; and the "Be Careful" message that must not hold up the receiver.
#include "support/log1_link_fixture.h"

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
