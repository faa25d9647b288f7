#include "platform/output_relay.h"

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

struct OutputRelay::State {
    ~State()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;              // the relay's own copy of the descriptor; -1: none, all is left out
    qsizetype limit = 0;
    QByteArray name;
    std::mutex mutex;
    std::condition_variable wake;
    QByteArray waiting;       // handed over, not yet taken by the thread
    qint64 leftOut = 0;       // all bytes left out
    qint64 leftOutUnsaid = 0; // left out since the last line that said so
    bool threadStarted = false;
    bool closing = false;

    void leaveOut(qint64 bytes)
    {
        leftOut += bytes;
        leftOutUnsaid += bytes;
    }
};

namespace {

// Writes all of `bytes`, waiting as long as the descriptor wants; gives up on an error.
void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent));
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // A descriptor someone made non-blocking: wait for room as a blocking one would.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            return;
        }
    }
}
} // namespace

void OutputRelay::startDetachedThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

OutputRelay::OutputRelay(int fd, qsizetype limit, const QByteArray &name, ThreadStart startThread)
    : state_(std::make_shared<State>()), startThread_(std::move(startThread))
{
    state_->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    state_->limit = limit;
    state_->name = name;
}

OutputRelay::~OutputRelay()
{
    const std::lock_guard lock(state_->mutex);
    state_->closing = true;
    state_->wake.notify_one();
}

void OutputRelay::pass(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    State &s = *state_;
    const std::lock_guard lock(s.mutex);
    if (s.fd < 0 || (!s.threadStarted && !startThread())) {
        s.leaveOut(bytes.size());
        return;
    }
    // What fits, in whole lines when it does not all fit.
    QByteArrayView taken = bytes;
    if (s.waiting.size() + bytes.size() > s.limit) {
        taken = bytes.first(std::max<qsizetype>(0, s.limit - s.waiting.size()));
        taken = taken.first(taken.lastIndexOf('\n') + 1);
        s.leaveOut(bytes.size() - taken.size());
    }
    if (taken.isEmpty())
        return;
    if (s.leftOutUnsaid > 0 && taken.size() == bytes.size()) {
        s.waiting += s.name + ": " + QByteArray::number(s.leftOutUnsaid) + " bytes of output left out\n";
        s.leftOutUnsaid = 0;
    }
    s.waiting += taken;
    s.wake.notify_one();
}

bool OutputRelay::startThread()
{
    try {
        startThread_([state = state_] { run(state); });
    } catch (const std::system_error &) {
        return false;
    }
    state_->threadStarted = true;
    return true;
}

qint64 OutputRelay::leftOut() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->leftOut;
}

void OutputRelay::run(const std::shared_ptr<State> &state)
{
    // A reader that went away gives this thread an error, never the program SIGPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    std::unique_lock lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return !state->waiting.isEmpty() || state->closing; });
        if (state->waiting.isEmpty())
            return;
        QByteArray bytes;
        bytes.swap(state->waiting);
        lock.unlock();
        writeAll(state->fd, bytes);
        lock.lock();
    }
}

} // namespace platform
