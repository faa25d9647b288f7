#pragma once
// A folder in which no new file can be created while its files may still be written: a
// shared folder without write permission holding a file that is the user's. lock() takes the
// folder's write permission away; root passes that check through its capability
// CAP_DAC_OVERRIDE, so the calling thread gives the capability up until unlock() (the
// destructor unlocks too). available() is false, with the reason, when a file can still be
// created there.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {

class LockedFolder {
public:
    LockedFolder()
    {
        folder_ = base_.filePath("locked");
        made_ = base_.isValid() && QDir().mkdir(folder_);
    }
    ~LockedFolder() { unlock(); }
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    QString folder() const { return folder_; }
    QString path(const QString &name) const { return QDir(folder_).filePath(name); }

    // True when no file can be created in the folder from now on.
    bool lock()
    {
        if (!made_) {
            why_ = "no temporary folder";
            return false;
        }
        ::chmod(QFile::encodeName(folder_).constData(), 0555);
        if (!canCreate())
            return locked_ = true;
        setOverride(false);
        overrideDropped_ = true;
        if (!canCreate())
            return locked_ = true;
        why_ = "a file can still be created in a folder without write permission";
        unlock();
        return false;
    }

    void unlock()
    {
        if (overrideDropped_)
            setOverride(true);
        overrideDropped_ = locked_ = false;
        if (made_)
            ::chmod(QFile::encodeName(folder_).constData(), 0755);
    }

    std::string why() const { return why_; }

private:
    bool canCreate() const
    {
        const QByteArray probe = QFile::encodeName(path(".probe"));
        const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

    // The capability to write past file permissions, in this thread's effective set.
    static void setOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        if (on)
            data[0].effective |= data[0].permitted & (1u << CAP_DAC_OVERRIDE);
        else
            data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header, data);
    }

    QTemporaryDir base_;
    QString folder_;
    bool made_ = false;
    bool locked_ = false;
    bool overrideDropped_ = false;
    std::string why_;
};

} // namespace test_support
