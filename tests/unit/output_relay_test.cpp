// Passing output on to a descriptor that takes nothing: the caller goes on at once, what does
// not fit is left out, and once the descriptor takes bytes again a line says how much.
#include "platform/output_relay.h"
#include "support/watchdog.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Reads the pipe onto `got` until `done` says so, or nothing came for ten seconds.
void readUntil(int fd, QByteArray &got, const std::function<bool()> &done)
{
    pollfd p{fd, POLLIN, 0};
    while (!done() && ::poll(&p, 1, 10000) > 0) {
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
}

} // namespace

TEST(OutputRelay, APipeNoOneReadsNeverHoldsTheCallerUp)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    {
        // A relay that blocks its caller is let go by reading the pipe, and the test fails.
        test_support::Watchdog watchdog(std::chrono::seconds(10), [&] {
            char buffer[65536];
            while (::read(ends[0], buffer, sizeof buffer) > 0) {
            }
        });
        platform::OutputRelay relay(ends[1], 16 * 1024, "viewer");
        QByteArray drained;
        const QByteArray line = QByteArray(99, 'w') + '\n';
        for (int i = 0; i < 10000; ++i)  // 1 MB: far more than the pipe and the relay hold
            relay.pass(line);
        EXPECT_GT(relay.leftOut(), 0);
        EXPECT_EQ(relay.leftOut() % line.size(), 0);  // whole pieces are left out
        EXPECT_FALSE(watchdog.fired());

        // The pipe is read again: all that was not left out comes; then, with what comes
        // next, a line that says how much was left out.
        const qint64 leftOut = relay.leftOut();
        readUntil(ends[0], drained, [&] { return drained.size() >= 10000 * line.size() - leftOut; });
        EXPECT_EQ(drained.size(), 10000 * line.size() - leftOut);
        relay.pass("after\n");
        readUntil(ends[0], drained, [&] { return drained.endsWith("after\n"); });
        EXPECT_TRUE(drained.endsWith("\nviewer: " + QByteArray::number(leftOut) + " bytes of output left out\nafter\n"))
            << drained.right(200).toStdString();
    }
    ::close(ends[0]);
    ::close(ends[1]);
}
