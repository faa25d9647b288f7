#pragma once
// A timer: the interval in milliseconds, 0 stops it. Ticks never queue up: a tick that
// comes while the handler still runs (say, with a message box of its own open) is dropped,
// so the handler is never re-entered.
#include <QObject>
#include <QTimer>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // True while the timer counts towards its next tick.
    bool running() const { return timer_.isActive(); }
    // True while its handler runs.
    bool inHandler() const { return busy_; }

signals:
    void tick();

private:
    void restart();
    void fire();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool busy_ = false;
};

} // namespace platform
