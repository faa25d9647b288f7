/*
 * Runs a simulated logger on a pseudo-terminal from one background thread. start() opens the
 * terminal and a wake-up pipe, then run() polls both and passes each NUL-prefixed request letter
 * to handleRequest, which builds the reply from the model, applies the faults and writes it
 * through send(). All shared state sits behind mutex_: setters only change it, while stop, unplug
 * and replug also write a byte into the pipe so the thread wakes and acts on the flags. Pauses and
 * blocked writes watch the same pipe, so a stop or unplug cuts a reply short.
 */
#include "logger_sim.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace loggersim {

namespace {

// Bits on the line per byte: a start bit, 8 data bits and 2 stop bits.
constexpr int kBitsPerByte = 11;

// Closes only a valid descriptor and then marks it -1, so a second call (stop after an unplug,
// say) does nothing.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

// The termios speeds are codes, not rates, so they are mapped one by one; any other speed reads as
// 0 and takes part in the line check as such.
int baudOfSpeed(unsigned speed)
{
    switch (speed) {
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

LoggerSim::LoggerSim() = default;

LoggerSim::~LoggerSim() { stop(); }

void LoggerSim::openTerminal()
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    // Raw line on the slave until the program sets its own: no echo, no translation. The
    // simulator keeps its slave end open so the master never sees a hang-up while the
    // program closes and reopens the port.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    // Non-blocking, so run() and send() never hang in read or write; send() waits with poll
    // instead.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    std::string link;
    {
        // The descriptors and path change together under the lock, and the link path is copied
        // out, so the file-system work below runs unlocked.
        std::lock_guard lock(mutex_);
        master_ = master;
        slave_ = slave;
        slavePath_ = name;
        plugged_ = true;
        link = linkPath_;
    }
    // An old link is removed first because symlink fails on an existing path; a failure is only
    // reported and the terminal stays usable.
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(name, link.c_str()) != 0)
            std::fprintf(stderr, "logger_sim: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
    }
    // Wakes requestPlug, which waits for plugged_ to match its wish.
    plugChanged_.notify_all();
}

void LoggerSim::closeTerminal()
{
    std::string link;
    {
        std::lock_guard lock(mutex_);
        plugged_ = false;
        link = linkPath_;
    }
    // The link goes before the device closes.
    if (!link.empty())
        ::unlink(link.c_str());
    // Closing the master hangs up the program's end and removes the device.
    closeFd(master_);
    closeFd(slave_);
    plugChanged_.notify_all();
}

void LoggerSim::start()
{
    if (running())
        return;
    {
        std::lock_guard lock(mutex_);
        // Resets any earlier unplug wish; left false, the new thread's first applyPlugRequest
        // would close the terminal just opened.
        wantPlugged_ = true;
    }
    openTerminal();
    int pipeFds[2];
    // Without the pipe the thread could never be woken, so the fresh terminal is closed again
    // before throwing.
    if (pipe(pipeFds) != 0) {
        closeTerminal();
        throw std::runtime_error("cannot create the wake-up pipe");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    // Only the read end is non-blocking, so the drain loops end once the pipe is empty.
    fcntl(wakeRead_, F_SETFL, fcntl(wakeRead_, F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard lock(mutex_);
        // Cleared after any earlier stop, else the new thread would return at its first check.
        stopping_ = false;
    }
    thread_ = std::thread([this] { run(); });
}

void LoggerSim::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        // Set before the wake byte, so the thread, woken in poll, sleepFor or send, finds it;
        // descriptors close only after join, when nothing uses them.
        stopping_ = true;
    }
    const char c = 'x';
    (void)::write(wakeWrite_, &c, 1);
    thread_.join();
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
    closeTerminal();
}

void LoggerSim::setLinkPath(const std::string &path)
{
    std::lock_guard lock(mutex_);
    linkPath_ = path;
}

std::string LoggerSim::linkPath() const
{
    std::lock_guard lock(mutex_);
    return linkPath_;
}

void LoggerSim::unplug() { requestPlug(false); }

void LoggerSim::replug() { requestPlug(true); }

void LoggerSim::requestPlug(bool in)
{
    std::unique_lock lock(mutex_);
    // Before start() only the wish is stored, and start() sets it true again anyway.
    wantPlugged_ = in;
    if (!thread_.joinable())
        return;
    // Unlocked around the write so the thread can take the lock while handling it; if the terminal
    // fails to open, plugged_ stays false and this returns after 10 s.
    lock.unlock();
    const char c = 'p';
    (void)::write(wakeWrite_, &c, 1);
    lock.lock();
    plugChanged_.wait_for(lock, std::chrono::seconds(10), [&] { return plugged_ == in; });
}

bool LoggerSim::plugged() const
{
    std::lock_guard lock(mutex_);
    return plugged_;
}

bool LoggerSim::applyPlugRequest()
{
    bool want, now;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        want = wantPlugged_;
        now = plugged_;
    }
    // Open and close take the lock themselves, so they run outside it; a failed open is printed
    // and retried on the next loop pass, since the wish stays unmet.
    if (want && !now) {
        try {
            openTerminal();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "logger_sim: %s\n", e.what());
        }
    } else if (!want && now) {
        closeTerminal();
    }
    return true;
}

