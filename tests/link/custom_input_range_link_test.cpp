// A custom-input logger (type 32) downloaded on a real pseudo-terminal: the recording must not
// depend on whether a live reading came between the status header and the memory request,
// since the program polls the live reading while a download waits for its memory. The link
// is driven request by request (the timers stopped), so each order happens for certain.
#include "app/forms.h"
#include "core/module1.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "support/simulator_window_fixture.h"
#include "support/started_main_window.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace app;
using namespace loggersim;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kReadings = 160;

class CustomInputRangeLink : public test_support::SimulatorWindowTest {
protected:
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, kWaitMs); }

    // The reply to a request sent by hand has been taken and the link is idle again.
    static bool waitForIdle(Log1 &w)
    {
        return waitFor([&] { return module1().linkState == 0 && !w.awaitedReply.waiting(); });
    }

    // Status header, a live reading when asked for, then the memory; the recording's values
    // and the range factor committed with them.
    std::vector<double> download(Log1 &w, bool liveReadingBetween, double &rangeFactor)
    {
        Module1 &m = module1();
        // Whatever the timers asked for before they stopped has been answered.
        EXPECT_TRUE(waitFor([&] { return !w.awaitedReply.waiting(); }));
        w.headerDone = 0;
        m.linkState = 1;
        w.Timer1_Timer();
        EXPECT_TRUE(waitFor([&] { return w.headerDone == 1 && m.linkState == 0; }));
        if (liveReadingBetween) {
            const int before = sim.answeredCount('D');
            m.linkState = 3;
            w.Timer6_Timer();
            EXPECT_TRUE(waitFor([&] { return sim.answeredCount('D') > before; }));
            EXPECT_TRUE(waitForIdle(w));
        }
        m.downloadProgress = 0;
        m.linkState = 2;
        w.downloadRequested = 1;
        // The memory request's timer sends the request and commits the block once the line
        // is quiet.
        w.Timer2.setInterval(20);
        EXPECT_TRUE(waitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; }));
        w.Timer2.setInterval(0);
        rangeFactor = m.baseRangeFactor.numberOr(-1);
        std::vector<double> values;
        for (int i = 1; i <= m.readingCount.numberOr(0); ++i)
            values.push_back(w.values[i].isEmpty() ? -1 : w.values[i].toNumber());
        return values;
    }
};

} // namespace

TEST_F(CustomInputRangeLink, DownloadConvertsWithOneFactorWhetherOrNotALiveReadingCameBetween)
{
    LoggerConfig c;
    c.inputType = 32;
    c.loggerNumber = 32;
    c.readings = generateWaveform(Wave::Ramp, kReadings, 40, 200, kReadings, c.inputType);
    startSimulator(c);
    Log1 &w = test_support::startMainWindowOnPort(1);
    ASSERT_TRUE(waitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }));
    test_support::stopTimers(w);
    // A custom profile that maps the input quantity x to x.
    Module1 &m = module1();
    for (int k = 0; k <= 30; ++k) {
        m.customScaleTable[k] = 10.0 * k;
        m.customScaleSlope[k] = 10.0;
    }

    struct Case {
        int rangeCode;
        double factor;  // 2^-(code Mod 4)
    };
    for (const Case &k : {Case{0, 1.0}, Case{1, 0.5}}) {
        SCOPED_TRACE(k.rangeCode);
        c.rangeCode = k.rangeCode;
        sim.setConfig(c);
        double directFactor = 0, afterLiveFactor = 0;
        const std::vector<double> direct = download(w, false, directFactor);
        const std::vector<double> afterLive = download(w, true, afterLiveFactor);
        ASSERT_EQ(direct.size(), std::size_t(kReadings));
        ASSERT_EQ(afterLive.size(), std::size_t(kReadings));
        EXPECT_EQ(direct, afterLive);
        EXPECT_EQ(directFactor, k.factor);
        EXPECT_EQ(afterLiveFactor, k.factor);
        // Every reading has its value: raw / 20 at factor 1, raw / 10 at factor 0.5.
        int firstWrong = 0;
        for (int i = kReadings; i >= 1; --i)
            if (std::abs(direct[std::size_t(i - 1)] - c.readings[std::size_t(i - 1)] / (20 * k.factor)) > 1e-9)
                firstWrong = i;
        EXPECT_EQ(firstWrong, 0) << "reading " << firstWrong << " is "
                                 << direct[std::size_t(std::max(firstWrong, 1) - 1)];
    }
}
