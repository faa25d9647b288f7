// A program started with some of descriptors 0 to 2 closed gets them opened on /dev/null, and
// leaves the others as they were. Each case runs in a child process, which closes them.
#include "platform/standard_descriptors.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// In the child, after the closing: 0 when every descriptor is where it should be, else
// 10 * descriptor + what is wrong.
int checkDescriptors(const bool (&closed)[3], const struct stat (&before)[3], const struct stat &null)
{
    if (!platform::openClosedStandardDescriptors())
        return 1;
    for (int fd = 0; fd < 3; ++fd) {
        struct stat now {};
        if (::fstat(fd, &now) != 0)
            return 10 * fd + 2;  // still closed
        if (!sameFile(now, closed[fd] ? null : before[fd]))
            return 10 * fd + 3;  // another file
        const int flags = ::fcntl(fd, F_GETFL);
        if (closed[fd] && (flags & O_ACCMODE) != O_RDWR)
            return 10 * fd + 4;  // not readable and writable
        if (closed[fd] && (::fcntl(fd, F_GETFD) & FD_CLOEXEC))
            return 10 * fd + 5;  // not inherited by programs it starts
    }
    return 0;
}

} // namespace

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull)
{
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    struct stat before[3]{};
    for (int fd = 0; fd < 3; ++fd)
        ASSERT_EQ(::fstat(fd, &before[fd]), 0) << fd;

    const std::initializer_list<std::initializer_list<int>> cases = {{0, 1, 2}, {2}, {1}, {0, 2}, {}};
    for (const auto &closing : cases) {
        bool closed[3] = {false, false, false};
        for (int fd : closing)
            closed[fd] = true;
        SCOPED_TRACE(testing::Message() << "closed " << closed[0] << closed[1] << closed[2]);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int fd : closing)
                ::close(fd);
            ::_exit(checkDescriptors(closed, before, null));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 * descriptor + fault";
    }
}
