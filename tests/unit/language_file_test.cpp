// The language file reader and the shipped language file.
#include "core/language_rows.h"
#include "core/module1.h"
#include "files/language_file.h"
#include "files/probes_file.h"
#include "files/recording_file.h"
#include "platform/statement_file.h"
#include "support/platform_test_helpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace app;
using platform::Dynamic;

namespace {

class LanguageFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Module1> m = std::make_unique<Module1>();

    FileReadResult read(const QByteArray &bytes)
    {
        const QString path = dir.filePath("loglang.txt");
        EXPECT_TRUE(test_support::writeFileBytes(path, bytes));
        return readLanguageFile(path, *m);
    }
};

// A file of `languages` languages and `rows` rows whose texts are "r/l".
QByteArray generated(int languages, int declaredRows, int suppliedRows)
{
    QByteArray out = QByteArray::number(languages) + "," + QByteArray::number(declaredRows) + "\r\n";
    QByteArrayList names, helps;
    for (int l = 1; l <= languages; ++l) {
        names << "\"Lang" + QByteArray::number(l) + "\"";
        helps << "\"help" + QByteArray::number(l) + ".html\"";
    }
    out += names.join(",") + "\r\n" + helps.join(",") + "\r\n";
    for (int r = 1; r <= suppliedRows; ++r) {
        QByteArrayList texts;
        for (int l = 1; l <= languages; ++l)
            texts << "\"" + QByteArray::number(r) + "/" + QByteArray::number(l) + "\"";
        out += texts.join(",") + "\r\n";
    }
    return out;
}

TEST_F(LanguageFile, ReadsNamesHelpFilesAndRows)
{
    ASSERT_TRUE(read(generated(3, 20, 20)).ok());
    EXPECT_EQ(m->languageCount, 3);
    EXPECT_EQ(m->languageNames[2].toText(), "Lang2");
    EXPECT_EQ(m->helpFileNames[3], "help3.html");
    EXPECT_EQ(m->langText(20, 3), "20/3");
    EXPECT_EQ(m->langText(1, 1), "1/1");
    EXPECT_TRUE(m->languageText[1][4].isEmpty());
    EXPECT_TRUE(m->languageText[21][1].isEmpty());
}

TEST_F(LanguageFile, FewerRowsLeaveTheMissingRowsEmpty)
{
    ASSERT_TRUE(read(generated(2, 50, 50)).ok());
    EXPECT_EQ(m->langText(50, 2), "50/2");
    for (int row : {51, 119, 120, 141})
        EXPECT_EQ(m->langText(row, 1), "") << row;
}

TEST_F(LanguageFile, TooManyLanguagesIsRefusedAfterTheFirstEightNames)
{
    const FileReadResult r = read(generated(9, 5, 5));
    EXPECT_EQ(r.error, 9);
    EXPECT_EQ(m->languageNames[8].toText(), "Lang8");
    EXPECT_EQ(m->helpFileNames[1], "");  // reading stopped at the ninth name
    EXPECT_TRUE(m->languageText[1][1].isEmpty());
}

TEST_F(LanguageFile, TooManyRowsIsRefusedAfterRow200)
{
    const FileReadResult r = read(generated(2, 201, 201));
    EXPECT_EQ(r.error, 9);
    EXPECT_EQ(m->langText(200, 2), "200/2");
}

TEST_F(LanguageFile, CutShortKeepsWhatWasRead)
{
    const FileReadResult r = read(generated(2, 30, 10));
    EXPECT_EQ(r.error, 62);
    EXPECT_EQ(m->langText(10, 2), "10/2");
    EXPECT_EQ(m->langText(11, 1), "");
}

TEST_F(LanguageFile, HugeRowCountWithoutLanguagesReadsNothing)
{
    // No language: every row is empty, so the row count must not be walked through.
    EXPECT_TRUE(read("0,1e15\r\n").ok());
    EXPECT_EQ(m->languageCount, 0);
    EXPECT_TRUE(read("-3,99999999999\r\n").ok());
    EXPECT_EQ(m->languageCount, -3);
}

TEST_F(LanguageFile, LanguageCountThatOverflowsIsRefused)
{
    EXPECT_EQ(read("70000,3\r\n").error, 6);
    EXPECT_EQ(m->languageCount, 0);
}

