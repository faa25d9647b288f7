/*
 * Ends the process with the given code, through a replaceable handler when one is set; otherwise
 * it flushes all C output streams and exits.
 */
#include "platform/process_end.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::function<void(int)> &handler()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

void endProcess(int code)
{
    if (handler()) {
        handler()(code);
        return;
    }
    std::fflush(nullptr);
    std::exit(code);
}

void setProcessEndHandler(std::function<void(int)> h) { handler() = std::move(h); }

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
