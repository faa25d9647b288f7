/*
 * Reads, writes and backs up the settings file, with reading and writing walking the same layout
 * in the same order. The order is the seven header and setting lines, recall rows 1..11, per step
 * a table line and a slope line over scaleTableCodes(), then the units line. tableOf reaches a
 * type's scale or slope array through member pointers held in the input-type table, so both
 * directions share one lookup. readSettingsFile applies the five settings only after everything
 * else has been read. keepSettingsBackup is meant to run before a write, copying the old file to
 * the first free backup name.
 */
#include "files/settings_file.h"

#include "core/input_types.h"
#include "files/file_safe.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/statement_file.h"

#include <QFileInfo>

namespace app {

using platform::PlatformError;
using platform::StatementReader;
using platform::StatementWriter;

namespace {

// Picks the member pointer from the type's row and applies it to `m`, so one body serves the const
// and non-const overloads. Only profileTable is checked; a type without it raises a subscript
// error naming the type.
template <class M>
auto &tableOf(M &m, int inputType, bool slope)
{
    const InputType &row = inputTypeRow(inputType);
    if (!row.profileTable)
        throw PlatformError(platform::ErrSubscript, "no scale table for input type " + QString::number(inputType));
    return m.*(slope ? row.profileSlope : row.profileTable);
}

// The last character of a line as a decimal digit; any other character (or none) gives 0.
int lastDigit(const QString &line)
{
    if (line.isEmpty())
        return 0;
    const QChar c = line.back();
    // Only the single last character counts: "comm port = 3" gives 3, "comm port = 12" gives 2,
    // "baud = x" gives 0.
    return (c >= '0' && c <= '9') ? c.digitValue() : 0;
}

// A table entry as the profiles use it: a number, the empty value, or a text that reads as
// a number; any other text would stop the conversion with a type error, so it becomes the
// empty text (no usable value at that step).
Dynamic tableEntry(const Dynamic &v)
{
    // isNumeric decides, so a text such as "2.5" is kept as text and only a text like "abc" is
    // emptied.
    if (v.isText() && !v.toText().isEmpty() && !v.isNumeric())
        return Dynamic(QString());
    return v;
}

// A setting as it stands after its label: the number's text with a leading blank for a
// value that is not negative; an unset (or non-numeric) value counts as 0.
QString settingNumber(const Dynamic &v)
{
    // Fahrenheit 1.0 becomes "Fahrenheit =  1", with the leading blank that strText gives a value
    // that is not negative.
    return platform::strText(v.numberOr(0));
}

} // namespace

BoundedArray<Dynamic, 0, 30> &scaleTable(Module1 &m, int inputType) { return tableOf(m, inputType, false); }
BoundedArray<Dynamic, 0, 30> &scaleSlope(Module1 &m, int inputType) { return tableOf(m, inputType, true); }
const BoundedArray<Dynamic, 0, 30> &scaleTable(const Module1 &m, int inputType) { return tableOf(m, inputType, false); }
const BoundedArray<Dynamic, 0, 30> &scaleSlope(const Module1 &m, int inputType) { return tableOf(m, inputType, true); }

StoredSettings parseSettingLines(const QString &portLine, const QString &languageLine,
                                 const QString &baudLine, const QString &fahrenheitLine,
                                 const QString &dateLine)
{
    StoredSettings s;
    const int port = lastDigit(portLine);
    // Example: "comm port = 7" gives 7, outside 1..4, so port 1.
    s.commPort = Int16(port >= 1 && port <= 4 ? port : 1);
    const int language = lastDigit(languageLine);
    // Out of range leaves languageIndex as the default empty value rather than a number.
    if (language >= 1 && language <= kMaxLanguages)
        s.languageIndex = double(language);
    // The last four characters are read: "baud = 4800" gives 4800, while "baud = 19200" gives
    // 9200, which falls back to 1200.
    const double baud = platform::val(baudLine.right(4));
    s.baudRate = (baud == 1200 || baud == 4800) ? baud : 1200.0;
    const int f = lastDigit(fahrenheitLine);
    s.fahrenheit = double(f == 1 ? 1 : 0);
    const int us = lastDigit(dateLine);
    s.usDateFormat = double(us == 1 ? 1 : 0);
    return s;
}

FileReadResult readSettingsFile(const QString &path, Module1 &m)
{
    try {
        StatementReader in(path, kMaxSettingsFileBytes);
        // The seven lines are the header, the five setting lines and "[probe data]"; only entries
        // 1 to 5 are used.
        QString lines[7];
        for (QString &line : lines)
            line = in.readText();

        for (int k = 1; k <= 11; ++k) {
            m.recallLoggerNumbers[k] = in.readField();
            m.recallMultipliers[k] = in.readField();
            m.recallUnits[k] = in.readField();
            m.recallCaptions[k] = in.readField();
        }
        // All table entries of a step come before its slope entries, matching settingsFileLines;
        // reversing either loop would swap tables and slopes.
        for (int i = 0; i <= 30; ++i) {
            for (int type : scaleTableCodes())
                scaleTable(m, type)[i] = tableEntry(in.readField());
            for (int type : scaleTableCodes())
                scaleSlope(m, type)[i] = tableEntry(in.readField());
        }
        for (int type : scaleTableCodes())
            m.unitNames[type] = in.readText();

        // Every table entry becomes a point of its editor.
        for (int i = 0; i <= 20; ++i) {
            m.ma420Points[i] = m.ma420ScaleTable[i];
            m.v10Points[i] = m.v10ScaleTable[i];
            m.mv100Points[i] = m.mv100ScaleTable[i];
            m.customPoints[i] = m.customScaleTable[i];
        }

        // A throw in any earlier read skips this step, so a partly read file never changes the
        // live settings.
        const StoredSettings s = parseSettingLines(lines[1], lines[2], lines[3], lines[4], lines[5]);
        m.commPort = s.commPort;
        m.languageIndex = s.languageIndex;
        m.baudRate = s.baudRate;
        m.fahrenheit = s.fahrenheit;
        m.usDateFormat = s.usDateFormat;
        return {};
    } catch (const PlatformError &e) {
        // Entries already assigned to `m` are kept; only the result reports the failure.
        return FileReadResult::failed(e, path);
    }
}

QStringList settingsFileLines(const Module1 &m)
{
    QStringList out;
    out << quotedField("[PORT etc]");
    out << quotedField("comm port = " + settingNumber(Dynamic(int(m.commPort))));
    out << quotedField("language = " + settingNumber(m.languageIndex));
    out << quotedField("baud = " + settingNumber(m.baudRate));
    out << quotedField("Fahrenheit = " + settingNumber(m.fahrenheit));
    out << quotedField("US Date Format = " + settingNumber(m.usDateFormat));
    out << quotedField("[probe data]");
    for (int k = 1; k <= 11; ++k)
        out << StatementWriter::statementText({fileSafe(m.recallLoggerNumbers[k]),
                                               fileSafe(m.recallMultipliers[k]),
                                               fileSafe(m.recallUnits[k]),
                                               fileSafe(m.recallCaptions[k])});
    for (int i = 0; i <= 30; ++i) {
        QList<Dynamic> tables, slopes;
        for (int type : scaleTableCodes()) {
            tables << fileSafe(scaleTable(m, type)[i]);
            slopes << fileSafe(scaleSlope(m, type)[i]);
        }
        out << StatementWriter::statementText(tables);
        out << StatementWriter::statementText(slopes);
    }
    QList<Dynamic> units;
    for (int type : scaleTableCodes())
        units << fileSafe(Dynamic(m.unitNames[type]));
    out << StatementWriter::statementText(units);
    return out;
}

QByteArray settingsFileBytes(const Module1 &m)
{
    QByteArray bytes;
    for (const QString &line : settingsFileLines(m))
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void writeSettingsFile(const QString &path, const Module1 &m)
{
    StatementWriter out(path, StatementWriter::Mode::ReplaceAtomically);
    out.writeBytes(settingsFileBytes(m));
    // The writer replaces the target atomically; the bytes are written first and commit comes
    // last.
    out.commit();
}

} // namespace app

namespace app {

QString settingsBackupPath(const QString &path, int number)
{
    // Number 1 gives "logger1.ini.bak", 2 gives "logger1.ini.bak2"; no ".bak1" exists.
    return path + QStringLiteral(".bak") + (number > 1 ? QString::number(number) : QString());
}

QString keepSettingsBackup(const QString &path, const QByteArray &replacement)
{
    if (!QFileInfo::exists(path))
        return {};
    const QByteArray bytes = platform::readFileBytes(path, kMaxSettingsFileBytes);
    // Identical bytes mean nothing would be lost, so no backup name is used up.
    if (bytes == replacement)
        return {};  // the write loses nothing
    for (int n = 1; n <= kMaxSettingsBackups; ++n) {
        const QString backup = settingsBackupPath(path, n);
        const QFileInfo taken(backup);
        // A symlink whose target is gone makes exists() false, so isSymLink also counts the name
        // as taken and the link is not written through.
        if (taken.exists() || taken.isSymLink())
            continue;
        StatementWriter out(backup, StatementWriter::Mode::ReplaceAtomically);
        out.writeBytes(bytes);
        out.commit();
        return backup;
    }
    // Reached only when all 99 names are already in use.
    throw PlatformError(platform::ErrPathFileAccess,
                        "no backup name is free up to " + settingsBackupPath(path, kMaxSettingsBackups));
}

} // namespace app
