#pragma once
// Scale profile files (".420", ".10V", ".cmv", ".cus"): plain statement files of one line
// with the magic, the revision and the units text in double quotes, then one line per point
// of the profile:
//   "4to20file","rev01","mA out"
//   "0"          a point typed in a box or read quoted: in double quotes
//   12.5         a number (seeded from the settings file or read bare): bare, "." point
//                a point nothing has set: an empty line
// Lines end with CR LF. The reader takes fields, not lines: a field ends at a comma or a
// line end, and whatever follows the last point is not read.
#include "platform/dynamic.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

inline constexpr const char *kProfileRevision = "rev01";
// Far more than the points of a profile can fill; a larger file is refused unread.
inline constexpr qint64 kMaxProfileFileBytes = 1024 * 1024;

// What a profile file holds.
struct ProfileFileContent {
    QString magic;
    QString revision;
    QString units;
    QList<platform::Dynamic> points;
};

// The outcome of reading a profile file.
struct ProfileReadResult {
    enum class Status {
        Ok,          // content holds the whole file
        NotFound,    // no such file (error 53)
        WrongMagic,  // the first field is not the expected magic (case counts)
        Malformed,   // too short, a field that cannot be read, or a point that is no number
        Failed,      // any other failure to read (error holds its number)
    };
    Status status = Status::Failed;
    int error = 0;
    ProfileFileContent content;
    bool ok() const { return status == Status::Ok; }
};

// The lines of a profile file, without line ends. A double quote in the units or a text
// point is written as two apostrophes, so no text can end its field early.
QStringList profileFileLines(const QString &magic, const QString &units,
                             const QList<platform::Dynamic> &points);

// Reads a profile of `pointCount` points with the magic `magic` from a file's bytes. A
// point comes back as it was written: a quoted field as a text, a bare number as a number,
// an empty field as the empty value. Refused as Malformed: fewer fields than the magic,
// revision, units and the points, a bare field that is no number, a quoted point that a
// point box would not accept (see pointTextAccepted), a number that is not finite.
ProfileReadResult readProfileBytes(const QByteArray &bytes, const QString &magic, int pointCount);
// The same from a file.
ProfileReadResult readProfileFile(const QString &path, const QString &magic, int pointCount);

// Writes a profile file: into a temporary file renamed over the target only when complete,
// so a failed write leaves an existing file as it was. Raises the platform error of a
// failure (70 not permitted, 75 any other).
void writeProfileFile(const QString &path, const QString &magic, const QString &units,
                      const QList<platform::Dynamic> &points);

// The path a Save writes to: the chosen path with `extension` (".420") appended unless the
// fourth character from its end is "." (of a path shorter than four characters its first
// character counts). So "prof" and "a.b.x2" get the extension, "prof.420" and "prof.txt" not.
QString profileSavePath(const QString &chosen, const QString &extension);
// The profile's name after a Save: the written path less its last four characters.
QString profileNameAfterSave(const QString &path);

} // namespace app
