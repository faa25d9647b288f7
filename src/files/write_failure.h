#pragma once
// Why a file could not be written, as the user reads it: a folder where no new file can be
// created, a file past the file-size limit and a place that holds a folder, something other
// than a regular file or a read-only file are named with their texts in the user's
// language; any other failure gives the platform's description.
#include "platform/errors.h"

#include <QString>

namespace app {

QString writeFailureReason(const platform::PlatformError &e);

// The message for a file that could not be written: that it was not, its name, and the
// reason where there is one.
QString fileNotWrittenText(const QString &path, const platform::PlatformError &e);

} // namespace app
