#include "platform/statement_file.h"

#include "platform/errors.h"
#include "platform/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Which error a failed open for writing is: not permitted (70) or another access failure (75).
int writeOpenError(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return ErrPathFileAccess;
    if (info.exists())
        return info.isWritable() ? ErrPathFileAccess : ErrPermissionDenied;
    const QFileInfo dir(info.absolutePath());
    if (!dir.isDir())
        return ErrPathFileAccess;
    return dir.isWritable() ? ErrPathFileAccess : ErrPermissionDenied;
}

// Windows-1252 for the bytes 0x80 to 0x9F; the five bytes the code page leaves free map to
// the control characters of the same value, as the system's own conversion does.
const char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Makes the file's data reach the disk: some file systems report a lack of room or a write
// error only then. False, with the reason, when that fails; a file that cannot be synced
// (not supported there) counts as synced.
bool sync(QFileDevice &file, QString *why)
{
    const int fd = file.handle();
    if (fd < 0 || ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }

} // namespace

// ---------------------------------------------------------------- writer

NoNewFileInFolder::NoNewFileInFolder(int number, const QString &folder, const QString &why, bool oldFileKept)
    : PlatformError(number, QStringLiteral("No new file can be created in the folder %1 (%2)%3")
                                .arg(QDir::toNativeSeparators(folder), why,
                                     oldFileKept ? QStringLiteral("; the old file is left as it was.")
                                                 : QStringLiteral("."))),
      folder_(folder), oldFileKept_(oldFileKept)
{
}

NoNewFileInFolder::NoNewFileInFolder(const QString &path, const QString &why)
    : NoNewFileInFolder(writeOpenError(path), QFileInfo(path).absolutePath(), why, QFileInfo::exists(path))
{
}

UnwritableTarget::UnwritableTarget(Kind kind, const QString &path)
    : PlatformError(kind == Kind::ReadOnly ? ErrPermissionDenied : ErrPathFileAccess,
                    QString::fromLatin1(pattern(kind)).arg(path)),
      kind_(kind), path_(path)
{
}

const char *UnwritableTarget::pattern(Kind kind)
{
    switch (kind) {
    case Kind::Folder: return "%1 is a folder";
    case Kind::NotRegularFile: return "%1 is not a regular file";
    case Kind::ReadOnly: break;
    }
    return "%1 is read-only";
}

StatementWriter::StatementWriter(const QString &path, Mode mode) : path_(path), mode_(mode)
{
    if (path.isEmpty())
        throw PlatformError(ErrBadFileNumber, "empty file name");
    const QFileInfo info(path);
    if (info.isDir())
        throw UnwritableTarget(UnwritableTarget::Kind::Folder, path);
    // A pipe or a device is not replaced by a file (and opening it could block).
    if (info.exists() && !info.isFile())
        throw UnwritableTarget(UnwritableTarget::Kind::NotRegularFile, path);
    // A read-only file stays protected even though the atomic replace could rename over it.
    if (info.exists() && !info.isWritable())
        throw UnwritableTarget(UnwritableTarget::Kind::ReadOnly, path);
    if (mode == Mode::ReplaceAtomically)
        file_ = std::make_unique<QSaveFile>(path);
    else
        file_ = std::make_unique<QFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString why = file_->errorString();
        file_.reset();
        // With the target checked above, an atomic write fails to open in an existing folder
        // only when its temporary file cannot be created there. The old file is then not
        // written in place: a full disk or a kill during the write would leave it cut short.
        if (mode == Mode::ReplaceAtomically && QFileInfo(info.absolutePath()).isDir())
            throw NoNewFileInFolder(path, why);
        throw PlatformError(writeOpenError(path), path + ": " + why);
    }
}

StatementWriter::~StatementWriter()
{
    if (file_ && !done_)
        abandon();
}

void StatementWriter::abandon()
{
    if (auto *save = dynamic_cast<QSaveFile *>(file_.get()))
        save->cancelWriting();  // the old file stays as it was
    else
        file_->close();
}

void StatementWriter::fail(const QString &why) const
{
    // The device then reports only that the write fell short ("Unknown error").
    if (beyondFileSizeLimit(size_))
        throw FileTooLarge(path_, fileSizeLimit());
    throw PlatformError(ErrPathFileAccess, path_ + ": " + why);
}

void StatementWriter::writeBytes(const QByteArray &bytes)
{
    if (done_ || !file_)
        throw PlatformError(ErrBadFileNumber, "file already closed");
    size_ += bytes.size();
    if (file_->write(bytes) != bytes.size()) {
        const QString why = file_->errorString();
        abandon();
        done_ = true;
        fail(why);
    }
}

void StatementWriter::writeStatement(const QList<Dynamic> &values)
{
    writeLine(statementText(values));
}

void StatementWriter::writeLine(const QString &line)
{
    writeBytes(line.toUtf8() + "\r\n");
}

