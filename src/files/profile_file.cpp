/*
 * Reads and writes scale profile files. read() takes the magic, revision and units, checks the
 * magic, then reads exactly `pointCount` point fields. readProfileBytes and readProfileFile only
 * differ in where the reader's bytes come from. writeProfileFile builds every line through
 * profileFileLines before writing any of them.
 */
#include "files/profile_file.h"

#include "core/point_text.h"
#include "files/file_safe.h"
#include "platform/errors.h"
#include "platform/statement_file.h"

#include <cmath>

namespace app {

using platform::Dynamic;
using platform::PlatformError;
using platform::StatementReader;
using platform::StatementWriter;

namespace {

// Whether a point read from a file is one the editors can hold: nothing, the empty text, a
// finite number, or a text a point box would accept.
bool validPoint(const Dynamic &p)
{
    if (p.isEmpty())
        return true;
    if (p.isNumber())
        return std::isfinite(p.toNumber());
    return scale::pointTextAccepted(p.toText());
}

ProfileReadResult read(StatementReader &in, const QString &magic, int pointCount)
{
    ProfileReadResult r;
    try {
        r.content.magic = in.readText();
        r.content.revision = in.readText();
        r.content.units = in.readText();
    } catch (const PlatformError &e) {
        r.status = ProfileReadResult::Status::Malformed;
        r.error = e.number();
        return r;
    }
    // Only the magic is compared, and exactly; the revision and units are taken as they are.
    if (r.content.magic != magic) {
        r.status = ProfileReadResult::Status::WrongMagic;
        return r;
    }
    try {
        for (int k = 0; k < pointCount; ++k) {
            const Dynamic p = in.readField();
            // The first bad point ends the read. The points before it stay in `content`, but the
            // status says Malformed.
            if (!validPoint(p)) {
                r.status = ProfileReadResult::Status::Malformed;
                r.error = platform::ErrTypeMismatch;
                return r;
            }
            // Only `pointCount` fields are read, so anything after them in the file is ignored.
            r.content.points << p;
        }
    } catch (const PlatformError &e) {
        r.status = ProfileReadResult::Status::Malformed;
        r.error = e.number();
        return r;
    }
    r.status = ProfileReadResult::Status::Ok;
    return r;
}

} // namespace

QStringList profileFileLines(const QString &magic, const QString &units, const QList<Dynamic> &points)
{
    QStringList lines;
    lines << StatementWriter::statementText(
        {Dynamic(magic), Dynamic(QString::fromLatin1(kProfileRevision)), fileSafe(Dynamic(units))});
    for (const Dynamic &p : points)
        lines << StatementWriter::statementText({fileSafe(p)});
    return lines;
}

ProfileReadResult readProfileBytes(const QByteArray &bytes, const QString &magic, int pointCount)
{
    StatementReader in = StatementReader::fromBytes(bytes);
    return read(in, magic, pointCount);
}

ProfileReadResult readProfileFile(const QString &path, const QString &magic, int pointCount)
{
    try {
        StatementReader in(path, kMaxProfileFileBytes);
        return read(in, magic, pointCount);
    } catch (const PlatformError &e) {
        ProfileReadResult r;
        r.error = e.number();
        // read() catches its own errors, so only opening the file can fail here. Of those
        // failures, only a missing file becomes NotFound.
        r.status = e.number() == platform::ErrFileNotFound ? ProfileReadResult::Status::NotFound
                                                            : ProfileReadResult::Status::Failed;
        return r;
    }
}

void writeProfileFile(const QString &path, const QString &magic, const QString &units,
                      const QList<Dynamic> &points)
{
    const QStringList lines = profileFileLines(magic, units, points);
    StatementWriter out(path, StatementWriter::Mode::ReplaceAtomically);
    for (const QString &line : lines)
        out.writeLine(line);
    out.commit();
}

QString profileSavePath(const QString &chosen, const QString &extension)
{
    // "prof.420" has '.' at size-4 and is kept. "a.b.x2" has 'b' there and gets the extension. An
    // empty path compares a null character, so it becomes just the extension.
    const QChar fourthFromEnd = chosen.size() >= 4 ? chosen.at(chosen.size() - 4)
                                                    : (chosen.isEmpty() ? QChar() : chosen.at(0));
    return fourthFromEnd == QChar('.') ? chosen : chosen + extension;
}

// "prof.420" gives "prof". A path shorter than four characters gives the empty text.
QString profileNameAfterSave(const QString &path) { return path.left(std::max<qsizetype>(0, path.size() - 4)); }

} // namespace app
