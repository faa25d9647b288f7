#include "platform/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool openClosedStandardDescriptors()
{
    bool allOpen = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // Those below are open, so this number is the lowest free one and the open takes it.
        // Readable and writable: a read sees an end, a write goes nowhere. Inherited on exec,
        // as the descriptor it stands for would have been.
        const int opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
        if (opened != fd) {
            if (opened >= 0)
                ::close(opened);
            allOpen = false;
        }
    }
    return allOpen;
}

} // namespace platform
