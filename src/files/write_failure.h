#pragma once
// Why a file could not be written, as the user reads it: a folder where no new file can be
// created, a file past the file-size limit and a place that holds a folder, something other
// than a regular file or a read-only file are named with their texts in the user's
// language; any other failure gives the platform's description. The messages name the file
// once: on its own line with the reason after it, or, for a place that holds something not to
// be replaced, in the reason itself ("/home/ann/taken.txt is a folder").
#include "platform/errors.h"
#include "platform/statement_file.h"

#include <QString>

namespace app {

// The file's full path and, after a blank line, why it could not be written (`path` as it was
// given to the writer; the reason does not name it again); or, for a folder, something other
// than a regular file or a read-only file in its place, the reason naming the full path.
QString pathAndWriteFailure(const QString &path, const platform::PlatformError &e);

// The message for a file that could not be written: that it was not, its name, and the
// reason where there is one.
QString fileNotWrittenText(const QString &path, const platform::PlatformError &e);

} // namespace app
