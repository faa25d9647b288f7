// Timers: interval 0 stops, ticks never queue up, a handler with its message box open is
// not re-entered.
#include "platform/interaction.h"
#include "platform/scripted_interaction.h"
#include "platform/timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PlatformTimer, IntervalZeroStopsAndPositiveStarts)
{
    Timer t;
    int ticks = 0;
    QObject::connect(&t, &Timer::tick, [&] { ++ticks; });
    EXPECT_FALSE(t.running());
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);  // a new timer has interval 0

    t.setInterval(5);
    EXPECT_TRUE(t.running());
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 5000)
        QTest::qWait(5);
    ASSERT_GE(ticks, 2);

    t.setInterval(0);
    EXPECT_FALSE(t.running());
    const int stoppedAt = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(PlatformTimer, HandlerWithOpenMessageBoxIsNotReentered)
{
    ScriptedInteraction ui;
    Timer t;
    int depth = 0, maxDepth = 0, runs = 0;
    ui.whileMessageBoxOpen = [](const MsgBoxCall &) { QTest::qWait(150); };  // box open, loop turns
    QObject::connect(&t, &Timer::tick, [&] {
        ++depth;
        ++runs;
        maxDepth = std::max(maxDepth, depth);
        if (runs == 1)
            msgBox("still there?");
        --depth;
    });
    t.setInterval(5);
    QElapsedTimer clock;
    clock.start();
    while (runs < 1 && clock.elapsed() < 5000)
        QTest::qWait(1);
    // Right after the handler with the box returned, missed ticks did not pile up.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(ui.messages.size(), 1);
    t.setInterval(0);
}

} // namespace
