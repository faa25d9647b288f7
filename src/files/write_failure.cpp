#include "files/write_failure.h"

#include "core/language_rows.h"
#include "core/module1.h"
#include "platform/file_size_limit.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// Why the file `path` could not be written, for a message that names it on a line before.
QString writeFailureReason(const platform::PlatformError &e, const QString &path)
{
    if (dynamic_cast<const platform::FileTooLarge *>(&e))
        return module1().langTextOr(kRowFileTooLarge,
                                    "The file would be larger than the file-size limit (ulimit -f) allows.");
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
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (const auto *target = dynamic_cast<const platform::UnwritableTarget *>(&e)) {
        using Kind = platform::UnwritableTarget::Kind;
        const int row = target->kind() == Kind::Folder           ? kRowTargetIsFolder
                        : target->kind() == Kind::NotRegularFile ? kRowTargetNotRegular
                                                                 : kRowTargetReadOnly;
        // The row names the file ("%1 is a folder"). A language file of the version that
        // worded the row without it ("This is a folder.") is read as it was meant: the
        // reason under the file's name.
        if (const QString reason = module1().langText(row); !reason.isEmpty())
            return fullPath + QStringLiteral("\n\n") + reason;
        return module1().langTextOr(row, platform::UnwritableTarget::pattern(target->kind())).arg(fullPath);
    }
    QString text = fullPath;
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
