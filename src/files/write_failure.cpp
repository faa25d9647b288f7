#include "files/write_failure.h"

#include "core/language_rows.h"
#include "core/module1.h"
#include "platform/file_size_limit.h"
#include "platform/statement_file.h"

#include <QDir>

namespace app {

QString writeFailureReason(const platform::PlatformError &e)
{
    if (dynamic_cast<const platform::FileTooLarge *>(&e))
        return module1().langTextOr(kRowFileTooLarge,
                                    "The file would be larger than the file-size limit (ulimit -f) allows.");
    if (const auto *target = dynamic_cast<const platform::UnwritableTarget *>(&e)) {
        using Kind = platform::UnwritableTarget::Kind;
        const int row = target->kind() == Kind::Folder           ? kRowTargetIsFolder
                        : target->kind() == Kind::NotRegularFile ? kRowTargetNotRegular
                                                                 : kRowTargetReadOnly;
        return module1()
            .langTextOr(row, platform::UnwritableTarget::pattern(target->kind()))
            .arg(QDir::toNativeSeparators(target->path()));
    }
    const auto *noFile = dynamic_cast<const platform::NoNewFileInFolder *>(&e);
    // The old file is spoken of only where there is one. A language file without the row
    // still names the folder, in the platform's words.
    const QString text =
        noFile ? module1().langText(noFile->oldFileKept() ? kRowNoNewFileInFolder : kRowNoNewFileForNewName) : QString();
    if (text.isEmpty())
        return e.detail();
    return text + QLatin1Char('\n') + QDir::toNativeSeparators(noFile->folder());
}

QString fileNotWrittenText(const QString &path, const platform::PlatformError &e)
{
    QString text = module1().langTextOr(kRowFileNotWritten, "The file could not be written:") + QLatin1Char('\n') +
                   QDir::toNativeSeparators(path);
    if (const QString reason = writeFailureReason(e); !reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    return text;
}

} // namespace app
