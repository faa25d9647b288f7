// Passing output on to a descriptor that takes nothing: the caller goes on at once, what does
// not fit is left out, and once the descriptor takes bytes again a line says how much.
#include "platform/output_relay.h"
#include "support/watchdog.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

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

// Whether the output comes in small pieces or in one piece far larger than the relay holds.
TEST(OutputRelay, APipeNoOneReadsNeverHoldsTheCallerUp)
{
    const QByteArray line = QByteArray(99, 'w') + '\n';
    const qsizetype total = 10000 * line.size();  // 1 MB: far more than the pipe and the relay hold
    const qsizetype limit = 16 * 1024;
    for (const int linesAPiece : {1, 10000}) {
        SCOPED_TRACE(linesAPiece);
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
            platform::OutputRelay relay(ends[1], limit, "viewer");
            QByteArray drained;
            for (qsizetype at = 0; at < total; at += linesAPiece * line.size())
                relay.pass(line.repeated(linesAPiece));
            const qint64 leftOut = relay.leftOut();
            EXPECT_GT(leftOut, 0);
            EXPECT_LE(leftOut, total - limit + line.size());  // what fits goes through, in whole lines
            EXPECT_EQ(leftOut % line.size(), 0);
            EXPECT_FALSE(watchdog.fired());

            // The pipe is read again: all that was not left out comes, and lines that say how
            // much was left out, the last with what comes next.
            const auto linesIn = [&] { return drained.count(line); };
            readUntil(ends[0], drained, [&] { return linesIn() * line.size() >= total - leftOut; });
            EXPECT_EQ(linesIn() * line.size(), total - leftOut);
            relay.pass("after\n");
            readUntil(ends[0], drained, [&] { return drained.endsWith("after\n"); });
            qint64 said = 0;
            for (const QByteArray &l : drained.split('\n'))
                if (l.startsWith("viewer: ") && l.endsWith(" bytes of output left out"))
                    said += l.mid(8).split(' ').first().toLongLong();
            EXPECT_EQ(said, leftOut);
            EXPECT_TRUE(drained.endsWith(" bytes of output left out\nafter\n")) << drained.right(200).toStdString();
        }
        ::close(ends[0]);
        ::close(ends[1]);
    }
}

// The relay writes to a copy of the descriptor it was given: a file that later takes the
// descriptor's number gets nothing, and the copy is closed when the relay ends.
TEST(OutputRelay, WritesWhereTheDescriptorLedWhenTheRelayWasMade)
{
    int first[2], second[2];
    ASSERT_EQ(::pipe2(first, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(second, O_CLOEXEC | O_NONBLOCK), 0);
    QByteArray got;
    {
        platform::OutputRelay relay(first[1], 1024, "viewer");
        // The number now stands for the second pipe, as a file opened after a close would.
        ASSERT_GE(::dup3(second[1], first[1], O_CLOEXEC), 0);
        relay.pass("relayed\n");
        readUntil(first[0], got, [&] { return got.endsWith("relayed\n"); });
        EXPECT_EQ(got, "relayed\n");
        char byte;
        EXPECT_EQ(::read(second[0], &byte, 1), -1) << "the relay wrote into the second pipe";
        ::close(first[1]);
    }
    // The relay's copy was the first pipe's last writer: its end shows once the relay ends.
    readUntil(first[0], got, [] { return false; });
    EXPECT_EQ(got, "relayed\n");
    pollfd end{first[0], POLLIN, 0};
    ASSERT_EQ(::poll(&end, 1, 0), 1) << "the relay's copy of the descriptor is still open";
    char byte;
    EXPECT_EQ(::read(first[0], &byte, 1), 0);
    for (int fd : {first[0], second[0], second[1]})
        ::close(fd);
}

// A thread that cannot be started costs the bytes handed over, never the caller: they are
// left out, and the first bytes after the thread starts say how many.
TEST(OutputRelay, AThreadThatCannotStartCostsTheOutputOnly)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    int starts = 0;
    {
        platform::OutputRelay relay(ends[1], 1024, "viewer", [&](std::function<void()> work) {
            if (++starts <= 2)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            platform::OutputRelay::startDetachedThread(std::move(work));
        });
        EXPECT_NO_THROW(relay.pass("first\n"));
        EXPECT_NO_THROW(relay.pass("second\n"));
        EXPECT_EQ(relay.leftOut(), 13);
        relay.pass("third\n");
        relay.pass("fourth\n");
        QByteArray got;
        readUntil(ends[0], got, [&] { return got.endsWith("fourth\n"); });
        EXPECT_EQ(got, "viewer: 13 bytes of output left out\nthird\nfourth\n");
        EXPECT_EQ(starts, 3);
    }
    ::close(ends[0]);
    ::close(ends[1]);
}
