// The download road end to end on a real pseudo-terminal through the Qt serial port: the
// simulated logger answers, Download asks for the present time, the date and time dialog is
// answered with its clock put back an hour and OK, and the whole memory block arrives and is
// on screen with reading times that follow the confirmed clock.
#include "app/forms.h"
#include "app/module1.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/frmTimeset/software_clock.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;

namespace {

constexpr int kWaitMs = 30000;

class DialogsDownloadRoadLink : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        test_support::MainWindowTest::SetUp();
        // The real serial port and the PC's own clock: the logger runs in real time.
        platform::CommPort::setBackendFactory(nullptr);
        platform::resetClock();
        platform::setDecimalSeparator('.');
    }

    void TearDown() override
    {
        test_support::MainWindowTest::TearDown();
        sim.stop();
        qunsetenv("LOGGER_COM1");
        platform::resetRegionalSettings();
    }

    LoggerSim sim;
};

} // namespace

TEST_F(DialogsDownloadRoadLink, ConfirmedTimeDownloadBringsTheWholeRecordingOnScreen)
{
    constexpr int kReadings = 500;
    LoggerConfig c;
    c.inputType = 18;  // V rms: raw / 4 with multiplier 2
    c.loggerNumber = 77;
    c.readings = generateWaveform(Wave::Ramp, kReadings, 20, 220, kReadings, c.inputType);
    sim.setConfig(c);
    sim.setBaud(1200);
    sim.start();
    qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));

    Log1 &w = test_support::startMainWindowOnPort(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }, kWaitMs));
    Module1 &m = module1();
    ASSERT_EQ(m.clockConfirmed, 0);

    int timeDialogs = 0;
    test_support::whenShownModally<frmTimeset>(&w, [&](frmTimeset &d) {
        ++timeDialogs;
        d.UpDown4.downButton()->click();  // the logger's owner says it is an hour earlier
        d.Command2.click();
    });
    w.mnuDownload.click();
    EXPECT_EQ(timeDialogs, 1);
    ASSERT_EQ(m.clockConfirmed, 1);
    // The software clock counts whole seconds from when it was read: allow a few.
    EXPECT_NEAR(m.clockOffset.toNumber(), 1.0 / 24, 3.0 / 86400);
    EXPECT_EQ(w.downloadRequested, 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; },
                                kWaitMs));
    EXPECT_EQ(sim.answeredCount('T'), 1);
    EXPECT_EQ(m.readingCount, kReadings);
    EXPECT_EQ(m.shownCount, kReadings);
    EXPECT_EQ(m.loggerNumber, 77);
    EXPECT_EQ(w.Label40.caption(), QString::number(kReadings));
    EXPECT_EQ(m.displayUnits, "V rms");
    for (int i : {1, 2, kReadings / 2, kReadings})
        EXPECT_DOUBLE_EQ(w.values[i].toNumber(), c.readings[std::size_t(i - 1)] / 4) << "reading " << i;

    // The readings end at the program's present time, an hour behind the PC's, less the
    // time since the last status header; allow a minute for a slow machine.
    const double lastReading = w.times[kReadings];
    EXPECT_NEAR(lastReading, app::presentTime(), 60.0 / 86400);
    EXPECT_GT(platform::now() - lastReading, 1.0 / 24 - 60.0 / 86400);
    EXPECT_TRUE(ui.messages.isEmpty());
}
