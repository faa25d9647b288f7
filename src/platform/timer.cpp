/*
 * Applies the interval and the enabled state together through restart(), and guards tick() with
 * busy_ so that timeouts arriving inside the handler's nested event loop are dropped.
 */
#include "platform/timer.h"

namespace platform {

Timer::Timer(QObject *parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    interval_ = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void Timer::fire()
{
    if (busy_)
        return;
    busy_ = true;
    // Clears busy_ even when a handler throws.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{busy_};
    emit tick();
}

} // namespace platform