TEST_F(LanguageFile, CountsAreReadAsDecimalNumbers)
{
    // "1.6" rounds to 2 languages; the row count 2.9 reads rows 1 and 2.
    ASSERT_TRUE(read("1.6,2.9\r\n\"A\",\"B\"\r\n\"a.html\",\"b.html\"\r\n\"x\",\"y\"\r\n\"z\",12.5\r\n").ok());
    EXPECT_EQ(m->languageCount, 2);
    EXPECT_EQ(m->langText(2, 1), "z");
    EXPECT_TRUE(m->languageText[2][2].isNumber());  // an unquoted number stays a number
    EXPECT_EQ(m->languageText[2][2], Dynamic(12.5));
}

TEST_F(LanguageFile, AnyLayoutOfFieldsOverLines)
{
    ASSERT_TRUE(read("2\n2\n\"en\"\n\"de\"\n\"en.html\",\"de.html\",\"One, with comma\",\"Eins\"\n\"Two\"\n\"Zwei\"").ok());
    EXPECT_EQ(m->langText(1, 1), "One, with comma");
    EXPECT_EQ(m->langText(2, 2), "Zwei");
}

TEST_F(LanguageFile, MissingFile)
{
    EXPECT_EQ(readLanguageFile(dir.filePath("loglang.txt"), *m).error, 53);
}

// The rows the program shows: every one must have a text in every shipped language.
TEST(LanguageFileShipped, EveryUsedRowHasATextInBothLanguages)
{
    auto m = std::make_unique<Module1>();
    const FileReadResult r = readLanguageFile(QString(DATA_DIR) + "/loglang.txt", *m);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    ASSERT_EQ(m->languageCount, 2);
    EXPECT_EQ(m->languageNames[1].toText(), "English");
    EXPECT_EQ(m->languageNames[2].toText(), "Deutsch");
    for (int l = 1; l <= 2; ++l)
        EXPECT_TRUE(QFile::exists(QString(DATA_DIR) + "/" + m->helpFileNames[l])) << l;

    QList<int> used = {1, 3, 4, 5, 6, 7, 8, 53, 54, 55, 56, 57, 58, 59, 62, 63, 64, 65, 66, 67,
                       71, 72, 73, 74, 76, 77, 79, 82, 83, 84, 86, 87, 89, 90, 91, 92};
    for (int r = 12; r <= 51; ++r)
        used << r;
    for (int r = 94; r <= 113; ++r)
        used << r;
    for (int r = 116; r <= 124; ++r)
        used << r;
    used << 126 << 127 << 132;
    for (int r = 141; r <= 178; ++r)
        used << r;
    for (int r = 180; r <= 195; ++r)
        used << r;
    for (int row : used)
        for (int l = 1; l <= 2; ++l)
            EXPECT_FALSE(m->fileText(row, l).isEmpty()) << "row " << row << " language " << l;

    EXPECT_EQ(m->langText(120, 1), "OK");
    EXPECT_EQ(m->langText(141, 2), "Sprache");
    EXPECT_EQ(m->langText(144, 1), "File exists.  Do you want to replace it?");
    EXPECT_EQ(m->langText(113, 2), "Dezember");
}

