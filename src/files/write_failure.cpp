#include "files/write_failure.h"

#include "core/language_rows.h"
#include "core/module1.h"
#include "platform/file_size_limit.h"

#include <QDir>
#include <QFileInfo>

namespace app {

const char *unwritableTargetText(platform::UnwritableTarget::Kind kind)
{
    using Kind = platform::UnwritableTarget::Kind;
    switch (kind) {
    case Kind::Folder: return "This is a folder.";
    case Kind::NotRegularFile: return "This is not a regular file.";
    case Kind::ReadOnly: break;
    }
    return "This file is read-only.";
}

namespace {

// Why the file `path` could not be written, for a message that names it on a line before.
QString writeFailureReason(const platform::PlatformError &e, const QString &path)
{
    if (dynamic_cast<const platform::FileTooLarge *>(&e))
        return module1().langTextOr(kRowFileTooLarge,
                                    "The file would be larger than the file-size limit (ulimit -f) allows.");
    if (const auto *target = dynamic_cast<const platform::UnwritableTarget *>(&e)) {
        using Kind = platform::UnwritableTarget::Kind;
        const int row = target->kind() == Kind::Folder           ? kRowTargetIsFolder
                        : target->kind() == Kind::NotRegularFile ? kRowTargetNotRegular
                                                                 : kRowTargetReadOnly;
        return module1().langTextOr(row, unwritableTargetText(target->kind()));
    }
    const auto *noFile = dynamic_cast<const platform::NoNewFileInFolder *>(&e);
    // The old file is spoken of only where there is one. A language file without the row
    // still names the folder, in the platform's words.
    const QString text =
        noFile ? module1().langText(noFile->oldFileKept() ? kRowNoNewFileInFolder : kRowNoNewFileForNewName) : QString();
    if (!text.isEmpty())
        return text + QLatin1Char('\n') + QDir::toNativeSeparators(noFile->folder());
    // The platform's words lead with the path ("PATH: reason"), which the message has named.
    const QString named = path + QStringLiteral(": ");
    return !path.isEmpty() && e.detail().startsWith(named) ? e.detail().mid(named.size()) : e.detail();
}

} // namespace

QString pathAndWriteFailure(const QString &path, const platform::PlatformError &e)
{
    QString text = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (const QString reason = writeFailureReason(e, path); !reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    return text;
}

QString fileNotWrittenText(const QString &path, const platform::PlatformError &e)
{
    return module1().langTextOr(kRowFileNotWritten, "The file could not be written:") + QLatin1Char('\n') +
           pathAndWriteFailure(path, e);
}

} // namespace app
