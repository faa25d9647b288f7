// The serial control on the in-memory device: settings, open errors, the receive buffer,
// threshold and event, and writes on a closed port.
#include "platform/comm_backend_memory.h"
#include "platform/comm_port.h"
#include "support/platform_test_helpers.h"

#include <gtest/gtest.h>
#include <QtGlobal>

using platform::CommPort;
using platform::LineSettings;
using platform::MemoryCommBackend;
using test_support::errorOf;

namespace {

struct MemoryPort {
    MemoryCommBackend *device = new MemoryCommBackend;
    CommPort port{std::unique_ptr<platform::CommBackend>(device)};
};

} // namespace

TEST(CommPortSettings, ParsesAndRefusesSettingsTexts)
{
    struct Case {
        const char *text;
        int error;
        LineSettings expected;
    };
    const Case cases[] = {
        {"1200,N,8,2", 0, {1200, 'N', 8, 2}},
        {"4800,N,8,2", 0, {4800, 'N', 8, 2}},
        {" 9600 , e , 7 , 1 ", 0, {9600, 'E', 7, 1}},
        {"300,N,5,1.5", 0, {300, 'N', 5, 2}},
        {"", 380, {}},
        {"1200,N,8", 380, {}},
        {"1200,N,8,2,1", 380, {}},
        {"fast,N,8,2", 380, {}},
        {"0,N,8,2", 380, {}},
        {"1200,X,8,2", 380, {}},
        {"1200,N,9,2", 380, {}},
        {"1200,N,8,3", 380, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LineSettings got;
        EXPECT_EQ(errorOf([&] { got = platform::parseLineSettings(c.text); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(CommPortSettings, ChangingSettingsOnAnOpenPortAppliesAtOnce)
{
    MemoryPort p;
    p.port.setSettings("1200,N,8,2");
    p.port.setPortOpen(true);
    EXPECT_EQ(p.device->lineSettings().baud, 1200);
    p.port.setSettings("4800,N,8,2");
    EXPECT_EQ(p.device->lineSettings().baud, 4800);
    EXPECT_EQ(p.port.settings(), "4800,N,8,2");
    // A malformed text changes nothing.
    EXPECT_EQ(errorOf([&] { p.port.setSettings("4800;N;8;2"); }), 380);
    EXPECT_EQ(p.port.settings(), "4800,N,8,2");
    EXPECT_EQ(p.device->lineSettings().baud, 4800);
}

TEST(CommPortDevice, PortNumberSelectsTheDevice)
{
    qputenv("LOGGER_COM2", "/tmp/logger-two");
    qputenv("LOGGER_COM5", "/tmp/never-used");
    qunsetenv("LOGGER_COM1");
    EXPECT_EQ(CommPort::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(CommPort::devicePath(2), "/tmp/logger-two");
    EXPECT_EQ(CommPort::devicePath(5), "/dev/ttyS4");
    qunsetenv("LOGGER_COM2");
    qunsetenv("LOGGER_COM5");

    MemoryPort p;
    p.port.setCommPort(3);
    p.port.setPortOpen(true);
    ASSERT_EQ(p.device->openedDevices().size(), 1);
    EXPECT_EQ(p.device->openedDevices()[0], "/dev/ttyS2");
}

TEST(CommPortDevice, PortNumberErrors)
{
    MemoryPort p;
    EXPECT_EQ(errorOf([&] { p.port.setCommPort(0); }), platform::ErrInvalidPortNumber);
    EXPECT_EQ(errorOf([&] { p.port.setCommPort(17); }), platform::ErrInvalidPortNumber);
    EXPECT_EQ(p.port.commPort(), 1);
    p.port.setPortOpen(true);
    EXPECT_EQ(errorOf([&] { p.port.setCommPort(2); }), platform::ErrPortAlreadyOpen);
    p.port.setPortOpen(false);
    p.port.setCommPort(2);
    EXPECT_EQ(p.port.commPort(), 2);
}

TEST(CommPortDevice, FailedOpenRaisesItsNumberAndLeavesThePortClosed)
{
    for (int number : {68, 70}) {
        MemoryPort p;
        p.device->setOpenError(number);
        EXPECT_EQ(errorOf([&] { p.port.setPortOpen(true); }), number);
        EXPECT_FALSE(p.port.portOpen());
        p.device->setOpenError(0);
        p.port.setPortOpen(true);
        EXPECT_TRUE(p.port.portOpen());
    }
}

TEST(CommPortIo, WritesOnlyWhileOpen)
{
    MemoryPort p;
    p.port.output(QByteArray("\0D", 2));
    EXPECT_TRUE(p.device->written().isEmpty());
    p.port.setPortOpen(true);
    p.port.output(QByteArray("\0R", 2));
    EXPECT_EQ(p.device->takeWritten(), QByteArray("\0R", 2));
    p.device->loseDevice();
    EXPECT_FALSE(p.port.portOpen());
    p.port.output(QByteArray("\0T", 2));
    EXPECT_TRUE(p.device->written().isEmpty());
}

TEST(CommPortIo, InputTakesEverythingOrInputLenBytes)
{
    MemoryPort p;
    p.port.setPortOpen(true);
    p.device->push("abcdef");
    EXPECT_EQ(p.port.inBufferCount(), 6);
    p.port.setInputLen(4);
    EXPECT_EQ(p.port.input(), "abcd");
    EXPECT_EQ(p.port.inBufferCount(), 2);
    p.port.setInputLen(0);
    EXPECT_EQ(p.port.input(), "ef");
    EXPECT_EQ(p.port.input(), "");
    EXPECT_EQ(p.port.inBufferCount(), 0);
}

TEST(CommPortIo, BufferIsEmptiedByCloseAndByCountZeroAndHoldsAtMostItsSize)
{
    MemoryPort p;
    p.port.setInBufferSize(8);
    p.port.setPortOpen(true);
    p.device->push("0123456789");
    EXPECT_EQ(p.port.inBufferCount(), 8);
    EXPECT_EQ(p.port.overrunCount(), 2);
    EXPECT_EQ(p.port.input(), "01234567");

    p.device->push("abc");
    p.port.setInBufferCount(0);
    EXPECT_EQ(p.port.inBufferCount(), 0);

    p.device->push("abc");
    p.port.setPortOpen(false);
    EXPECT_EQ(p.port.inBufferCount(), 0);
    EXPECT_EQ(p.port.input(), "");
    p.port.setPortOpen(true);
    EXPECT_EQ(p.port.inBufferCount(), 0);
}

TEST(CommPortEvent, FiresWhenThresholdBytesWait)
{
    MemoryPort p;
    std::vector<int> countsSeen;
    p.port.onComm = [&] {
        EXPECT_EQ(p.port.commEvent(), CommPort::comEvReceive);
        countsSeen.push_back(p.port.inBufferCount());
    };
    p.port.setPortOpen(true);
    p.device->push("x");  // threshold 0: no event
    EXPECT_TRUE(countsSeen.empty());

    p.port.setInBufferCount(0);
    p.port.setRThreshold(4);
    p.device->push("ab");
    EXPECT_TRUE(countsSeen.empty());
    p.device->push("cd");
    p.device->push("e");  // still at or over the threshold: reported again
    EXPECT_EQ(countsSeen, (std::vector<int>{4, 5}));
}

TEST(CommPortEvent, DoesNotReenterWhileItsHandlerRuns)
{
    // Data that arrives while the handler is busy (as under an open message box) is
    // reported after the handler returns, not inside it.
    MemoryPort p;
    int depth = 0, maxDepth = 0, calls = 0;
    QByteArray got;
    p.port.onComm = [&] {
        ++depth;
        ++calls;
        maxDepth = std::max(maxDepth, depth);
        got += p.port.input() + "|";
        if (calls == 1)
            p.device->push("more");  // arrives while the handler still runs
        --depth;
    };
    p.port.setRThreshold(1);
    p.port.setPortOpen(true);
    p.device->push("\x04");
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(got, "\x04|more|");
}

TEST(CommPortEvent, InputOutsideTheEventDoesNotRaiseIt)
{
    MemoryPort p;
    int calls = 0;
    p.port.onComm = [&] { ++calls; };
    p.port.setPortOpen(true);
    p.device->push("old");
    p.port.setRThreshold(1);
    EXPECT_EQ(p.port.input(), "old");
    EXPECT_EQ(calls, 0);
}

TEST(CommPortDevice, RtsFollowsTheSetting)
{
    MemoryPort p;
    p.port.setRtsEnable(true);
    p.port.setPortOpen(true);
    EXPECT_TRUE(p.device->rts());
    p.port.setRtsEnable(false);
    EXPECT_FALSE(p.device->rts());
}
