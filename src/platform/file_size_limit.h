#pragma once
// The process's file-size limit (ulimit -f). The program ignores the limit's signal, so a
// write that would make a file larger than the limit fails (EFBIG) and the file stops at the
// limit. Such a failure is named for its cause: the user can raise the limit.
#include "platform/errors.h"

#include <QString>

namespace platform {

// The limit in bytes; -1 when there is none.
qint64 fileSizeLimit();

// True when a file of `size` bytes is larger than the limit allows.
bool beyondFileSizeLimit(qint64 size);

// The failure of a write that would make the file larger than the limit (error 75).
class FileTooLarge : public PlatformError {
public:
    FileTooLarge(const QString &path, qint64 limit);
};

} // namespace platform
