#pragma once
// A simulated logger on a pseudo-terminal. The program under test opens slavePath() as its
// serial port; the simulator answers the two-byte requests (NUL and a letter) on the master
// side from its own thread:
//   D  acknowledge 0x04, then the 2-byte live reading
//   R  acknowledge, then the 22-byte status header
//   T  acknowledge, then the memory block the header announces
//   H, L  calibration: no reply
// Requests that come while a reply is still going out wait their turn, and are answered in
// order, as a logger that queues its input would.
// It answers only while the terminal's line settings (which the program sets on its end)
// match its own rate, 8 data bits and no parity, as a real logger hears only noise otherwise.
//
// All public calls are thread-safe: tests change the configuration and faults and read the
// request log while the simulator runs.
#include "logger_model.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loggersim {

struct Faults {
    std::string silentRequests;   // request letters never answered, e.g. "R" or "DRT"
    int noisyReplies = 0;         // the next this many replies are preceded by noise bytes
    int noisyBlocks = 0;          // the next this many memory blocks are preceded by noise bytes
    Bytes noise = "\x55\x13\xAA";
    int noiseGapMs = 50;          // pause between the noise and the reply (0: one write)
    int truncateBlockAt = -1;     // every memory block stops after this many bytes (-1: off)
    int stallAfter = -1;          // the next stallCount memory blocks stop after this many bytes
    int stallCount = 0;
    // A slow logger: the pause before each reply starts, stepping through min..max (equal
    // values: always the same pause; 0: none).
    int replyDelayMinMs = 0;
    int replyDelayMaxMs = 0;
    int headerByteGapMs = 0;      // status headers go out one byte at a time, this far apart
    int truncateHeaderAt = -1;    // every status header stops after this many bytes (-1: off)
    int headerTypeByte = -1;      // header byte 17 as sent, whatever the input type (-1: off)
    int unplugAfter = -1;         // the next memory block stops after this many bytes and the
                                  // logger is unplugged (-1: off)
};

struct RequestRecord {
    char letter = 0;
    bool answered = false;  // false: silenced by a fault or heard at the wrong line settings
    int heardBaud = 0;      // the rate set on the terminal when the request came
    std::chrono::steady_clock::time_point at;
};

class LoggerSim {
public:
    LoggerSim();
    ~LoggerSim();
    LoggerSim(const LoggerSim &) = delete;
    LoggerSim &operator=(const LoggerSim &) = delete;

    // Opens the pseudo-terminal and starts answering; throws std::runtime_error on failure.
    // (The configuration is consistent: setConfig refuses any other.)
    void start();
    void stop();
    bool running() const;
    // The device path the program opens (valid after start()).
    std::string slavePath() const;

    void setConfig(const LoggerConfig &config);  // throws std::invalid_argument when inconsistent
    LoggerConfig config() const;
    void setFaults(const Faults &faults);
    Faults faults() const;
    void setBaud(int baud);   // 1200 or 4800
    int baud() const;
    void setPacing(bool realByteTime);
    // A symbolic link at this path follows the terminal (set before start()): it points at
    // the current device while plugged in and is gone while unplugged, so the program can
    // keep one device name across a re-plug. Empty: none.
    void setLinkPath(const std::string &path);
    std::string linkPath() const;

    // Unplugging closes the terminal: the program's port hangs up and the device disappears.
    // Re-plugging opens a new terminal (a new slavePath) that answers as before.
    void unplug();
    void replug();
    bool plugged() const;
    // Print each request to stderr.
    void setVerbose(bool on);

    std::vector<RequestRecord> requests() const;
    int requestCount(char letter) const;
    int answeredCount(char letter) const;
    void clearRequests();
    // Waits until at least n requests of this letter have come (any answer); false on timeout.
    bool waitForRequests(char letter, int n, std::chrono::milliseconds timeout) const;

private:
    void run();
    void handleRequest(char letter);
    bool lineMatches(int *heardBaud) const;
    // Requests of this letter in the log; the caller holds mutex_.
    int countLocked(char letter) const;
    // Writes bytes to the master, paced when pacing is on; false when stopping.
    bool send(const Bytes &bytes);
    bool sleepFor(std::chrono::milliseconds ms);
    // Opens or closes the terminal (and the link to it); called on the simulator's thread, or
    // before it runs.
    void openTerminal();
    void closeTerminal();
    // Carries out a pending unplug or re-plug; false when stopping.
    bool applyPlugRequest();
    // Asks the simulator's thread to plug in or unplug, and waits until it has.
    void requestPlug(bool in);
    std::chrono::milliseconds nextReplyDelay();
    // Bytes written to the terminal that the program has not read yet.
    int pendingOnTerminal() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable requestCame_;
    LoggerConfig config_;
    Faults faults_;
    int baud_ = 1200;
    bool pacing_ = false;
    bool verbose_ = false;
    std::vector<RequestRecord> log_;
    std::string linkPath_;
    bool wantPlugged_ = true;
    bool plugged_ = false;
    mutable std::condition_variable plugChanged_;
    int delayStep_ = 0;

    int master_ = -1;
    int slave_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string slavePath_;
    std::thread thread_;
    bool stopping_ = false;
};

// Baud rate of a termios speed constant (0 when it is none of the usual ones).
int baudOfSpeed(unsigned speed);

} // namespace loggersim
