// The serial control through the Qt serial port on a real pseudo-terminal: line settings
// reach the terminal, bytes go both ways, the receive event fires, and open errors map to
// 68 (missing) and 70 (in use).
#include "platform/comm_port.h"
#include "support/platform_test_helpers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using platform::CommPort;

namespace {

// A pseudo-terminal whose slave end the port opens through LOGGER_COM1.
class PtyPair {
public:
    PtyPair()
    {
        char name[256] = {};
        // When openpty fails the path stays empty, so ok() is false and each test stops at its
        // ASSERT_TRUE.
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        tcgetattr(slave_, &t);
        // Raw mode lets bytes such as 0x00, 0x04 and 0xff cross unchanged, with no line editing or
        // control characters acting on them.
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
        // A non-blocking master makes receive's read loop end when nothing more is waiting instead
        // of stalling the wait.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        path_ = QString::fromLocal8Bit(name);
        // The port numbered 1 opens this path through the variable; the destructor removes it
        // again.
        qputenv("LOGGER_COM1", path_.toLocal8Bit());
    }
    ~PtyPair()
    {
        qunsetenv("LOGGER_COM1");
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    bool ok() const { return !path_.isEmpty(); }
    const QString &path() const { return path_; }

    // On Linux the master end reports the terminal's shared attributes, so this is the speed the
    // port set on the slave.
    speed_t speed() const
    {
        termios t{};
        tcgetattr(master_, &t);
        return cfgetospeed(&t);
    }
    void send(const QByteArray &bytes) const
    {
        // The assertion returns only from send, not from the test that called it.
        ASSERT_EQ(::write(master_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // Waits up to five seconds for n bytes written by the port.
    QByteArray receive(int n) const
    {
        // Bytes gather across polls, and each poll drains all that is waiting.
        QByteArray got;
        (void)QTest::qWaitFor([&] {
            char buf[256];
            ssize_t r;
            while ((r = ::read(master_, buf, sizeof buf)) > 0)
                got.append(buf, r);
            // On timeout whatever arrived is returned, so the caller's comparison shows what came.
            return got.size() >= n;
        }, 5000);
        return got;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

int openError(CommPort &port)
{
    // The error the open raises, 0 when it opens.
    return test_support::errorOf([&] { port.setPortOpen(true); });
}

} // namespace

TEST(CommPortPty, LineSettingsReachTheTerminalAndBytesGoBothWays)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    CommPort port;
    port.setCommPort(1);
    port.setSettings("1200,N,8,2");
    port.setInBufferSize(32766);
    QByteArray received;
    port.onComm = [&] { received += port.input(); };
    // Threshold 1 fires onComm as soon as a single byte is in the buffer.
    port.setRThreshold(1);
    ASSERT_EQ(openError(port), 0);
    EXPECT_EQ(pty.speed(), speed_t(B1200));

    // Settings changed on an open port must reach the terminal at once.
    port.setSettings("4800,N,8,2");
    EXPECT_EQ(pty.speed(), speed_t(B4800));

    // The length is given so the leading NUL is sent rather than ending the string.
    port.output(QByteArray("\0R", 2));
    EXPECT_EQ(pty.receive(2), QByteArray("\0R", 2));

    pty.send(QByteArray("\x04\x01\x02\xff", 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= 4; }, 5000));
    EXPECT_EQ(received, QByteArray("\x04\x01\x02\xff", 4));

    port.setPortOpen(false);
    port.output("ignored");
    EXPECT_FALSE(port.portOpen());
}

TEST(CommPortPty, ThresholdHoldsTheEventUntilTheBlockIsIn)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    CommPort port;
    port.setSettings("4800,N,8,2");
    int events = 0;
    QByteArray block;
    port.onComm = [&] {
        ++events;
        block = port.input();
    };
    // No event until 22 bytes are in: 10 plus 12 makes exactly 22, so one event brings the whole
    // block.
    port.setRThreshold(22);
    ASSERT_EQ(openError(port), 0);
    pty.send(QByteArray(10, 'a'));
    // The first ten bytes are taken in without an event, however long they take to come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.inBufferCount() == 10; }, 10000));
    EXPECT_EQ(events, 0);
    pty.send(QByteArray(12, 'b'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return events == 1; }, 10000));
    EXPECT_EQ(block, QByteArray(10, 'a') + QByteArray(12, 'b'));
}

TEST(CommPortPty, MissingDeviceIs68AndADeviceInUseIs70)
{
    // The process id in the name keeps the path from matching any real device.
    qputenv("LOGGER_COM4", "/dev/no-such-logger-" + QByteArray::number(QCoreApplication::applicationPid()));
    CommPort missing;
    missing.setCommPort(4);
    EXPECT_EQ(openError(missing), platform::ErrDeviceUnavailable);
    EXPECT_FALSE(missing.portOpen());
    qunsetenv("LOGGER_COM4");

    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    CommPort first, second;
    // Neither port sets a number, so both take the default and open the same terminal; the second
    // is refused while the first holds it and opens once it closes.
    ASSERT_EQ(openError(first), 0);
    EXPECT_EQ(openError(second), platform::ErrPermissionDenied);
    EXPECT_FALSE(second.portOpen());
    first.setPortOpen(false);
    EXPECT_EQ(openError(second), 0);
}