// A sentence pattern's translation has the placeholders of its English text, each once: a
// missing one would drop the number it stands for, an extra one would show as "%3".
TEST(LanguageFileShipped, TranslationsKeepThePlaceholdersOfTheEnglishText)
{
    auto m = std::make_unique<Module1>();
    ASSERT_TRUE(readLanguageFile(QString(DATA_DIR) + "/loglang.txt", *m).ok());
    const QRegularExpression placeholder(QStringLiteral("%L?[0-9]+"));
    auto placeholders = [&](const QString &text) {
        QStringList found;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    int patterns = 0;
    for (int row = 1; row <= kMaxLanguageRows; ++row) {
        const QStringList english = placeholders(m->fileText(row, 1));
        EXPECT_EQ(placeholders(m->fileText(row, 2)), english) << "row " << row;
        EXPECT_EQ(QStringList(english).removeDuplicates(), 0) << "row " << row;
        patterns += english.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(patterns, 10);
}

// The English texts that the core's messages fall back on are those of the shipped rows.
TEST(LanguageFileShipped, CoreStandInsAreTheEnglishRows)
{
    auto m = std::make_unique<Module1>();
    ASSERT_TRUE(readLanguageFile(QString(DATA_DIR) + "/loglang.txt", *m).ok());
    using Kind = RecordingMisfit::Kind;
    const std::pair<int, Kind> misfits[] = {{kRowMisfitNoDate, Kind::NoDate},
                                            {kRowMisfitFarFromDates, Kind::FarFromDates},
                                            {kRowMisfitBackInTime, Kind::BackInTime},
                                            {kRowMisfitTooLong, Kind::TooLong},
                                            {kRowMisfitValue, Kind::ValueTooLarge}};
    for (const auto &[row, kind] : misfits)
        EXPECT_EQ(m->fileText(row, 1), recordingMisfitPattern(kind)) << "row " << row;
    using Target = platform::UnwritableTarget::Kind;
    const std::pair<int, Target> targets[] = {{kRowTargetIsFolder, Target::Folder},
                                              {kRowTargetNotRegular, Target::NotRegularFile},
                                              {kRowTargetReadOnly, Target::ReadOnly}};
    for (const auto &[row, kind] : targets)
        EXPECT_EQ(m->fileText(row, 1), platform::UnwritableTarget::pattern(kind)) << "row " << row;
}

// What a row's text may name: a text shown as it is names no place marker, a message's text
// the markers of its English stand-in and no others. Anything else counts as a row the file
// does not supply, so no marker that nothing fills reaches the screen and no value lands in
// another's place.
TEST(LanguageRows, ATextNamingOtherPlaceMarkersCountsAsNotSupplied)
{
    const char *english = "Reading %1 has the value %2.";
    const struct {
        const char *what;
        const char *text;
        bool shownAsIs;       // langText gives it
        bool shownInMessage;  // langTextOr(row, english) gives it, else the English
    } cases[] = {
        {"no marker", "Keine Daten", true, false},
        {"a per cent sign that is no marker", "100 % voll, 5%-Schritte", true, false},
        {"the English markers", "Messwert %1 hat den Wert %2.", false, true},
        {"the English markers in another order", "Den Wert %2 hat Messwert %1.", false, true},
        {"one marker twice", "Messwert %1 (%1) hat den Wert %2.", false, true},
        {"a marker left out", "Messwert hat den Wert %2.", false, false},
        {"a marker nothing fills", "Messwert %1 hat den Wert %2 von %3.", false, false},
        {"a marker of two digits", "Messwert %12 hat den Wert %2.", false, false},
        {"a localized marker", "Messwert %L1 hat den Wert %2.", false, false},
        {"a marker of another script's digit", "Messwert %\u0661 hat den Wert %2.", false, false},
        {"marker zero", "Messwert %1 hat den Wert %2%0.", false, false},
        {"a marker after a per cent sign", "Messwert %%1 hat den Wert %2.", false, true},
        {"a marker at the very end", "Wert %2, Messwert %1", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = std::make_unique<Module1>();
        m->languageIndex = 2;
        const QString text = QString::fromUtf8(c.text);
        m->languageText[150][2] = text;
        EXPECT_EQ(m->fileText(150), text);
        EXPECT_EQ(m->langText(150), c.shownAsIs ? text : QString());
        EXPECT_EQ(m->langText(150, 2), c.shownAsIs ? text : QString());
        EXPECT_EQ(m->langTextOr(150, english), c.shownInMessage ? text : QString::fromUtf8(english));
    }
}

// The shipped probe-definition file: three sets of a caption and three groups of a heading
// and ten rows (caption, units, multiplier), 282 fields, nothing after them.
TEST(ShippedProbeFile, HoldsThreeSetsInTheirLayout)
{
    platform::StatementReader in(QString(DATA_DIR) + "/probes.dat", kMaxProbesFileBytes);
    int offered = 0;
    for (int set = 1; set <= 3; ++set) {
        EXPECT_TRUE(in.readField().isText()) << "caption of set " << set;
        for (int group = 1; group <= 3; ++group) {
            EXPECT_TRUE(in.readField().isText()) << "heading " << set << "/" << group;
            for (int row = 1; row <= 10; ++row) {
                const Dynamic caption = in.readField(), units = in.readField(), mult = in.readField();
                ASSERT_TRUE(caption.isText() && units.isText() && mult.isNumber())
                    << "set " << set << " group " << group << " row " << row;
                EXPECT_GT(mult.toNumber(), 0);
                if (caption.toText() != "Future") {
                    ++offered;
                    EXPECT_FALSE(units.toText().isEmpty());
                }
            }
        }
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_GE(offered, 10);
}

} // namespace
