// The simulated logger on a real pseudo-terminal, talked to through the serial control:
// replies at the right rate, silence at the wrong one, calibration requests, and its faults.
#include "logger_sim.h"
#include "platform/comm_port.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace loggersim;
using platform::CommPort;

namespace {

class SimLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoggerConfig c;
        c.inputType = 17;
        c.loggerNumber = 77;
        c.readings = generateWaveform(Wave::Ramp, 300, 10, 250, 300, 17);
        sim.setConfig(c);
        sim.setBaud(1200);
        sim.start();
        qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));
        port.setSettings("1200,N,8,2");
        port.setInBufferSize(32766);
        port.setRThreshold(1);
        port.onComm = [this] { got += port.input(); };
        port.setPortOpen(true);
    }
    void TearDown() override
    {
        port.setPortOpen(false);
        qunsetenv("LOGGER_COM1");
    }

    // Sends NUL + letter and collects the reply until `bytes` have come or `ms` passed.
    QByteArray ask(char letter, int bytes, int ms = 5000)
    {
        got.clear();
        port.output(QByteArray(1, '\0') + letter);
        (void)QTest::qWaitFor([&] { return got.size() >= bytes; }, ms);
        return got;
    }
    // Waits a while for anything further to arrive.
    QByteArray settle(int ms = 300)
    {
        QTest::qWait(ms);
        return got;
    }

    LoggerSim sim;
    CommPort port;
    QByteArray got;
};

QByteArray bytesOf(const Bytes &b) { return QByteArray(b.data(), qsizetype(b.size())); }

} // namespace

TEST_F(SimLink, AnswersEachRequestAfterTheAcknowledgeByte)
{
    const LoggerConfig c = sim.config();
    const QByteArray ack(1, char(kAck));
    EXPECT_EQ(ask('D', 3), ack + bytesOf(liveReading(c)));
    EXPECT_EQ(ask('R', 23), ack + bytesOf(statusHeader(c)));
    EXPECT_EQ(ask('T', 301), ack + bytesOf(memoryBlock(c)));
    EXPECT_EQ(sim.answeredCount('T'), 1);

    // Calibration: logged, never answered.
    EXPECT_EQ(ask('H', 1, 300), QByteArray());
    EXPECT_EQ(ask('L', 1, 300), QByteArray());
    EXPECT_TRUE(sim.waitForRequests('L', 1, std::chrono::seconds(5)));
    EXPECT_EQ(sim.requestCount('H'), 1);
    EXPECT_EQ(sim.answeredCount('H'), 0);
}

TEST_F(SimLink, StaysSilentAtTheWrongRate)
{
    port.setSettings("4800,N,8,2");
    EXPECT_EQ(ask('D', 3, 500), QByteArray());
    ASSERT_TRUE(sim.waitForRequests('D', 1, std::chrono::seconds(5)));
    const auto log = sim.requests();
    EXPECT_EQ(log.back().heardBaud, 4800);
    EXPECT_FALSE(log.back().answered);

    // The logger that speaks 4800 answers the same request.
    sim.setBaud(4800);
    EXPECT_EQ(ask('D', 3).size(), 3);
}

TEST_F(SimLink, SilentRequestsAreNeverAnswered)
{
    Faults f;
    f.silentRequests = "R";
    sim.setFaults(f);
    EXPECT_EQ(ask('R', 23, 500), QByteArray());
    EXPECT_EQ(ask('D', 3).size(), 3);
    EXPECT_EQ(sim.requestCount('R'), 1);
    EXPECT_EQ(sim.answeredCount('R'), 0);
}

TEST_F(SimLink, NoiseComesBeforeTheAcknowledgeOfTheNextReplies)
{
    Faults f;
    f.noisyReplies = 1;
    f.noise = "\x7f\x01";
    sim.setFaults(f);
    const QByteArray first = ask('D', 5);
    EXPECT_EQ(first, QByteArray("\x7f\x01\x04", 3) + bytesOf(liveReading(sim.config())));
    EXPECT_EQ(ask('D', 3).size(), 3);  // only the next reply was noisy
    EXPECT_EQ(settle().at(0), char(kAck));
}

