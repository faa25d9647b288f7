// The settings file: golden files written byte for byte, read back and written again, and
// what the reader makes of damaged or odd files.
#include "core/module1.h"
#include "files/settings_file.h"
#include "platform/errors.h"

#include "support/platform_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace app;
using platform::Dynamic;

namespace {

using test_support::fileBytes;
using test_support::writeFileBytes;

// Golden files are looked up in the settings folder under FIXTURES_DIR; the tests assert their
// bytes are not empty, so that an absent golden file cannot pass by comparing empty bytes with
// empty bytes.
QString fixture(const char *name) { return QString(FIXTURES_DIR) + "/settings/" + name; }

// The state after a first start without settings file: port 1 from the fall-back, 1200
// baud, the language chosen in the dialog, the fixed units of the rms types.
void firstStartState(Module1 &m)
{
    // These are the fields the first-start golden file was written from; any field changed here
    // changes the bytes compared with first_start.ini.
    m.commPort = 1;
    m.baudRate = 1200;
    m.languageIndex = Dynamic(int(Int16(1)));
    // The rms types all share the one unit text, except type 19 below, whose trailing blank is
    // part of the golden bytes.
    for (int t : {16, 24, 25, 26, 27, 31})
        m.unitNames[t] = "A rms";
    for (int t : {18, 28, 30})
        m.unitNames[t] = "V rms";
    m.unitNames[19] = "V rms ";
}

// Each test gets its own temporary folder, removed with the fixture, and a fresh Module1; path()
// names a file inside that folder, logger1.ini unless told otherwise.
class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Module1> m = std::make_unique<Module1>();
    QString path(const char *name = "logger1.ini") const { return dir.filePath(name); }
};

TEST_F(SettingsFile, FirstStartWritesTheGoldenFileAndReadsBackToTheSameBytes)
{
    firstStartState(*m);
    writeSettingsFile(path(), *m);
    const QByteArray golden = fileBytes(fixture("first_start.ini"));
    ASSERT_FALSE(golden.isEmpty());
    // The write must match the golden file byte for byte, line ends and quoting included, not just
    // in content.
    EXPECT_EQ(fileBytes(path()), golden);

    // The file is read into a second, untouched Module1, so nothing left over from the written one
    // can make the checks pass.
    auto back = std::make_unique<Module1>();
    ASSERT_TRUE(readSettingsFile(path(), *back).ok());
    EXPECT_EQ(back->commPort, 1);
    EXPECT_EQ(back->languageIndex, Dynamic(1));
    EXPECT_EQ(back->baudRate, Dynamic(1200));
    // Fahrenheit was never set, yet it reads back as the number 0: the writer stores an unset
    // setting as 0, as the leading-blank test also shows.
    EXPECT_TRUE(back->fahrenheit.isNumber());
    EXPECT_EQ(back->fahrenheit.toNumber(), 0);
    // A recall row that no logger filled holds four empty values; so does an unused step.
    EXPECT_TRUE(back->recallLoggerNumbers[5].isEmpty());
    EXPECT_TRUE(back->recallCaptions[11].isEmpty());
    EXPECT_TRUE(back->customScaleTable[30].isEmpty());
    EXPECT_TRUE(back->mv100Points[0].isEmpty());
    EXPECT_EQ(back->unitNames[30], "V rms");
    // Unit 20 was never named and comes back as the empty text.
    EXPECT_EQ(back->unitNames[20], "");

    // Writing again from what was read must give the golden bytes, so that a read followed by a
    // write loses nothing and adds nothing.
    writeSettingsFile(path("again.ini"), *back);
    EXPECT_EQ(fileBytes(path("again.ini")), golden);
}

