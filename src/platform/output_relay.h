#pragma once
// Passes bytes on to a file descriptor (the program's standard error) from a thread of its
// own, so that whoever hands them over never waits, whatever the descriptor is: a terminal,
// a file, or a pipe that no one reads. At most `limit` bytes wait to be written; what comes
// beyond is left out (from a line end on, where there is one), and once all that comes fits
// again a line says how much was left out.
// A write the descriptor does not take holds up only the relay's thread; bytes still waiting
// when the program ends are not written.
#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace platform {

class OutputRelay {
public:
    // `name` starts the line that says what was left out.
    OutputRelay(int fd, qsizetype limit, const QByteArray &name);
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
    std::shared_ptr<State> state_;
};

} // namespace platform
