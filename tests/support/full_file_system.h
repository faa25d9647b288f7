#pragma once
// A folder on a file system that runs out of room, for tests of what a failed write leaves
// behind. Two kinds:
//  - Tmpfs: a small tmpfs filled to its last block, so every write fails with ENOSPC as on a
//    full disk. Mounting needs root; the mount is made in a private mount namespace of the
//    test thread, so nothing outside the test process sees it and it goes with the process.
//    When mounting is impossible, available() is false and says why.
//  - SizeLimit: the process's file-size limit (RLIMIT_FSIZE) on the real file system: a write
//    past the limit fails with EFBIG. Needs no privilege, so it always runs.
// Old files are written while there is room; fill() takes the room away, release() gives it
// back (the destructor does too), so the test reads its results freely.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>

namespace test_support {

enum class FullKind { Tmpfs, SizeLimit };

inline const char *fullKindName(FullKind kind) { return kind == FullKind::Tmpfs ? "Tmpfs" : "SizeLimit"; }
inline void PrintTo(FullKind kind, std::ostream *os) { *os << fullKindName(kind); }

class FullFileSystem {
public:
    explicit FullFileSystem(FullKind kind) : kind_(kind)
    {
        folder_ = base_.filePath("full");
        if (!base_.isValid() || !QDir().mkdir(folder_)) {
            why_ = "no temporary folder";
            return;
        }
        if (kind_ == FullKind::Tmpfs)
            mountTmpfs();
        else
            available_ = true;
    }

    ~FullFileSystem()
    {
        release();
        if (mounted_)
            ::umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
    }

    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool available() const { return available_; }
    std::string why() const { return why_; }
    QString folder() const { return folder_; }
    QString path(const QString &name) const { return QDir(folder_).filePath(name); }

    // From now on no byte more fits. False when the room could not be taken.
    bool fill()
    {
        if (kind_ == FullKind::SizeLimit) {
            // Files may not grow past a few bytes: no file the program writes is that small.
            ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
            oldXfsz_ = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of the signal
            rlimit small = oldLimit_;
            small.rlim_cur = 8;
            limited_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
            return limited_;
        }
        QFile filler(path(".filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // Whatever was left is smaller than a block: take it a byte at a time.
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

    // Room again (the filler stays: it is on the test's own tmpfs).
    void release()
    {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
            std::signal(SIGXFSZ, oldXfsz_);
            limited_ = false;
        }
        if (mounted_)
            QFile::remove(path(".filler"));
    }

private:
    void mountTmpfs()
    {
        // A mount namespace of this thread's own, whose mounts do not reach the system.
        static const std::string privateMounts = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::string("unshare: ") + std::strerror(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("private mounts: ") + std::strerror(errno);
            return std::string();
        }();
        if (!privateMounts.empty()) {
            why_ = privateMounts;
            return;
        }
        if (::mount("tmpfs", folder_.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,mode=0700") != 0) {
            why_ = std::string("mount tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = available_ = true;
    }

    FullKind kind_;
    QTemporaryDir base_;
    QString folder_;
    bool available_ = false;
    bool mounted_ = false;
    bool limited_ = false;
    std::string why_;
    rlimit oldLimit_{};
    void (*oldXfsz_)(int) = SIG_DFL;
};

} // namespace test_support
