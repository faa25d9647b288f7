#include "platform/statement_file.h"

#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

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

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }

} // namespace

// ---------------------------------------------------------------- writer

StatementWriter::StatementWriter(const QString &path, Mode mode) : path_(path), mode_(mode)
{
    if (path.isEmpty())
        throw PlatformError(ErrBadFileNumber, "empty file name");
    const QFileInfo info(path);
    if (info.isDir())
        throw PlatformError(ErrPathFileAccess, path + " is a folder");
    // A read-only file stays protected even though the atomic replace could rename over it.
    if (info.exists() && !info.isWritable())
        throw PlatformError(ErrPermissionDenied, path + " is read-only");
    if (mode == Mode::ReplaceAtomically) {
        auto save = std::make_unique<QSaveFile>(path);
        // In a folder where no temporary file may be created but the file itself may be
        // written, write it in place rather than refuse to save.
        save->setDirectWriteFallback(true);
        file_ = std::move(save);
    } else
        file_ = std::make_unique<QFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString why = file_->errorString();
        file_.reset();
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

void StatementWriter::writeBytes(const QByteArray &bytes)
{
    if (done_ || !file_)
        throw PlatformError(ErrBadFileNumber, "file already closed");
    if (file_->write(bytes) != bytes.size()) {
        const QString why = file_->errorString();
        abandon();
        done_ = true;
        throw PlatformError(ErrPathFileAccess, path_ + ": " + why);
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
    bool ok;
    if (auto *save = dynamic_cast<QSaveFile *>(file_.get())) {
        ok = save->commit();
    } else {
        ok = file_->flush();
        file_->close();
        ok = ok && file_->error() == QFileDevice::NoError;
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

QByteArray readFileBytes(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty())
        throw PlatformError(ErrBadFileNumber, "empty file name");
    const QFileInfo info(path);
    if (!info.exists())
        throw PlatformError(ErrFileNotFound, path);
    if (info.isDir())
        throw PlatformError(ErrPathFileAccess, path + " is a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(info.isReadable() ? ErrPathFileAccess : ErrPermissionDenied,
                            path + ": " + file.errorString());
    if (maxBytes >= 0 && file.size() > maxBytes)
        throw PlatformError(ErrPathFileAccess, path + " is larger than " + QString::number(maxBytes) + " bytes");
    const QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(ErrPathFileAccess, path + ": " + file.errorString());
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        throw PlatformError(ErrPathFileAccess, path + " is larger than " + QString::number(maxBytes) + " bytes");
    return bytes;
}

StatementReader::StatementReader(const QString &path) : text_(decode(readFileBytes(path))) {}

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
