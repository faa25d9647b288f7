#pragma once
// A base for link tests: the main window on the real serial port, talking to the simulated
// logger on a pseudo-terminal. The link runs kSpeedUp times faster than in the program
// unless a test asks for the program's own pace: its timers, and the clock that times how
// long it waits for a reply, so every rule keeps its proportions (twenty header ticks still
// outlast the wait for a reply that never starts, whatever the machine's load). Modal dialogs that the link opens are closed at once (the port dialog as by
// Cancel, the date and time dialog by OK) and counted.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "files/settings_file.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/comm_backend_qt.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace test_support {

using app::forms;
using app::frmPort;
using app::frmTimeset;
using app::Log1;
using app::Module1;
using app::module1;
using loggersim::Faults;
using loggersim::LoggerConfig;
using loggersim::LoggerSim;

constexpr int kSpeedUp = 4;
constexpr int kWaitMs = 20000;

class Log1Link : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::setDecimalSeparator('.');
        // Modal dialogs the link opens are closed again at once, and counted.
        dialogWatch.setInterval(5);
        QObject::connect(&dialogWatch, &QTimer::timeout, [this] {
            if (platform::formCreated<frmPort>() && forms().frmPort().shownModally()) {
                ++portDialogs;
                forms().frmPort().hide();
            }
            if (platform::formCreated<frmTimeset>() && forms().frmTimeset().shownModally()) {
                ++timeDialogs;
                forms().frmTimeset().Command2_Click();  // OK
            }
        });
        dialogWatch.start();
    }

    void TearDown() override
    {
        dialogWatch.stop();
        MainWindowTest::TearDown();
        sim.stop();
        qunsetenv("LOGGER_COM1");
        (void)linkFolder.remove();
        platform::resetRegionalSettings();
    }

    // The real serial port, on the simulator's pseudo-terminal.
    std::unique_ptr<platform::CommBackend> makeBackend() override
    {
        return std::make_unique<platform::QtSerialBackend>();
    }

    // A logger of `type` with `readings` readings (a ramp), speaking `loggerBaud`. COM 1 is a
    // link that follows the logger across an unplug and re-plug.
    void startLogger(int type, int readings, int loggerBaud = 1200)
    {
        LoggerConfig c;
        c.inputType = type;
        c.loggerNumber = 4321;
        c.readings = loggersim::generateWaveform(loggersim::Wave::Ramp, readings, 20, 220, readings, type);
        sim.setConfig(c);
        sim.setBaud(loggerBaud);
        const QString link = linkFolder.filePath("logger");
        sim.setLinkPath(link.toStdString());
        sim.start();
        qputenv("LOGGER_COM1", link.toLocal8Bit());
    }

    // The program's files in the working folder: port 1, English, the given baud rate,
    // Celsius, European dates.
    static void writeProgramFiles(int storedBaud = 1200)
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        Module1 stored;
        stored.commPort = 1;
        stored.languageIndex = 1;
        stored.baudRate = storedBaud;
        stored.fahrenheit = 0;
        stored.usDateFormat = 0;
        app::writeSettingsFile(app::kSettingsFileName, stored);
    }

    // Starts the program with its files (writeProgramFiles).
    Log1 &startProgram(int storedBaud = 1200)
    {
        writeProgramFiles(storedBaud);
        // The reply windows run as fast as the timers.
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        app::setLinkClockForTests([started, pace = speedUp] { return started->elapsed() * pace; });
        Log1 &w = forms().Log1();
        for (platform::Timer *t : {&w.Timer1, &w.Timer2, &w.Timer3, &w.Timer4, &w.Timer5, &w.Timer6,
                                   &w.Timer8, &w.Timer9, &w.Timer10})
            t->setInterval(std::max(1, t->interval() / speedUp));
        return w;
    }

    static bool waitFor(const std::function<bool()> &condition, int ms = kWaitMs)
    {
        return QTest::qWaitFor(condition, ms);
    }

    // The link is up and the status header has been read.
    bool waitForHeader(Log1 &w)
    {
        return waitFor([&] { return w.linkUp == 1 && w.Label13.visible() && w.headerDone == 1; });
    }

    // Confirms the time and asks for a download.
    void download(Log1 &w)
    {
        module1().clockConfirmed = 1;
        w.mnuDownload.click();
    }

    LoggerSim sim;
    QTemporaryDir linkFolder;
    int speedUp = kSpeedUp;  // 1: the program's own timer intervals
    QTimer dialogWatch;
    int portDialogs = 0;
    int timeDialogs = 0;
};

} // namespace test_support
