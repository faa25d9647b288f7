#pragma once
// A base for link tests that run the main window against the simulated logger: the real
// serial port (the simulator's pseudo-terminal is COM 1), a PC clock that runs in real time
// from a fixed moment (see running_clock.h), and "." as the decimal separator. TearDown
// stops the simulator.
#include "logger_sim.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"
#include "support/running_clock.h"

namespace test_support {

class SimulatorWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::CommPort::setBackendFactory(nullptr);
        setRunningClock();
        platform::setDecimalSeparator('.');
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        sim.stop();
        qunsetenv("LOGGER_COM1");
        platform::resetRegionalSettings();
    }

    // Starts the simulator and makes its pseudo-terminal COM 1.
    void startSimulator(const loggersim::LoggerConfig &config, int baud = 1200)
    {
        sim.setConfig(config);
        sim.setBaud(baud);
        sim.start();
        qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));
    }

    loggersim::LoggerSim sim;
};

} // namespace test_support
