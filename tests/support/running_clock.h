#pragma once
// A PC clock for tests that run in real time against the simulated logger: it starts at a
// fixed moment (by default noon on an ordinary day, far from midnight and the ends of months)
// and then goes on with the machine's elapsed time, in whole seconds as the PC clock does. So
// what a test presses and expects never depends on the hour or the date it runs at.
#include "platform/date_serial.h"

#include <chrono>
#include <cmath>

namespace test_support {

inline void setRunningClock(double start = platform::makeDateSerial(2026, 6, 17, 12, 0, 0))
{
    const auto from = std::chrono::steady_clock::now();
    platform::setClockForTests([start, from] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - from);
        return start + double(elapsed.count()) / 86400;
    });
}

} // namespace test_support
