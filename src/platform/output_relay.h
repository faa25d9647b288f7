#pragma once
// Passes bytes on to a file descriptor (the program's standard error) from a thread of its
// own, so that whoever hands them over never waits, whatever the descriptor is: a terminal,
// a file, or a pipe that no one reads. The relay writes to a copy of the descriptor made when
// it is created (close-on-exec), so what it passes on goes where the descriptor led then,
// never into a file that later takes the descriptor's number. At most `limit` bytes wait to
// be written; what comes beyond is left out (from a line end on, where there is one), and
// once all that comes fits again a line says how much was left out.
// A write the descriptor does not take holds up only the relay's thread; bytes still waiting
// when the program ends are not written. When the thread cannot be started (the system has
// no room for one), what was handed over is left out like bytes that do not fit, and the next
// bytes try again.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>

namespace platform {

class OutputRelay {
public:
    // Runs `work` on a thread of its own; throws std::system_error when it cannot start one.
    using ThreadStart = std::function<void(std::function<void()> work)>;
    // A detached std::thread.
    static void startDetachedThread(std::function<void()> work);

    // `name` starts the line that says what was left out. `startThread` starts the relay's
    // thread (tests: one that fails).
    OutputRelay(int fd, qsizetype limit, const QByteArray &name, ThreadStart startThread = startDetachedThread);
    ~OutputRelay();
    OutputRelay(const OutputRelay &) = delete;
    OutputRelay &operator=(const OutputRelay &) = delete;

    // Hands bytes over; returns at once.
    void pass(QByteArrayView bytes);
    // The bytes left out so far.
    qint64 leftOut() const;

private:
    struct State;
    // The relay's thread: writes what is handed over until the relay is destroyed.
    static void run(const std::shared_ptr<State> &state);
    // Starts the relay's thread, with the state's lock held; false when it cannot.
    bool startThread();
    std::shared_ptr<State> state_;
    ThreadStart startThread_;
};

} // namespace platform
