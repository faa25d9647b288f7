#pragma once
// The settings file "logger1.ini": the five user settings, the logger recall table, the
// scale and slope tables of the scalable input types and their units texts. 81 lines:
//   1      "[PORT etc]"
//   2..6   "comm port = ", "language = ", "baud = ", "Fahrenheit = ", "US Date Format = ",
//          each followed by its value with a leading blank for a value that is not negative
//   7      "[probe data]"
//   8..18  recall rows 1..11: logger number, multiplier, units text, caption
//   19..80 for each step 0..30 the table entries of the types 20, 21, 22, 23, 29, 30, 31, 32,
//          then their slope entries
//   81     the units texts of the same eight types
// Lines end with CR LF; texts stand in double quotes, numbers bare with ".", empty values
// as nothing.
#include "core/module1.h"
#include "files/language_file.h"

#include <QString>
#include <QStringList>
#include <array>

namespace app {

inline constexpr const char *kSettingsFileName = "logger1.ini";
// Far more than its 81 lines can fill; a larger file is refused unread.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// The input types whose tables and units the file holds, in the order of its columns, are
// those of the input-type table with a scale table (scaleTableCodes()).

// Scale table and slope table of one of the types above.
BoundedArray<Dynamic, 0, 30> &scaleTable(Module1 &m, int inputType);
BoundedArray<Dynamic, 0, 30> &scaleSlope(Module1 &m, int inputType);
const BoundedArray<Dynamic, 0, 30> &scaleTable(const Module1 &m, int inputType);
const BoundedArray<Dynamic, 0, 30> &scaleSlope(const Module1 &m, int inputType);

// The five settings as taken from the ends of lines 2 to 6, each checked: a port other than
// 1..4 gives port 1; a language other than 1..8 gives the empty value (start-up then asks
// for the language); a baud rate other than 1200 or 4800 gives 1200; a flag other than
// 0 or 1 gives 0.
struct StoredSettings {
    Int16 commPort = 1;
    Dynamic languageIndex;
    Dynamic baudRate = 1200.0;
    Dynamic fahrenheit = 0.0;
    Dynamic usDateFormat = 0.0;
};
StoredSettings parseSettingLines(const QString &portLine, const QString &languageLine,
                                 const QString &baudLine, const QString &fahrenheitLine,
                                 const QString &dateLine);

// Reads the settings file into `m`: the recall rows 1..11, the sixteen tables, the eight
// units texts; then seeds the points of the four edited profiles from their tables and
// applies the five settings. On a failure the rows and entries read so far stay, and
// neither the points nor the five settings are touched. A table entry that is a text but
// not a number (nor the empty text) is read as the empty text: no usable profile value.
FileReadResult readSettingsFile(const QString &path, Module1 &m);

// The 81 lines of the settings file for the state in `m`, without line ends. A double quote
// inside a text is written as two apostrophes, so no text can end its field early.
QStringList settingsFileLines(const Module1 &m);
// The whole file as writeSettingsFile writes it: those lines, each ended by CR LF, in UTF-8.
QByteArray settingsFileBytes(const Module1 &m);

// The copies that keep settings files start-up could not read completely: `path` + ".bak"
// for the first (number 1), then ".bak2", ".bak3", ... up to kMaxSettingsBackups.
inline constexpr int kMaxSettingsBackups = 99;
QString settingsBackupPath(const QString &path, int number = 1);

// Keeps the settings file at `path` before `replacement`, the bytes about to be written,
// takes its place: copied to the first backup name not in use, so a copy kept at an earlier
// exit (the user's settings, before the program wrote its own) is never overwritten. Gives
// the copy's path; the empty text when there is nothing to keep: no such file, or one that
// already holds `replacement`. Raises the platform error of a failed copy, 75 when every
// backup name is taken.
QString keepSettingsBackup(const QString &path, const QByteArray &replacement);

// Writes the settings file: into a temporary file in the same folder, renamed over the old
// file only when complete. Raises the platform error of a failure; the old file then stays.
void writeSettingsFile(const QString &path, const Module1 &m);

} // namespace app