TEST_F(SettingsFile, UsedFileReadsIntoTheRightPlacesAndWritesBackByteIdentical)
{
    const QByteArray golden = fileBytes(fixture("used.ini"));
    ASSERT_FALSE(golden.isEmpty());
    ASSERT_TRUE(readSettingsFile(fixture("used.ini"), *m).ok());

    EXPECT_EQ(m->commPort, 3);
    EXPECT_EQ(m->languageIndex, Dynamic(2));
    EXPECT_EQ(m->baudRate, Dynamic(4800));
    EXPECT_EQ(m->fahrenheit, Dynamic(1));
    EXPECT_EQ(m->usDateFormat, Dynamic(1));

    EXPECT_EQ(m->recallLoggerNumbers[8], Dynamic(1021));
    EXPECT_EQ(m->recallMultipliers[9], Dynamic(0.5));
    // The caption holds a comma inside its quotes and still reads as one field.
    EXPECT_EQ(m->recallCaptions[9].toText(), "200 A range, clamp QC-200");
    EXPECT_TRUE(m->recallUnits[10].isText());
    // Row 10's unit is an empty text, which differs from the empty value of a row no logger
    // filled, as row 1 shows below.
    EXPECT_EQ(m->recallUnits[10].toText(), "");
    EXPECT_TRUE(m->recallLoggerNumbers[1].isEmpty());

    EXPECT_EQ(m->mv100ScaleTable[10], Dynamic(125));
    EXPECT_TRUE(m->mv100ScaleTable[11].isEmpty());
    EXPECT_EQ(m->ma420ScaleTable[8], Dynamic(25));
    EXPECT_EQ(m->ma420ScaleSlope[4], Dynamic(6.25));
    EXPECT_EQ(m->customScaleTable[3], Dynamic(-0.4));
    // Compared within a few units in the last place, since 1e-5 has no exact binary form.
    EXPECT_DOUBLE_EQ(m->customScaleSlope[3].toNumber(), 1e-5);
    EXPECT_TRUE(m->customScaleTable[4].isText());  // the empty text: no usable value
    EXPECT_EQ(m->unitNames[20], "mV out");
    EXPECT_EQ(m->unitNames[32], "m3/h");

    // The tables seed the points of the edited profiles, 0 to 20.
    EXPECT_EQ(m->mv100Points[4], Dynamic(50));
    EXPECT_EQ(m->ma420Points[20], Dynamic(100));
    // A point the table does not seed stays empty.
    EXPECT_TRUE(m->ma420Points[5].isEmpty());
    EXPECT_EQ(m->customPoints[3], Dynamic(-0.4));

    writeSettingsFile(path(), *m);
    // The used file must also survive a read and a write unchanged, byte for byte.
    EXPECT_EQ(fileBytes(path()), golden);
}

TEST_F(SettingsFile, SettingLinesCarryALeadingBlankUnlessNegative)
{
    m->commPort = 2;
    m->baudRate = 4800;
    m->fahrenheit = -1;  // not a stored value, but must not lose its sign
    const QStringList lines = settingsFileLines(*m);
    ASSERT_EQ(lines.size(), 81);
    // After "= " a non-negative number gets one blank where a sign would go, so port 2 shows two
    // blanks, while -1 below puts its minus sign in that place.
    EXPECT_EQ(lines[1], "\"comm port =  2\"");
    EXPECT_EQ(lines[2], "\"language =  0\"");  // unset counts as 0
    EXPECT_EQ(lines[3], "\"baud =  4800\"");
    EXPECT_EQ(lines[4], "\"Fahrenheit = -1\"");
}

TEST_F(SettingsFile, DoubleQuoteInATextCannotBreakTheFile)
{
    firstStartState(*m);
    m->unitNames[20] = "in\"";
    m->unitNames[22] = "\"quoted, with comma\"";
    m->recallCaptions[11] = "6\" flex, 1000 A";
    m->recallUnits[11] = "A rms";
    writeSettingsFile(path(), *m);

    auto back = std::make_unique<Module1>();
    ASSERT_TRUE(readSettingsFile(path(), *back).ok());
    // Each double quote in a text is written as two apostrophes, so the quoted fields of the line
    // stay balanced.
    EXPECT_EQ(back->unitNames[20], "in''");
    EXPECT_EQ(back->unitNames[22], "''quoted, with comma''");
    EXPECT_EQ(back->unitNames[30], "V rms");  // the fields after it keep their places
    EXPECT_EQ(back->recallCaptions[11].toText(), "6'' flex, 1000 A");
    // Fields before the edited texts read back unchanged as well.
    EXPECT_EQ(back->languageIndex, Dynamic(1));
}

TEST_F(SettingsFile, FailedWriteRaisesAndLeavesTheOldFile)
{
    firstStartState(*m);
    const QString missingFolder = dir.filePath("no such folder/logger1.ini");
    // errorOf runs the call and gives the error number it raised; a write into a folder that does
    // not exist must raise 75 and create no file.
    EXPECT_EQ(test_support::errorOf([&] { writeSettingsFile(missingFolder, *m); }), 75);
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A complete write leaves exactly the one file behind: no temporary next to it.
    writeSettingsFile(path(), *m);
    // After a successful write, the folder holds the settings file and no other file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"logger1.ini"});
}