TEST_F(SimLink, TruncatedAndStalledBlocks)
{
    Faults f;
    f.stallAfter = 100;
    f.stallCount = 1;
    sim.setFaults(f);
    EXPECT_EQ(ask('T', 101).size(), 101);  // acknowledge and 100 bytes, then nothing
    EXPECT_EQ(settle().size(), 101);
    EXPECT_EQ(ask('T', 301).size(), 301);  // the stall happened once

    f = Faults{};
    f.truncateBlockAt = 10;
    sim.setFaults(f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ask('T', 11).size(), 11);
        EXPECT_EQ(settle().size(), 11);
    }
}

TEST_F(SimLink, PacedRepliesArriveWhole)
{
    sim.setBaud(4800);
    port.setSettings("4800,N,8,2");
    sim.setPacing(true);
    EXPECT_EQ(ask('T', 301, 10000), QByteArray(1, char(kAck)) + bytesOf(memoryBlock(sim.config())));
}

TEST_F(SimLink, SlowLoggerAnswersAfterItsPauseAndQueuesWhatCameMeanwhile)
{
    Faults f;
    f.replyDelayMinMs = 300;
    f.replyDelayMaxMs = 300;
    sim.setFaults(f);
    got.clear();
    // Two requests in a row: both are answered, one after the other.
    port.output(QByteArray(1, '\0') + 'D');
    port.output(QByteArray(1, '\0') + 'R');
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= 3 + 23; }, 10000));
    const LoggerConfig c = sim.config();
    const QByteArray ack(1, char(kAck));
    EXPECT_EQ(got, ack + bytesOf(liveReading(c)) + ack + bytesOf(statusHeader(c)));
}

TEST_F(SimLink, HeaderFaults)
{
    const LoggerConfig c = sim.config();
    const QByteArray ack(1, char(kAck));
    Faults f;
    f.headerByteGapMs = 5;
    sim.setFaults(f);
    int events = 0;
    port.onComm = [&] { ++events; got += port.input(); };
    EXPECT_EQ(ask('R', 23), ack + bytesOf(statusHeader(c)));
    EXPECT_GT(events, 1);  // it came in more than one read

    f = Faults{};
    f.truncateHeaderAt = 10;
    f.headerTypeByte = 200;
    sim.setFaults(f);
    const QByteArray cut = ask('R', 11);
    EXPECT_EQ(settle(), cut);
    ASSERT_EQ(cut.size(), 11);
    EXPECT_EQ(cut.mid(1), bytesOf(statusHeader(c)).left(10));

    f.truncateHeaderAt = -1;
    sim.setFaults(f);
    const QByteArray header = ask('R', 23);
    ASSERT_EQ(header.size(), 23);
    EXPECT_EQ(static_cast<unsigned char>(header[17]), 200);  // header byte 17
}

TEST_F(SimLink, UnplugClosesTheTerminalAndReplugAnswersAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString link = folder.filePath("logger");
    sim.stop();
    port.setPortOpen(false);
    sim.setLinkPath(link.toStdString());
    sim.start();
    qputenv("LOGGER_COM1", link.toLocal8Bit());
    port.setPortOpen(true);
    EXPECT_EQ(ask('D', 3).size(), 3);

    // Unplugged in the middle of a memory block: the block stops, the port hangs up, the
    // device is gone.
    Faults f;
    f.unplugAfter = 50;
    sim.setFaults(f);
    EXPECT_EQ(ask('T', 51).size(), 51);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.portOpen(); }, 10000));
    EXPECT_FALSE(sim.plugged());
    EXPECT_FALSE(QFileInfo::exists(link));
    try {
        port.setPortOpen(true);
        ADD_FAILURE() << "an unplugged logger opened";
    } catch (const platform::PlatformError &e) {
        EXPECT_EQ(e.number(), platform::ErrDeviceUnavailable);
    }

    sim.replug();
    EXPECT_TRUE(sim.plugged());
    EXPECT_TRUE(QFileInfo::exists(link));
    port.setPortOpen(true);
    EXPECT_EQ(ask('T', 301).size(), 301);  // the fault happened once
}
