// The download road end to end on a real pseudo-terminal through the Qt serial port: the
// simulated logger answers, Download asks for the present time, the date and time dialog is
// answered with its clock put back an hour and OK, and the whole memory block arrives and is
// on screen with reading times that follow the confirmed clock.
#include "app/forms.h"
#include "core/module1.h"
#include "core/software_clock.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"
#include "support/simulator_window_fixture.h"
#include "support/started_main_window.h"

#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;

namespace {

constexpr int kWaitMs = 30000;

// The real port against the simulated logger (see SimulatorWindowTest).
class DialogsDownloadRoadLink : public test_support::SimulatorWindowTest {};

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
        // The logger's owner says it is an hour earlier. The fixture's clock runs from noon:
        // the hour arrow wraps 0 to 23 on the same date, so near midnight it would not.
        d.UpDown4.downButton()->click();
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

TEST_F(DialogsDownloadRoadLink, LoggerWithMoreMemoryThanATransferCarriesShowsOnlyRealReadings)
{
    // A full two-byte memory of 16384 readings is 32768 bytes; a transfer carries 32766,
    // so the newest reading never arrives. A one-byte memory of 40000 readings brings
    // 32766; of those the newest 16384 are shown.
    struct Case {
        const char *what;
        int inputType, memoryCode, readings;
        double low, high;
        int shown;
        int newestShown;  // the logger's reading shown last
    };
    const Case cases[] = {
        {"two-byte memory, full", 64, 4, 16384, 18, 24, 16383, 16383},
        {"one-byte memory beyond the transfer", 19, 5, 40000, 60, 200, 16384, 32766},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        LoggerConfig c;
        c.inputType = k.inputType;
        c.memoryCode = k.memoryCode;
        c.loggerNumber = 5;
        c.rescaleCount = 1;  // more than half the memory is full
        c.readings = generateWaveform(Wave::Sine, k.readings, k.low, k.high, 700, c.inputType);
        sim.setConfig(c);
        if (first) {
            sim.setBaud(1200);
            sim.start();
            qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));
        }
        Log1 &w = first ? test_support::startMainWindowOnPort(1) : forms().Log1();
        Module1 &m = module1();
        if (first) {
            m.clockConfirmed = 1;  // no time question
            first = false;
        }
        m.dataSaved = 1;  // nothing to ask about the recording on screen
        // A two-byte logger's range comes with its first live reading after a header.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return w.linkUp == 1 && m.linkState != 2 && (k.inputType < 64 || m.rangeCode == 1);
        }, kWaitMs));
        // The download reads this logger's status header, then its memory.
        w.mnuDownload.click();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return w.recordedReadings == k.readings && m.downloadProgress == 100 && w.downloadRequested == 0;
        }, kWaitMs * 4));
        EXPECT_EQ(m.loggerReadingCount.toNumber(), k.readings);

        EXPECT_EQ(m.readingCount, k.shown);
        EXPECT_EQ(m.shownCount, k.shown);
        EXPECT_EQ(w.Label40.caption(), QString::number(k.shown));
        // Every reading shown is one the logger holds, in order, ending with the newest
        // that arrived.
        const double divisor = k.inputType == 19 ? 2 : 1;  // type 19: raw / 2 at range code 0
        for (int i = 1; i <= k.shown; ++i) {
            const int reading = k.newestShown - k.shown + i;
            ASSERT_DOUBLE_EQ(w.values[i].toNumber(), c.readings[std::size_t(reading - 1)] / divisor)
                << "shown " << i << " (reading " << reading << ")";
        }
        // Statistics of real readings only: nothing below the waveform's lowest value.
        EXPECT_GE(m.recordMin.toNumber(), k.low / divisor);
        // Times: one interval apart, the last shown as many intervals before the logger's
        // newest reading as readings did not arrive.
        const double interval = w.recordingInterval.toNumber();
        EXPECT_NEAR(w.times[k.shown] - w.times[k.shown - 1], interval, 1e-9);
        EXPECT_NEAR(w.recordingEndTime.toNumber() - w.times[k.shown], (k.readings - k.newestShown) * interval, 1e-6);

        // With QUORVANE_SCREENSHOTS naming a folder, the screen is saved there for a look.
        if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !shots.isEmpty()) {
            QTest::qWait(300);
            w.screen()->grabWindow(0).save(shots + "/download-" + QString::number(k.inputType) + ".png");
        }
    }
}
