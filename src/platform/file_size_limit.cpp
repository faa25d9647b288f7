/*
 * Reads the process's soft RLIMIT_FSIZE, checks sizes against it, and builds the error raised when
 * a write would go past it.
 */
#include "platform/file_size_limit.h"

#include <QDir>

#include <sys/resource.h>

namespace platform {

qint64 fileSizeLimit()
{
    rlimit limit{};
    // A failed query counts as no limit: -1, so beyondFileSizeLimit then returns false.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return qint64(limit.rlim_cur);
}

bool beyondFileSizeLimit(qint64 size)
{
    const qint64 limit = fileSizeLimit();
    return limit >= 0 && size > limit;
}

FileTooLarge::FileTooLarge(const QString &path, qint64 limit)
    : PlatformError(ErrPathFileAccess, QStringLiteral("%1: the file would be larger than the file-size limit of %2 bytes")
                                           .arg(QDir::toNativeSeparators(path))
                                           .arg(limit))
{
}

} // namespace platform
