#include "platform/print_file.h"

#include "platform/errors.h"
#include "platform/file_size_limit.h"
#include "platform/statement_file.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

// The permissions the printed file gets: those of the file it replaces, else what the
// printer gives a new file (read and write for all, less the umask).
mode_t printedFileMode(const QString &fileName)
{
    struct stat old {};
    if (::stat(QFile::encodeName(fileName).constData(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

PrintFile::PrintFile(QPrinter &printer) : printer_(printer), fileName_(printer.outputFileName())
{
    if (fileName_.isEmpty())
        return;
    // As a direct write would: a read-only file, a folder, a pipe or a device of that name is
    // refused, and a symbolic link is written through to the file it names.
    const QFileInfo named(fileName_);
    if (named.exists() && (!named.isFile() || !named.isWritable()))
        return;
    const QFileInfo info(named.exists() ? named.canonicalFilePath() : named.absoluteFilePath());
    target_ = info.filePath();
    // Hidden, and with the file's own suffix, which tells the printer the format.
    auto temp = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.XXXXXX.") + info.fileName());
    if (!temp->open()) {
        // In a folder that exists this fails only where no new file can be created there.
        if (QFileInfo(info.absolutePath()).isDir())
            throw NoNewFileInFolder(target_, temp->errorString());
        return;
    }
    temp->close();
    temp_ = std::move(temp);
    printer_.setOutputFileName(temp_->fileName());
}

PrintFile::~PrintFile()
{
    if (!fileName_.isEmpty())
        printer_.setOutputFileName(fileName_);
}

bool PrintFile::ready() const { return fileName_.isEmpty() || temp_; }

void PrintFile::finish(bool printed)
{
    if (!temp_)
        return;
    const QString tempName = temp_->fileName();
    // A write past the limit is refused, so a document cut short by it ends exactly there.
    if (beyondFileSizeLimit(QFileInfo(tempName).size() + 1))
        throw FileTooLarge(fileName_, fileSizeLimit());
    if (!printed)
        return;
    const QByteArray from = QFile::encodeName(tempName);
    const QByteArray to = QFile::encodeName(target_);
    if (::chmod(from.constData(), printedFileMode(target_)) != 0 || std::rename(from.constData(), to.constData()) != 0)
        throw PlatformError(ErrPathFileAccess, fileName_ + ": " + QString::fromLocal8Bit(std::strerror(errno)));
    temp_->setAutoRemove(false);
    temp_.reset();
}

} // namespace platform