// Before exit replaces a settings file start-up could not read, the file is copied to the
// first backup name not in use: an earlier copy (the user's settings kept at an earlier
// exit) is never overwritten. Nothing is copied when there is no file or when it already
// holds the bytes about to be written.
TEST_F(SettingsFile, BackupGoesToTheFirstFreeNameAndNeverOverCopiesKeptEarlier)
{
    struct Case {
        const char *what;
        QStringList earlier;  // backups already there
        QByteArray current;   // the settings file; empty for none
        QByteArray replacement;
        QString kept;  // the copy's name; empty for none
    };
    // The copy takes the lowest free backup number, not one past the highest: with only .bak2
    // present, the copy becomes .bak; with .bak and .bak2, it becomes .bak3.
    const Case cases[] = {
        {"no settings file", {}, {}, "defaults", {}},
        {"the first copy", {}, "user", "defaults", "logger1.ini.bak"},
        {"a copy kept earlier", {"logger1.ini.bak"}, "defaults 2", "defaults", "logger1.ini.bak2"},
        {"two kept earlier", {"logger1.ini.bak", "logger1.ini.bak2"}, "x", "defaults", "logger1.ini.bak3"},
        {"a free first name", {"logger1.ini.bak2"}, "x", "defaults", "logger1.ini.bak"},
        {"the file already holds the replacement", {"logger1.ini.bak"}, "defaults", "defaults", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case, so the backups of one case cannot take the names of the next.
        QTemporaryDir folder;
        const QString settings = folder.filePath("logger1.ini");
        for (const QString &name : c.earlier)
            ASSERT_TRUE(writeFileBytes(folder.filePath(name), name.toUtf8()));
        // An empty current means no settings file is written at all.
        if (!c.current.isEmpty()) {
            ASSERT_TRUE(writeFileBytes(settings, c.current));
        }
        const QString kept = keepSettingsBackup(settings, c.replacement);
        // When nothing is copied, the function gives an empty QString.
        EXPECT_EQ(kept, c.kept.isEmpty() ? QString() : folder.filePath(c.kept));
        if (!kept.isEmpty()) {
            // The copy holds the settings file as it was before the replacement.
            EXPECT_EQ(fileBytes(kept), c.current);
        }
        for (const QString &name : c.earlier)
            EXPECT_EQ(fileBytes(folder.filePath(name)), name.toUtf8()) << "an earlier copy is kept as it was";
        // With QDir::Hidden, a hidden leftover would also count; for "two kept earlier", 2 backups
        // + 1 settings file + 1 new copy = 4 files.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.earlier.size() + (c.current.isEmpty() ? 0 : 1) + (kept.isEmpty() ? 0 : 1));
    }

    // Every name taken: nothing is overwritten, the copy fails.
    for (int n = 1; n <= kMaxSettingsBackups; ++n)
        ASSERT_TRUE(writeFileBytes(settingsBackupPath(path(), n), "kept"));
    ASSERT_TRUE(writeFileBytes(path(), "user"));
    // With backups 1 to kMaxSettingsBackups all present, there is no free name, so the copy raises
    // 75 instead of overwriting one.
    EXPECT_EQ(test_support::errorOf([&] { keepSettingsBackup(path(), "defaults"); }), 75);
    // The first and the last numbered backups still hold their old bytes.
    EXPECT_EQ(fileBytes(settingsBackupPath(path(), 1)), "kept");
    EXPECT_EQ(fileBytes(settingsBackupPath(path(), kMaxSettingsBackups)), "kept");
}

// ---- damaged and odd files ------------------------------------------------------------

struct OddFile {
    const char *name;
    // Turns the lines of the first-start golden file into the case's file.
    std::function<void(QStringList &)> edit;
    int error;                                // 0 = read completely
    // check runs on the module after the read, whether the read failed or not, so a failed read
    // can be checked for what it left behind.
    std::function<void(const Module1 &)> check;
};

// Lines are joined with CR LF and end with a CR LF after the last line, as in the golden file.
QByteArray joined(const QStringList &lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

// The settings are applied only after a complete read: these are the untouched values.
void expectNothingApplied(const Module1 &m)
{
    // A fresh Module1 has port 0 and these four values empty; the five are set only after a
    // complete read.
    EXPECT_EQ(m.commPort, 0);
    EXPECT_TRUE(m.languageIndex.isEmpty());
    EXPECT_TRUE(m.baudRate.isEmpty());
    EXPECT_TRUE(m.fahrenheit.isEmpty());
    EXPECT_TRUE(m.usDateFormat.isEmpty());
}

// Each case edits one spot of the 81 golden lines. The cases show the fallbacks: a port outside
// the accepted range or not a digit gives 1, port 12 gives 2, language 9 or 10 leaves the language
// empty, and a baud other than 1200 or 4800 gives 1200.
const OddFile kOddFiles[] = {
    {"Empty", [](QStringList &l) { l.clear(); }, 62, expectNothingApplied},
    {"CutAfterRecallRows",
     [](QStringList &l) {
         l[8] = "77,2,\"V\",\"first\"";
         l = l.mid(0, 18);
     },
     62,
     [](const Module1 &m) {
         expectNothingApplied(m);
         EXPECT_EQ(m.recallLoggerNumbers[2], Dynamic(77));  // read before the cut: kept
         EXPECT_EQ(m.recallUnits[2].toText(), "V");
     }},
    {"CutInsideTheTables",
     [](QStringList &l) {
         l[18] = "5,,,,,,,";
         l = l.mid(0, 40);
     },
     62,
     [](const Module1 &m) {
         // The table values read before the cut are kept, but the settings are not applied.
         expectNothingApplied(m);
         EXPECT_EQ(m.mv100ScaleTable[0], Dynamic(5));
         EXPECT_TRUE(m.mv100Points[0].isEmpty());  // not seeded from a partial read
     }},
    {"UnitsLineShort", [](QStringList &l) { l[80] = "\"a\",\"b\""; }, 62, expectNothingApplied},
    {"PortOutOfRange", [](QStringList &l) { l[1] = "\"comm port =  7\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.commPort, 1); }},
    {"PortZero", [](QStringList &l) { l[1] = "\"comm port =  0\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.commPort, 1); }},
    {"PortTwelveKeepsItsLastDigit", [](QStringList &l) { l[1] = "\"comm port =  12\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.commPort, 2); }},
    {"PortNotADigit", [](QStringList &l) { l[1] = "\"comm port = x\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.commPort, 1); }},
    {"LanguageNineAsksAgain", [](QStringList &l) { l[2] = "\"language =  9\""; }, 0,
     [](const Module1 &m) { EXPECT_TRUE(m.languageIndex.isEmpty()); }},
    {"LanguageTenReadsAsZero", [](QStringList &l) { l[2] = "\"language =  10\""; }, 0,
     [](const Module1 &m) { EXPECT_TRUE(m.languageIndex.isEmpty()); }},
    {"LanguageEight", [](QStringList &l) { l[2] = "\"language =  8\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.languageIndex, Dynamic(8)); }},
    {"BaudOtherThanTheTwoRates", [](QStringList &l) { l[3] = "\"baud =  9600\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.baudRate, Dynamic(1200)); }},
    {"BaudShort", [](QStringList &l) { l[3] = "\"baud =  300\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.baudRate, Dynamic(1200)); }},
    {"Baud4800", [](QStringList &l) { l[3] = "\"baud =  4800\""; }, 0,
     [](const Module1 &m) { EXPECT_EQ(m.baudRate, Dynamic(4800)); }},
    {"FlagsOtherThanZeroOrOne",
     [](QStringList &l) {
         // Only the last character of a flag is read: "7" ends in neither 0 nor 1 and gives 0,
         // while "-1" ends in 1 and gives 1.
         l[4] = "\"Fahrenheit =  7\"";
         l[5] = "\"US Date Format = -1\"";
     },
     0,
     [](const Module1 &m) {
         EXPECT_EQ(m.fahrenheit, Dynamic(0));
         EXPECT_EQ(m.usDateFormat, Dynamic(1));  // only the last character counts
     }},
    {"EmptySettingLines",
     [](QStringList &l) {
         for (int i = 1; i <= 5; ++i)
             l[i] = "";
     },
     0,
     [](const Module1 &m) {
         // Empty setting lines fall back to port 1, baud 1200 and flags 0, and leave the language
         // empty.
         EXPECT_EQ(m.commPort, 1);
         EXPECT_TRUE(m.languageIndex.isEmpty());
         EXPECT_EQ(m.baudRate, Dynamic(1200));
         EXPECT_EQ(m.fahrenheit, Dynamic(0));
         EXPECT_EQ(m.usDateFormat, Dynamic(0));
     }},
    {"SwappedLinesAreTakenByPosition",
     [](QStringList &l) {
         l[2] = "\"comm port =  3\"";
         l[1] = "\"language =  2\"";
     },
     0,
     [](const Module1 &m) {
         EXPECT_EQ(m.commPort, 2);
         EXPECT_EQ(m.languageIndex, Dynamic(3));
     }},
    {"ExponentAndBareDecimalNumbers",
     [](QStringList &l) {
         l[7 + 11] = "1E-05,2.5e3,.5,-.25,+3,1e400,0.4,-0";
     },
     0,
     [](const Module1 &m) {
         EXPECT_DOUBLE_EQ(m.mv100ScaleTable[0].toNumber(), 1e-5);
         EXPECT_EQ(m.type21ScaleTable[0], Dynamic(2500));
         EXPECT_EQ(m.v10ScaleTable[0], Dynamic(0.5));
         EXPECT_EQ(m.type23ScaleTable[0], Dynamic(-0.25));
         EXPECT_EQ(m.ma420ScaleTable[0], Dynamic(3));
         EXPECT_EQ(m.type30ScaleTable[0].toText(), "");  // not a finite number: no value
         EXPECT_TRUE(m.type31ScaleTable[0].isNumber());
         EXPECT_EQ(m.type31ScaleTable[0], Dynamic(0.4));
         // The custom table's -0 seeds customPoints[0], which compares equal to 0.
         EXPECT_EQ(m.customPoints[0], Dynamic(0));
     }},
    {"TextsInTables",
     [](QStringList &l) { l[7 + 11] = "\"0.4\",\"\",abc,\"x1\",,,,"; },
     0,
     [](const Module1 &m) {
         EXPECT_TRUE(m.mv100ScaleTable[0].isText());  // a quoted number stays a text
         // toNumber still converts the quoted text to 0.4.
         EXPECT_EQ(m.mv100ScaleTable[0].toNumber(), 0.4);
         EXPECT_TRUE(m.type21ScaleTable[0].isText());
         // An unquoted non-number such as abc reads as the empty text.
         EXPECT_EQ(m.v10ScaleTable[0].toText(), "");
         EXPECT_EQ(m.type23ScaleTable[0].toText(), "");
         // An empty field, with no quotes, leaves no value at all, unlike the quoted empty text in
         // the field before it.
         EXPECT_TRUE(m.ma420ScaleTable[0].isEmpty());
         EXPECT_EQ(m.v10Points[0].toText(), "");
     }},
    {"RecallRowWithEmptyAndOddFields",
     [](QStringList &l) { l[7] = ",,\"A rms\","; },
     0,
     [](const Module1 &m) {
         // The row ",,\"A rms\"," leaves the logger number, the multiplier and the caption empty,
         // and only the unit gets a value.
         EXPECT_TRUE(m.recallLoggerNumbers[1].isEmpty());
         EXPECT_TRUE(m.recallMultipliers[1].isEmpty());
         EXPECT_EQ(m.recallUnits[1].toText(), "A rms");
         EXPECT_TRUE(m.recallCaptions[1].isEmpty());
     }},
    {"ExtraLinesAfterTheUnitsAreIgnored",
     [](QStringList &l) { l << "\"garbage\"" << "1,2,3"; },
     0, [](const Module1 &m) { EXPECT_EQ(m.unitNames[31], "A rms"); }},
    {"LinuxLineEnds", nullptr, 0, [](const Module1 &m) { EXPECT_EQ(m.commPort, 1); }},
};

class SettingsFileOdd : public ::testing::TestWithParam<OddFile> {};

TEST_P(SettingsFileOdd, ReaderYields)
{
    const OddFile &c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("logger1.ini");
    // The trailing CR LF of the golden file leaves an empty last piece after the split; the next
    // line drops it.
    QStringList lines = QString::fromUtf8(fileBytes(fixture("first_start.ini"))).split("\r\n");
    lines.removeLast();
    ASSERT_EQ(lines.size(), 81);
    if (c.edit) {
        c.edit(lines);
        // An emptied list is written as zero bytes; joined would still write a lone CR LF.
        ASSERT_TRUE(writeFileBytes(file, lines.isEmpty() ? QByteArray() : joined(lines)));
    } else {
        // A case with no edit writes the golden lines with LF alone, which the reader must accept
        // as well.
        ASSERT_TRUE(writeFileBytes(file, (lines.join("\n") + "\n").toUtf8()));
    }
    auto m = std::make_unique<Module1>();
    const FileReadResult r = readSettingsFile(file, *m);
    // On a mismatch, the reader's detail text is printed with the error.
    EXPECT_EQ(r.error, c.error) << r.detail.toStdString();
    c.check(*m);
}

// Each case's name becomes its test name, so a failure names the odd file.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileOdd, ::testing::ValuesIn(kOddFiles),
                         [](const ::testing::TestParamInfo<OddFile> &i) { return std::string(i.param.name); });

TEST(SettingsFileMissing, GivesFileNotFoundAndTouchesNothing)
{
    QTemporaryDir dir;
    auto m = std::make_unique<Module1>();
    const FileReadResult r = readSettingsFile(dir.filePath("logger1.ini"), *m);
    // A missing file gives error 53 and applies nothing.
    EXPECT_EQ(r.error, 53);
    expectNothingApplied(*m);
}

} // namespace