int LoggerSim::pendingOnTerminal() const
{
    int n = 0;
    // FIONREAD on the slave counts bytes queued for the program; a closed slave or failed call
    // counts as 0.
    return slave_ >= 0 && ::ioctl(slave_, FIONREAD, &n) == 0 ? n : 0;
}

std::chrono::milliseconds LoggerSim::nextReplyDelay()
{
    std::lock_guard lock(mutex_);
    // A negative minimum becomes 0 and a maximum below the minimum becomes the minimum; both at 0
    // means no pause.
    const int lo = std::max(0, faults_.replyDelayMinMs);
    const int hi = std::max(lo, faults_.replyDelayMaxMs);
    if (hi == 0)
        return std::chrono::milliseconds(0);
    // Steps of 170 ms through the range, so consecutive replies differ.
    const int span = hi - lo + 1;
    // With 100..500 ms, span 401: delays 100, 270, 440, then 100 + 510 % 401 = 209; equal bounds
    // give span 1 and always the same pause.
    const int delay = lo + (delayStep_ * 170) % span;
    ++delayStep_;
    return std::chrono::milliseconds(delay);
}

bool LoggerSim::running() const { return thread_.joinable(); }

std::string LoggerSim::slavePath() const
{
    std::lock_guard lock(mutex_);
    return slavePath_;
}

void LoggerSim::setConfig(const LoggerConfig &config)
{
    // Validated before locking, so a refused configuration leaves the old one in place.
    const std::string problem = validate(config);
    if (!problem.empty())
        throw std::invalid_argument(problem);
    std::lock_guard lock(mutex_);
    config_ = config;
}

LoggerConfig LoggerSim::config() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

void LoggerSim::setFaults(const Faults &faults)
{
    std::lock_guard lock(mutex_);
    faults_ = faults;
}

Faults LoggerSim::faults() const
{
    std::lock_guard lock(mutex_);
    return faults_;
}

void LoggerSim::setBaud(int baud)
{
    std::lock_guard lock(mutex_);
    baud_ = baud;
}

int LoggerSim::baud() const
{
    std::lock_guard lock(mutex_);
    return baud_;
}

void LoggerSim::setPacing(bool realByteTime)
{
    std::lock_guard lock(mutex_);
    pacing_ = realByteTime;
}

void LoggerSim::setVerbose(bool on)
{
    std::lock_guard lock(mutex_);
    verbose_ = on;
}

std::vector<RequestRecord> LoggerSim::requests() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

int LoggerSim::countLocked(char letter) const
{
    return int(std::count_if(log_.begin(), log_.end(), [&](const RequestRecord &r) { return r.letter == letter; }));
}

int LoggerSim::requestCount(char letter) const
{
    std::lock_guard lock(mutex_);
    return countLocked(letter);
}

int LoggerSim::answeredCount(char letter) const
{
    std::lock_guard lock(mutex_);
    return int(std::count_if(log_.begin(), log_.end(),
                             [&](const RequestRecord &r) { return r.letter == letter && r.answered; }));
}

void LoggerSim::clearRequests()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

bool LoggerSim::waitForRequests(char letter, int n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return requestCame_.wait_for(lock, timeout, [&] { return countLocked(letter) >= n; });
}

