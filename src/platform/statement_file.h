#pragma once
// Statement files: the plain text files that the program writes statement by statement and
// reads back field by field (settings, recordings, scale profiles).
//
// Writing: the values of a statement are separated by commas; a text stands between double
// quotes, unchanged; a number stands bare with "." as the decimal point whatever the
// regional settings; an empty value is written as nothing. Every line ends with CR LF and
// the file is UTF-8.
//
// Reading: a field ends at a comma or a line end; a field that starts with a double quote
// runs to the next double quote (commas and line breaks inside belong to it). A file is
// decoded as UTF-8 when all of it is valid UTF-8, else as Windows-1252.
#include "platform/dynamic.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QFileDevice;

namespace platform {

// The failure of an atomic write in a folder where no new file can be created (no write
// permission there, a read-only file system): an old file of that name is left as it was.
class NoNewFileInFolder : public PlatformError {
public:
    // For the file `path`, whose temporary file could not be created in its folder for the
    // reason `why`: the folder is the file's, the old file is kept when one exists, and the
    // number is 70 or 75 as for a file that could not be opened.
    NoNewFileInFolder(const QString &path, const QString &why);
    QString folder() const { return folder_; }
    // True when a file of that name exists (and stays as it was); false for a new name.
    bool oldFileKept() const { return oldFileKept_; }

private:
    NoNewFileInFolder(int number, const QString &folder, const QString &why, bool oldFileKept);

    QString folder_;
    bool oldFileKept_;
};

// A write refused before it began because the file's place holds something that is not to
// be replaced: a folder, something other than a regular file (a pipe, a device), or a
// read-only file.
class UnwritableTarget : public PlatformError {
public:
    enum class Kind { Folder, NotRegularFile, ReadOnly };
    UnwritableTarget(Kind kind, const QString &path);
    Kind kind() const { return kind_; }
    QString path() const { return path_; }
    // The reason in English, %1 standing for the path: "%1 is a folder".
    static const char *pattern(Kind kind);

private:
    Kind kind_;
    QString path_;
};

class StatementWriter {
public:
    enum class Mode {
        // Writes into a temporary file in the same folder and renames it over the target in
        // commit(): a failure, or a writer dropped without commit(), leaves the old file intact.
        // In a folder where no temporary file can be created the writer is refused
        // (NoNewFileInFolder); the old file is never written in place.
        ReplaceAtomically,
        // Truncates and writes the target itself; the destructor closes it.
        Direct,
    };

    // Opens the file for writing. Raises 52 for an empty name, 70 when writing there is not
    // permitted, 75 for any other failure (missing folder; a folder, pipe or device of that
    // name; ...); NoNewFileInFolder, with its number, for an atomic write in a folder where no
    // file can be created.
    explicit StatementWriter(const QString &path, Mode mode = Mode::ReplaceAtomically);
    ~StatementWriter();
    StatementWriter(const StatementWriter &) = delete;
    StatementWriter &operator=(const StatementWriter &) = delete;

    // One statement: the values separated by commas, ended by CR LF.
    void writeStatement(const QList<Dynamic> &values);
    // One line of text as it is, ended by CR LF.
    void writeLine(const QString &line);
    // Bytes as they are (a copy of another file).
    void writeBytes(const QByteArray &bytes);
    // Finishes the file: everything written is flushed and synced before it replaces the old
    // file. Raises 75 when any of it fails (a full disk, a write error; FileTooLarge when the
    // file would pass the file-size limit); an atomic write then leaves the old file as it
    // was. Further writes are not allowed.
    void commit();

    // The text of a statement without its line end.
    static QString statementText(const QList<Dynamic> &values);
    // A number in the file form: general format, "." as the decimal point, no leading blank.
    static QString numberText(double v);

private:
    // Drops the unfinished file: an atomic write leaves the old file as it was.
    void abandon();
    // Raises the failure of a write: FileTooLarge when the bytes given pass the file-size
    // limit, else 75 with the device's reason.
    [[noreturn]] void fail(const QString &why) const;

    QString path_;
    Mode mode_;
    std::unique_ptr<QFileDevice> file_;
    qint64 size_ = 0;  // the bytes given so far: the size the file is to have
    bool done_ = false;
};

// The whole content of a file of at most `maxBytes` bytes. Only a regular file is read (a
// symbolic link counts as what it points at); a pipe, a device or a socket is refused
// without being opened, so reading never waits for a writer nor runs on without end.
// Raises 53 when the file does not exist, 70 when it may not be read, 52 for an empty name,
// 75 for anything else: a folder, a file that is not regular, a file larger than `maxBytes`
// (which is not read), a read error.
QByteArray readFileBytes(const QString &path, qint64 maxBytes);
// The whole content of the file open on `fd` (which stays open), read as readFileBytes reads
// it once it has opened the file: only when the descriptor is on a regular file of at most
// `maxBytes` bytes, checked before anything is read; `path` names it in the errors (75).
QByteArray readOpenFile(int fd, const QString &path, qint64 maxBytes);

class StatementReader {
public:
    // Reads the whole file, as readFileBytes does, with its errors.
    StatementReader(const QString &path, qint64 maxBytes);
    // Reads from bytes held in memory, decoded like a file.
    static StatementReader fromBytes(const QByteArray &bytes);

    // The next field: a quoted field gives its text (the empty text for ""), an unquoted
    // field a number when it reads as one with ".", the empty value when nothing stands
    // there, else its text. The comma or line end after the field is consumed.
    // Raises 62 at the end of the file.
    Dynamic readField();
    // The next field as a text: a quoted field its text, an unquoted one its characters as
    // they stand (a number is not converted), an empty field the empty text. Raises 62.
    QString readText();
    // The rest of the current line without its line end (CR LF, LF or CR), which is
    // consumed. Raises 62 at the end of the file.
    QString readLine();
    bool atEnd() const { return pos_ >= text_.size(); }
    // The text from the reading position to the end: a view into the reader's text, valid
    // while the reader lives. Reading through it does not move the reader.
    QStringView remaining() const { return QStringView(text_).mid(pos_); }

    // The decoding of a file's bytes: UTF-8 when valid (a leading byte-order mark dropped),
    // else Windows-1252.
    static QString decode(const QByteArray &bytes);

private:
    StatementReader() = default;
    // Reads one field; *quoted tells whether it stood between quotes.
    QString nextField(bool *quoted);
    void consumeLineEnd();
    void skipToSeparator();

    QString text_;
    qsizetype pos_ = 0;
};

} // namespace platform
