#pragma once
// A named pipe with a writer behind it: whoever opens it for reading gets `bytes` and then
// the end, as if it were a file of that content. A reader that refuses pipes never opens it;
// the destructor then opens it itself, so the writer is let go and the test never hangs.
// Keep `bytes` below the pipe's buffer (64 KiB): nobody reads them in that case.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test_support {

class FeedingPipe {
public:
    FeedingPipe(const QString &path, const QByteArray &bytes) : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (!made_)
            return;
        writer_ = std::thread([this, bytes] {
            const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);  // waits for a reader
            if (fd < 0)
                return;
            qsizetype sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            ::close(fd);
        });
    }

    ~FeedingPipe()
    {
        if (!made_)
            return;
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
        ::unlink(path_.constData());
    }

    FeedingPipe(const FeedingPipe &) = delete;
    FeedingPipe &operator=(const FeedingPipe &) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::thread writer_;
};

} // namespace test_support