void StatementWriter::commit()
{
    if (done_ || !file_)
        throw PlatformError(ErrBadFileNumber, "file already closed");
    done_ = true;
    // Every byte must be in the file before it replaces the old one. QSaveFile::commit()
    // flushes its buffer itself, but renames and reports success even when that flush fails
    // (a full disk): the old file would be replaced by an empty or cut-off one.
    QString why;
    bool written = file_->flush() && file_->error() == QFileDevice::NoError;
    if (!written)
        why = file_->errorString();
    else
        written = sync(*file_, &why);
    if (!written) {
        abandon();
        fail(why);
    }
    bool ok;
    if (auto *save = dynamic_cast<QSaveFile *>(file_.get())) {
        ok = save->commit();
    } else {
        file_->close();
        ok = file_->error() == QFileDevice::NoError;
    }
    if (!ok)
        throw PlatformError(ErrPathFileAccess, path_ + ": " + file_->errorString());
}

QString StatementWriter::numberText(double v)
{
    return Dynamic::generalText(v, QChar('.'));
}

QString StatementWriter::statementText(const QList<Dynamic> &values)
{
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += ',';
        const Dynamic &v = values[i];
        if (v.isText())
            line += '"' + v.toText() + '"';
        else if (v.isNumber())
            line += numberText(v.toNumber());
        // an empty value is written as nothing
    }
    return line;
}

// ---------------------------------------------------------------- reader

QString StatementReader::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    text.clear();
    text.reserve(bytes.size());
    for (char b : bytes) {
        const uchar c = uchar(b);
        text += (c >= 0x80 && c < 0xA0) ? QChar(cp1252High[c - 0x80]) : QChar(c);
    }
    return text;
}

namespace {

PlatformError fileTooLargeToRead(const QString &path, qint64 maxBytes)
{
    return PlatformError(ErrPathFileAccess, path + " is larger than " + QString::number(maxBytes) + " bytes");
}

} // namespace

QByteArray readFileBytes(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        throw PlatformError(ErrBadFileNumber, "empty file name");
    const QByteArray name = QFile::encodeName(path);
    // The kind of file is checked before it is opened: opening a pipe waits for a writer,
    // and a device may never end.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            throw PlatformError(ErrFileNotFound, path);
        throw PlatformError(e == EACCES ? ErrPermissionDenied : ErrPathFileAccess,
                            path + ": " + QString::fromLocal8Bit(std::strerror(e)));
    }
    if (S_ISDIR(st.st_mode))
        throw PlatformError(ErrPathFileAccess, path + " is a folder");
    if (!S_ISREG(st.st_mode))
        throw PlatformError(ErrPathFileAccess, path + " is not a regular file");
    if (st.st_size > maxBytes)
        throw fileTooLargeToRead(path, maxBytes);
    // Opened without waiting and never as a controlling terminal, and checked again: the
    // name may have changed hands meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        throw PlatformError(e == EACCES ? ErrPermissionDenied : ErrPathFileAccess,
                            path + ": " + QString::fromLocal8Bit(std::strerror(e)));
    }
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    return readOpenFile(fd, path, maxBytes);
}

QByteArray readOpenFile(int fd, const QString &path, qint64 maxBytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw PlatformError(ErrPathFileAccess, path + " is not a regular file");
    if (st.st_size > maxBytes)
        throw fileTooLargeToRead(path, maxBytes);
    // At most one byte past the limit: a file that grew meanwhile is still refused.
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                throw fileTooLargeToRead(path, maxBytes);
            bytes.resize(qsizetype(std::min<qint64>(qint64(got) * 2, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError(ErrPathFileAccess, path + ": " + QString::fromLocal8Bit(std::strerror(errno)));
        }
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

StatementReader::StatementReader(const QString &path, qint64 maxBytes) : text_(decode(readFileBytes(path, maxBytes)))
{
}

StatementReader StatementReader::fromBytes(const QByteArray &bytes)
{
    StatementReader r;
    r.text_ = decode(bytes);
    return r;
}

void StatementReader::consumeLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == '\r')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
}

// Whatever stands before the next comma or line end is dropped (after a quoted field), and
// that separator is consumed.
void StatementReader::skipToSeparator()
{
    while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else
        consumeLineEnd();
}

QString StatementReader::nextField(bool *quoted)
{
    if (atEnd())
        throw PlatformError(ErrInputPastEnd, "input past end of file");
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        *quoted = true;
        const qsizetype start = pos_ + 1;
        qsizetype close = text_.indexOf('"', start);
        if (close < 0)
            close = text_.size();  // an unclosed quote runs to the end of the file
        const QString field = text_.mid(start, close - start);
        pos_ = qMin(close + 1, text_.size());
        skipToSeparator();
        return field;
    }
    *quoted = false;
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
        ++pos_;
    QString field = text_.mid(start, pos_ - start);
    while (!field.isEmpty() && isBlank(field.back()))
        field.chop(1);
    skipToSeparator();  // consumes the comma or line end the field stops at
    return field;
}

Dynamic StatementReader::readField()
{
    bool quoted = false;
    const QString field = nextField(&quoted);
    if (quoted)
        return Dynamic(field);
    if (field.isEmpty())
        return Dynamic();
    double v = 0;
    if (Dynamic::parseInvariantNumber(field, &v))
        return Dynamic(v);
    return Dynamic(field);
}

QString StatementReader::readText()
{
    bool quoted = false;
    return nextField(&quoted);
}

QString StatementReader::readLine()
{
    if (atEnd())
        throw PlatformError(ErrInputPastEnd, "input past end of file");
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !isLineEnd(text_[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    consumeLineEnd();
    return line;
}

} // namespace platform