bool LoggerSim::lineMatches(int *heardBaud) const
{
    termios t{};
    // On a pseudo-terminal the master reports the line settings of the slave end.
    if (tcgetattr(master_, &t) != 0) {
        *heardBaud = 0;
        return false;
    }
    *heardBaud = baudOfSpeed(cfgetospeed(&t));
    const bool eightNone = (t.c_cflag & CSIZE) == CS8 && !(t.c_cflag & PARENB);
    return eightNone && *heardBaud == baud();
}

bool LoggerSim::sleepFor(std::chrono::milliseconds ms)
{
    // Waits on the wake-up pipe so stop() and unplug() interrupt the pause.
    const auto end = std::chrono::steady_clock::now() + ms;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // The flags persist after the drain below, so run() still acts on the wake-up this
            // loop swallows.
            if (stopping_ || !wantPlugged_)
                return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd p{wakeRead_, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) > 0) {
            // The flags above say what the wake-up was for.
            char drain[16];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
    }
}

bool LoggerSim::send(const Bytes &bytes)
{
    bool paced;
    int baud;
    {
        std::lock_guard lock(mutex_);
        paced = pacing_;
        baud = std::max(baud_, 1);
    }
    // Paced: slices of 10 ms worth of bytes, one slice every 10 ms.
    const std::size_t slice = paced ? std::max<std::size_t>(1, std::size_t(baud / kBitsPerByte / 100)) : bytes.size();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t end = std::min(bytes.size(), done + slice);
        while (done < end) {
            const ssize_t n = ::write(master_, bytes.data() + done, end - done);
            if (n > 0) {
                done += std::size_t(n);
                continue;
            }
            // EAGAIN means the buffer is full; a zero-byte write waits the same way.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            // The terminal's buffer is full until the program reads: wait for room or stop.
            pollfd fds[2] = {{master_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
            ::poll(fds, 2, 100);
            std::lock_guard lock(mutex_);
            if (stopping_ || !wantPlugged_)
                return false;
        }
        // No pause after the last slice.
        if (paced && done < bytes.size() && !sleepFor(std::chrono::milliseconds(10)))
            return false;
    }
    return true;
}

void LoggerSim::handleRequest(char letter)
{
    int heard = 0;
    // Checked per request, so only requests heard at the right settings are answered.
    const bool lineOk = lineMatches(&heard);
    LoggerConfig config;
    Faults faults;
    bool silent;
    bool verbose;
    {
        std::lock_guard lock(mutex_);
        // A wrong line and a silenced letter end the same way: empty reply, logged as unanswered.
        silent = !lineOk || faults_.silentRequests.find(letter) != std::string::npos;
        config = config_;
        faults = faults_;
        verbose = verbose_;
    }
    Bytes reply;
    const bool expectsReply = letter == 'D' || letter == 'R' || letter == 'T';
    if (!silent && expectsReply) {
        reply.push_back(char(kAck));
        if (letter == 'D')
            reply += liveReading(config);
        else if (letter == 'R')
            reply += statusHeader(config);
        else
            reply += memoryBlock(config);
    }
    bool noisy = false;
    bool unplugAfterReply = false;
    if (!reply.empty()) {
        // Counters are decremented on faults_ itself, not the copy, so "the next N" spans
        // requests; the copy serves only the noise and gaps below.
        std::lock_guard lock(mutex_);
        if (letter == 'T') {
            int cut = faults_.truncateBlockAt;
            if (faults_.stallCount > 0 && faults_.stallAfter >= 0) {
                // The smallest active limit wins and counts block bytes; the +1 keeps the
                // acknowledge byte, so truncate 100 with stall 40 sends 41 bytes, and a limit past
                // the block end sends it whole.
                cut = cut < 0 ? faults_.stallAfter : std::min(cut, faults_.stallAfter);
                --faults_.stallCount;
            }
            if (faults_.unplugAfter >= 0) {
                cut = cut < 0 ? faults_.unplugAfter : std::min(cut, faults_.unplugAfter);
                // Used once, then off.
                faults_.unplugAfter = -1;
                unplugAfterReply = true;
            }
            if (cut >= 0 && std::size_t(cut) + 1 < reply.size())
                reply.resize(std::size_t(cut) + 1);
        }
        if (letter == 'R') {
            // Overwritten before any truncation, while all 23 bytes exist.
            if (faults_.headerTypeByte >= 0)
                reply[17] = char(faults_.headerTypeByte & 0xFF);  // header byte 17, after the acknowledge
            if (faults_.truncateHeaderAt >= 0 && std::size_t(faults_.truncateHeaderAt) + 1 < reply.size())
                reply.resize(std::size_t(faults_.truncateHeaderAt) + 1);
        }
        if (faults_.noisyReplies > 0) {
            --faults_.noisyReplies;
            noisy = true;
        }
        // A block counted by both counters uses one of each but gets one noise prefix.
        if (letter == 'T' && faults_.noisyBlocks > 0) {
            --faults_.noisyBlocks;
            noisy = true;
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Logged before the reply goes out, so waitForRequests can return while the answer is
        // still pending.
        log_.push_back({letter, !reply.empty(), heard, std::chrono::steady_clock::now()});
    }
    requestCame_.notify_all();
    if (verbose)
        std::fprintf(stderr, "request %c at %d baud: %s\n", letter, heard,
                     reply.empty() ? (expectsReply ? "silent" : "no reply") : "answered");
    if (reply.empty())
        return;
    // A stop or unplug during the pause drops the reply.
    if (const auto delay = nextReplyDelay(); delay.count() > 0 && !sleepFor(delay))
        return;
    if (noisy) {
        if (faults.noiseGapMs > 0) {
            if (!send(faults.noise) || !sleepFor(std::chrono::milliseconds(faults.noiseGapMs)))
                return;
        } else {
            // Gap 0: noise and reply go out in one write.
            reply = faults.noise + reply;
        }
    }
    if (letter == 'R' && faults.headerByteGapMs > 0) {
        // One byte at a time, the acknowledge byte included.
        for (std::size_t i = 0; i < reply.size(); ++i) {
            if (!send(reply.substr(i, 1)))
                return;
            if (i + 1 < reply.size() && !sleepFor(std::chrono::milliseconds(faults.headerByteGapMs)))
                return;
        }
        return;
    }
    const bool sent = send(reply);
    if (sent && unplugAfterReply) {
        // What was sent reaches the program before the line goes: a hang-up throws away what
        // the terminal still holds.
        // (The bytes reach the terminal's input a moment after the write.)
        sleepFor(std::chrono::milliseconds(100));
        for (int i = 0; i < 2000 && pendingOnTerminal() > 0; ++i)
            if (!sleepFor(std::chrono::milliseconds(1)))
                break;
        {
            std::lock_guard lock(mutex_);
            // Cleared so applyPlugRequest does not reopen the terminal that is closed right here.
            wantPlugged_ = false;
        }
        closeTerminal();
    }
}

void LoggerSim::run()
{
    // A request is NUL then a letter: 00 44 answers D, 00 00 52 answers R (a second NUL keeps the
    // flag), 41 44 answers nothing.
    bool afterNul = false;
    for (;;) {
        if (!applyPlugRequest())
            return;
        const bool isPlugged = plugged();
        // Reset so a NUL heard before an unplug never pairs with a letter on the new terminal.
        if (!isPlugged)
            afterNul = false;
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master_, POLLIN, 0}};
        // While unplugged master_ is -1 and only the pipe is polled; the one-second timeout
        // retries a failed re-plug.
        const int ready = ::poll(fds, isPlugged ? 2 : 1, 1000);
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
        }
        if (ready <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (!isPlugged)
            continue;
        if (fds[1].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the slave end (cannot happen while the simulator holds it).
            sleepFor(std::chrono::milliseconds(50));
            continue;
        }
        if (!(fds[1].revents & POLLIN))
            continue;
        char buf[256];
        // Non-blocking read; nothing read or an error skips the loop.
        const ssize_t n = ::read(master_, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (c == '\0') {
                afterNul = true;
                continue;
            }
            if (afterNul && std::string_view("DRTHL").find(c) != std::string_view::npos) {
                // Answered inline on this thread, so later bytes wait in the buffer until the
                // reply is done.
                handleRequest(c);
                if (!plugged())
                    break;  // unplugged while answering: the rest was never heard
            }
            afterNul = false;
        }
    }
}

} // namespace loggersim
