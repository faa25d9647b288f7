// logger_sim: a simulated logger on a pseudo-terminal. Prints the device path to open as the
// first line on stdout, then answers until interrupted. Try it with
//   LOGGER_COM1=$(logger_sim --type 17 | head -1) quorvane
// or start it in the background and read the path from its first line. SIGUSR1 unplugs the
// logger (the terminal closes), SIGUSR2 plugs it in again (a new terminal; give --link for a
// device name that stays the same).
#include "logger_sim.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace loggersim;

namespace {

// The handlers only set these flags; the main loop does the work, and of two plug signals within
// one pause only the later counts.
volatile std::sig_atomic_t quit = 0;
volatile std::sig_atomic_t plugRequest = 0;  // 1 unplug, 2 re-plug
void onSignal(int) { quit = 1; }
void onPlugSignal(int sig) { plugRequest = sig == SIGUSR1 ? 1 : 2; }

// One table drives both the parser and the help text.
struct Option {
    const char *name;
    const char *arg;   // nullptr: a switch without value
    const char *help;
};

const Option kOptions[] = {
    {"--type", "CODE", "input-type code, header byte 17 (default 17; 64..66 use the two-byte layout)"},
    {"--logger", "N", "logger number 0..65535 (default 1)"},
    {"--memory-code", "M", "memory size code, header byte 1 (default 0: 2048 bytes)"},
    {"--rescalings", "K", "re-scalings of the memory (default 0)"},
    {"--positions", "A,B,C,D", "re-scaling positions of the one-byte layout (default 65535 each)"},
    {"--flags", "BYTE", "flag byte of the header (bit 4: more than four re-scalings)"},
    {"--range-code", "BYTE", "range code of the header and the live reading (default 0)"},
    {"--readings", "N", "number of stored readings of the generated waveform (default 100)"},
    {"--wave", "KIND", "sine, ramp, square or constant (default sine)"},
    {"--low", "V", "lowest reading of the waveform (default 60; raw 0..255 or -2048..2047.9375)"},
    {"--high", "V", "highest reading of the waveform (default 200)"},
    {"--period", "N", "readings per cycle of the waveform (default 50)"},
    {"--readings-file", "PATH", "stored readings from a file, oldest first, one number each"},
    {"--live", "V", "live reading (default: the newest stored reading)"},
    {"--elapsed", "COUNT", "elapsed count of the header, 98304 a day (default: from the readings)"},
    {"--counter", "COUNT", "sample counter of the header (default: from the readings)"},
    {"--baud", "RATE", "rate the logger speaks, 1200 or 4800 (default 1200)"},
    {"--pace", nullptr, "send at the real byte time of the rate (11 bits a byte)"},
    {"--silent", "LETTERS", "never answer these requests, e.g. R or DRT"},
    {"--noise", "N", "send noise before the acknowledge byte of the next N replies"},
    {"--noise-before-block", "N", "send noise before the acknowledge byte of the next N memory blocks"},
    {"--noise-bytes", "HEX", "the noise, e.g. 04FF: an acknowledge byte and a stray byte (default 5513AA)"},
    {"--noise-gap", "MS", "pause between the noise and the reply (default 50)"},
    {"--truncate", "BYTES", "every memory block stops after this many bytes"},
    {"--stall-after", "BYTES", "memory blocks stall after this many bytes ..."},
    {"--stall-count", "N", "... for the next N transfers (default 1)"},
    {"--reply-delay", "MS", "pause before each reply starts (a slow logger) ..."},
    {"--reply-delay-max", "MS", "... stepping from --reply-delay up to this pause"},
    {"--header-byte-gap", "MS", "status headers go out one byte at a time, this far apart"},
    {"--truncate-header", "BYTES", "every status header stops after this many bytes"},
    {"--header-type", "BYTE", "header byte 17 as sent, whatever the input type (e.g. 200)"},
    {"--unplug-after", "BYTES", "the next memory block stops after this many bytes, then unplug"},
    {"--link", "PATH", "a symbolic link to the device that survives a re-plug"},
    {"--verbose", nullptr, "print each request on stderr"},
    {"--help", nullptr, "this list"},
};

void printHelp()
{
    std::cout << "usage: logger_sim [options]\n"
                 "A simulated logger on a pseudo-terminal: prints the device path, then answers\n"
                 "live-reading, status-header, memory and calibration requests.\n\n";
    for (const Option &o : kOptions) {
        std::string left = std::string(o.name) + (o.arg ? std::string(" ") + o.arg : "");
        // Names are padded to column 24: "--reply-delay-max MS" (20 characters) gets 4 spaces,
        // anything 24 or longer a single space.
        std::cout << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << o.help << "\n";
    }
}

// Every numeric option goes through here, so a bad number ends the program with status 2 before
// the simulator starts.
double number(const std::string &name, const std::string &text)
{
    const std::optional<double> v = parseNumber(text);
    if (!v) {
        std::cerr << "logger_sim: " << name << " needs a number, not \"" << text << "\"\n";
        std::exit(2);
    }
    return *v;
}

// Pairs of hex digits as bytes; nothing for anything else.
std::optional<Bytes> hexBytes(const std::string &text)
{
    // "04FF" gives the bytes 0x04 and 0xFF; an odd length or any pair that is not two hex digits
    // gives nothing.
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const char *first = text.data() + i;
        if (std::from_chars(first, first + 2, value, 16).ptr != first + 2)
            return std::nullopt;
        out.push_back(char(value));
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    std::map<std::string, std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option *match = nullptr;
        // Only exact names match; a repeated option keeps its last value.
        for (const Option &o : kOptions)
            if (arg == o.name)
                match = &o;
        if (!match) {
            std::cerr << "logger_sim: unknown option " << arg << " (see --help)\n";
            return 2;
        }
        if (match->arg) {
            if (i + 1 >= argc) {
                std::cerr << "logger_sim: " << arg << " needs " << match->arg << "\n";
                return 2;
            }
            // The next argument is taken as the value even when it starts with "--".
            given[arg] = argv[++i];
        } else {
#if !defined(__clang__)
// GCC 12 sees an overlapping copy in the inlined assignment of a one-letter text (GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            // Switches are stored as "1" and later tested only by presence.
            given[arg] = "1";
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
    }
    if (given.count("--help")) {
        printHelp();
        return 0;
    }
    // The fallback is used only when the option is absent; present but not a number exits.
    auto num = [&](const char *name, double fallback) {
        return given.count(name) ? number(name, given[name]) : fallback;
    };

    LoggerConfig config;
    // int() truncates, so "--type 17.9" gives 17; the type is read first because quantising the
    // readings depends on it.
    config.inputType = int(num("--type", 17));
    config.loggerNumber = int(num("--logger", 1));
    config.memoryCode = int(num("--memory-code", 0));
    config.rescaleCount = int(num("--rescalings", 0));
    config.flagByte = int(num("--flags", 0));
    config.rangeCode = int(num("--range-code", 0));
    if (given.count("--positions")) {
        std::istringstream in(given["--positions"]);
        std::string part;
        // Up to four comma-separated values; missing ones keep 65535 and any beyond four are
        // ignored.
        for (std::size_t j = 0; j < 4 && std::getline(in, part, ','); ++j)
            config.rescalePositions[j] = int(number("--positions", part));
    }
    try {
        // A readings file wins, and then the wave options are ignored.
        if (given.count("--readings-file")) {
            config.readings = readReadingsFile(given["--readings-file"], config.inputType);
        } else {
            const auto wave = waveFromName(given.count("--wave") ? given["--wave"] : "sine");
            if (!wave) {
                std::cerr << "logger_sim: unknown wave " << given["--wave"] << "\n";
                return 2;
            }
            config.readings = generateWaveform(*wave, int(num("--readings", 100)), num("--low", 60),
                                               num("--high", 200), int(num("--period", 50)), config.inputType);
        }
    } catch (const std::exception &e) {
        std::cerr << "logger_sim: " << e.what() << "\n";
        return 2;
    }
    // Each override is set only when given, so otherwise the header counts and live reading follow
    // from the readings.
    if (given.count("--live"))
        config.liveValue = num("--live", 0);
    if (given.count("--elapsed"))
        config.elapsedCount = std::uint32_t(num("--elapsed", 0));
    if (given.count("--counter"))
        config.sampleCounter = std::uint32_t(num("--counter", 0));

    Faults faults;
    faults.silentRequests = given.count("--silent") ? given["--silent"] : "";
    faults.noisyReplies = int(num("--noise", 0));
    faults.noisyBlocks = int(num("--noise-before-block", 0));
    faults.noiseGapMs = int(num("--noise-gap", 50));
    if (given.count("--noise-bytes")) {
        const std::optional<Bytes> noise = hexBytes(given["--noise-bytes"]);
        if (!noise || noise->empty()) {
            std::cerr << "logger_sim: --noise-bytes needs pairs of hex digits, e.g. 04FF\n";
            return 2;
        }
        faults.noise = *noise;
    }
    faults.truncateBlockAt = int(num("--truncate", -1));
    faults.stallAfter = int(num("--stall-after", -1));
    // The stall count defaults to 1 only when --stall-after is given.
    faults.stallCount = given.count("--stall-after") ? int(num("--stall-count", 1)) : 0;
    faults.replyDelayMinMs = int(num("--reply-delay", 0));
    // The maximum defaults to the minimum, so a lone --reply-delay gives a fixed pause.
    faults.replyDelayMaxMs = int(num("--reply-delay-max", faults.replyDelayMinMs));
    faults.headerByteGapMs = int(num("--header-byte-gap", 0));
    faults.truncateHeaderAt = int(num("--truncate-header", -1));
    faults.headerTypeByte = int(num("--header-type", -1));
    faults.unplugAfter = int(num("--unplug-after", -1));

    const int baud = int(num("--baud", 1200));
    if (baud != 1200 && baud != 4800) {
        std::cerr << "logger_sim: --baud is 1200 or 4800\n";
        return 2;
    }

    LoggerSim sim;
    try {
        // setConfig throws std::invalid_argument on an inconsistent configuration and start throws
        // std::runtime_error; both end the program with status 2 here.
        sim.setConfig(config);
        sim.setFaults(faults);
        sim.setBaud(baud);
        sim.setPacing(given.count("--pace") > 0);
        sim.setVerbose(given.count("--verbose") > 0);
        if (given.count("--link"))
            sim.setLinkPath(given["--link"]);
        sim.start();
    } catch (const std::exception &e) {
        std::cerr << "logger_sim: " << e.what() << "\n";
        return 2;
    }
    // endl flushes, so a reader of the first line gets the path at once even through a pipe.
    std::cout << sim.slavePath() << std::endl;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    // Ignored so that a closed reader, such as head -1 exiting, makes writes fail instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGUSR1, onPlugSignal);
    std::signal(SIGUSR2, onPlugSignal);
    while (!quit) {
        sleep(1);  // a signal cuts the sleep short
        // Read once and cleared, so each signal is handled a single time.
        if (const int request = plugRequest) {
            plugRequest = 0;
            if (request == 1) {
                // Blocks until the simulator's thread has closed the terminal, or 10 s pass.
                sim.unplug();
                std::cerr << "logger_sim: unplugged\n";
            } else {
                sim.replug();
                // A re-plug opens a new terminal, so the path printed here can differ from the
                // first line.
                std::cerr << "logger_sim: plugged in at " << sim.slavePath() << "\n";
            }
        }
    }
    // Joins the thread and closes the pipe, the terminal and the link.
    sim.stop();
    return 0;
}
