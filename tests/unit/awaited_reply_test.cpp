// The reply the link waits for: when it has started, when it is complete, and when the
// logger has been silent on it for too long.
#include "core/awaited_reply.h"

#include <gtest/gtest.h>

using app::AwaitedReply;
using app::kReplyGapMs;
using app::kReplyStartMs;

TEST(AwaitedReply, StartsWithTheAcknowledgeByteAndEndsWithItsLength)
{
    AwaitedReply r;
    EXPECT_FALSE(r.waiting());
    EXPECT_FALSE(r.take(QByteArray("\x04", 1), 0));  // nothing asked
    r.sent('D', 3, 1000);
    EXPECT_TRUE(r.waiting());
    EXPECT_EQ(r.letter(), 'D');
    EXPECT_FALSE(r.take(QByteArray("\x55\x04", 2), 1100));  // noise: the reply has not started
    EXPECT_FALSE(r.started());
    EXPECT_TRUE(r.take(QByteArray("\x04\x10", 2), 1200));
    EXPECT_TRUE(r.started());
    EXPECT_FALSE(r.complete());
    EXPECT_TRUE(r.take(QByteArray("\x01", 1), 1300));
    EXPECT_TRUE(r.complete());
    r.clear();
    EXPECT_FALSE(r.waiting());
}

TEST(AwaitedReply, OverdueAfterSilenceBeforeAndWithinTheReply)
{
    struct Case {
        const char *name;
        bool started;
        qint64 silentFor;  // since the request, or since the last byte once started
        bool overdue;
    };
    const Case cases[] = {
        {"slow logger still in time", false, kReplyStartMs, false},
        {"no reply at all", false, kReplyStartMs + 1, true},
        {"reply paused", true, kReplyGapMs, false},
        {"reply cut short", true, kReplyGapMs + 1, true},
    };
    for (const Case &c : cases) {
        AwaitedReply r;
        r.sent('R', 23, 0);
        qint64 last = 0;
        if (c.started) {
            last = 700;
            r.take(QByteArray("\x04\x01\x02", 3), last);
        }
        EXPECT_EQ(r.overdue(last + c.silentFor), c.overdue) << c.name;
    }
    EXPECT_FALSE(AwaitedReply().overdue(1'000'000));  // nothing awaited
}
