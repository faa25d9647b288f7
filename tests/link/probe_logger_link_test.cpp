// A probe logger (input type 16) end to end on a real pseudo-terminal: without a function
// Download refuses it; a function chosen in the first function dialog is stored, the status
// header is read again and the live reading comes in the function's units; the download
// converts with the function's multiplier, and a second function answered Yes rescales the
// recording on screen.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/functions/function_dialogs.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"
#include "support/running_clock.h"
#include "support/started_main_window.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

constexpr int kWaitMs = 30000;

class ProbeLoggerLink : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        test_support::MainWindowTest::SetUp();
        platform::CommPort::setBackendFactory(nullptr);
        test_support::setRunningClock();
        platform::setDecimalSeparator('.');
        platform::setProgramFolder(dir.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/probes.dat"), dir.filePath("probes.dat")));
    }

    void TearDown() override
    {
        test_support::MainWindowTest::TearDown();
        sim.stop();
        qunsetenv("LOGGER_COM1");
        platform::resetRegionalSettings();
        platform::setProgramFolder(QString());
    }

    // Chooses row `row` of the first set with OK; `answer` is the answer to the rescale
    // question when one is expected (0: none).
    void chooseInFunc1(Log1 &w, int row, int answer = 0)
    {
        if (answer != 0)
            ui.queueAnswer(answer);
        whenShownModally<Func1>(&w, [row](Func1 &d) {
            d.option(row).click();
            d.Command1.click();
        });
        w.func01.click();
    }

    LoggerSim sim;
};

} // namespace

TEST_F(ProbeLoggerLink, FunctionChosenForAProbeLoggerGivesItsUnitsToTheLiveReadingAndTheDownload)
{
    constexpr int kReadings = 300;
    LoggerConfig c;
    c.inputType = 16;
    c.loggerNumber = 4242;
    c.readings = generateWaveform(Wave::Ramp, kReadings, 20, 220, kReadings, c.inputType);
    sim.setConfig(c);
    sim.setBaud(1200);
    sim.start();
    qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));

    Log1 &w = test_support::startMainWindowOnPort(1);
    Module1 &m = module1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.func01.caption() == "AC Current Clamps"; },
                                kWaitMs));
    EXPECT_TRUE(w.mnuFunc.visible());
    EXPECT_TRUE(w.func02.visible());
    EXPECT_FALSE(w.func03.visible());
    // A logger never seen: no function, and Download refuses it.
    EXPECT_EQ(m.functionWithoutUnits, 1);
    m.clockConfirmed = 1;
    w.mnuDownload.click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, m.langText(71));
    EXPECT_EQ(w.downloadRequested, 0);

    // "5 A range": A rms, multiplier 20. The header is read again and recalls it.
    const int headersBefore = sim.answeredCount('R');
    chooseInFunc1(w, 2);
    EXPECT_EQ(m.functionWithoutUnits, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.answeredCount('R') > headersBefore && w.headerDone == 1 &&
                                             m.linkState != 1; },
                                kWaitMs));
    EXPECT_EQ(w.Label34.caption(), "5 A range");
    EXPECT_EQ(m.recallLoggerNumbers[10], Dynamic(4242));
    EXPECT_EQ(m.recallMultipliers[10], Dynamic(20));

    // The live reading: the newest stored reading / (2 x 20).
    const double newest = c.readings.back();
    const QString liveText = platform::formatValue(Dynamic(newest / 40), "###0.00");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Label19.caption() == liveText; }, kWaitMs))
        << w.Label19.caption().toStdString() << " vs " << liveText.toStdString();
    EXPECT_EQ(w.Label21.caption(), "A rms");

    // The download in those units.
    w.mnuDownload.click();
    ASSERT_EQ(w.downloadRequested, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; }, kWaitMs));
    EXPECT_EQ(m.readingCount, kReadings);
    EXPECT_EQ(m.displayUnits, "A rms");
    EXPECT_EQ(m.dataMultiplier, Dynamic(20));
    for (int i : {1, kReadings / 2, kReadings})
        EXPECT_DOUBLE_EQ(w.values[i].toNumber(), c.readings[std::size_t(i - 1)] / 40) << "reading " << i;

    // "20 A range" (multiplier 5) with Yes: the recording on screen is converted again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.otherLoggerWarning == 0 && w.linkUp == 1; }, kWaitMs));
    chooseInFunc1(w, 4, platform::vbYes);
    EXPECT_EQ(ui.messages.last().text, "Do you want to rescale the displayed graph?");
    EXPECT_EQ(m.dataMultiplier, Dynamic(5));
    for (int i : {1, kReadings / 2, kReadings})
        EXPECT_DOUBLE_EQ(w.values[i].toNumber(), c.readings[std::size_t(i - 1)] / 10) << "reading " << i;
}
