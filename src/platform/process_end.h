#pragma once
// Ending the process at once (no other window is asked to close). Tests replace the
// handler so the test program goes on; endProcess then returns.
#include <functional>

namespace platform {

void endProcess(int code = 0);
// Null puts the default back (std::exit).
void setProcessEndHandler(std::function<void(int)> handler);

// Called once at program start: a write past the process's file-size limit (ulimit -f) then
// fails with EFBIG like any other failed write, instead of the limit's signal (SIGXFSZ)
// ending the program with the recording on screen.
void ignoreFileSizeSignal();

} // namespace platform
