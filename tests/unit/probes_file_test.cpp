// The probe-definition file: the shipped file, files cut short or missing, "Future" entries
// and the fields after the last one.
#include "core/module1.h"
#include "files/probes_file.h"
#include "platform/errors.h"
#include "platform/statement_file.h"

#include "support/platform_test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace app;
using platform::Dynamic;
using platform::StatementReader;

namespace {

// A file of `fields` fields in the file's order, one statement per line: set s's caption
// "S<s>", headings "H<s>.<g>", row k of set s "R<s>.<k>", units "U<s>.<k>", multiplier k.
QByteArray numberedFile(int fields)
{
    QByteArray out;
    int written = 0;
    auto field = [&](const QByteArray &f, bool endLine) {
        // Once `written` reaches `fields`, every later field is dropped, so the file is cut after
        // exactly that many fields; with 0 the result is empty.
        if (written == fields)
            return;
        out += f;
        // Each row's caption and units end in a comma and its multiplier ends the line, so a row
        // is one statement of three fields; captions and headings are one-field statements.
        out += endLine ? "\r\n" : ",";
        ++written;
    };
    // Each set writes its caption, then for each group a heading followed by ten rows: 1 + 3 + 30
    // × 3 = 94 fields a set, 282 for the three sets.
    for (int s = 1; s <= 3; ++s) {
        field("\"S" + QByteArray::number(s) + "\"", true);
        for (int g = 1; g <= 3; ++g) {
            field("\"H" + QByteArray::number(s) + "." + QByteArray::number(g) + "\"", true);
            // Row numbers run on across groups: group 1 gives k = 1..10, group 2 gives 11..20 and
            // group 3 gives 21..30.
            for (int k = 10 * (g - 1) + 1; k <= 10 * g; ++k) {
                const QByteArray id = QByteArray::number(s) + "." + QByteArray::number(k);
                field("\"R" + id + "\"", false);
                field("\"U" + id + "\"", false);
                field(QByteArray::number(k), true);
            }
        }
    }
    return out;
}

ProbesReadResult readBytes(const QByteArray &bytes, Module1 &m)
{
    StatementReader in = StatementReader::fromBytes(bytes);
    // The reader works on the bytes in memory, so these tests need no file on disk.
    return readProbes(in, m);
}

class ProbesFile : public ::testing::Test {
protected:
    std::unique_ptr<Module1> m = std::make_unique<Module1>();
};

TEST_F(ProbesFile, ShippedFileGivesTheTwoClampAndProbeSetsAndAFreeThirdSet)
{
    const ProbesReadResult r = readProbesFile(QStringLiteral(DATA_DIR "/probes.dat"), *m);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(r.captionsRead, 3);
    EXPECT_EQ(m->functionCaptions[1], Dynamic("AC Current Clamps"));
    EXPECT_EQ(m->functionCaptions[2], Dynamic("Flexible Probes and Voltage"));
    EXPECT_TRUE(isFutureCaption(m->functionCaptions[3].toText()));
    EXPECT_EQ(m->functionGroupHeadings[1][1], Dynamic("Clamp QC-20 (10 mV/A)"));
    EXPECT_EQ(m->functionGroupHeadings[1][3], Dynamic("Clamp QC-1000 (0.1 mV/A)"));
    EXPECT_TRUE(isFutureCaption(m->functionGroupHeadings[2][3].toText()));

    const FunctionRow &first = m->functionTable1[1];
    EXPECT_EQ(first.caption, Dynamic("2 A range"));
    EXPECT_EQ(first.units, Dynamic("A rms"));
    ASSERT_TRUE(first.multiplier.isNumber());
    // The multiplier is read as a number, not as the text "50".
    EXPECT_EQ(first.multiplier.toNumber(), 50);
    EXPECT_EQ(m->functionTable1[11].caption, Dynamic("20 A range"));
    EXPECT_DOUBLE_EQ(m->functionTable1[23].multiplier.toNumber(), 0.1);
    EXPECT_EQ(m->functionTable2[13].units, Dynamic("V rms"));
    EXPECT_DOUBLE_EQ(m->functionTable2[13].multiplier.toNumber(), 0.1667);
    // A free row: caption "Future", empty units.
    EXPECT_TRUE(isFutureCaption(m->functionTable1[5].caption.toText()));
    EXPECT_EQ(m->functionTable1[5].units, Dynamic(""));
    EXPECT_TRUE(isFutureCaption(m->functionTable3[30].caption.toText()));
}

TEST_F(ProbesFile, EveryFieldLandsInItsPlace)
{
    ASSERT_TRUE(readBytes(numberedFile(kProbesFileFields), *m).ok());
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(m->functionCaptions[s], Dynamic(QString("S%1").arg(s)));
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(m->functionGroupHeadings[s][g], Dynamic(QString("H%1.%2").arg(s).arg(g)));
        for (int k = 1; k <= 30; ++k) {
            // Rows are indexed from 1 up to 30 in each set.
            const FunctionRow &row = m->functionTable(s)[k];
            EXPECT_EQ(row.caption, Dynamic(QString("R%1.%2").arg(s).arg(k)));
            EXPECT_EQ(row.units, Dynamic(QString("U%1.%2").arg(s).arg(k)));
            EXPECT_EQ(row.multiplier, Dynamic(k));
        }
    }
}

TEST_F(ProbesFile, FieldsAfterTheLastAreNotRead)
{
    // A whole extra statement follows the last multiplier; reading must stop before it and still
    // succeed.
    QByteArray bytes = numberedFile(kProbesFileFields) + "\"extra\",\"fields\"\r\n";
    EXPECT_TRUE(readBytes(bytes, *m).ok());
    // The last field read is still row 30's own multiplier and not one of the extra fields.
    EXPECT_EQ(m->functionTable3[30].multiplier, Dynamic(30));
}

TEST_F(ProbesFile, AShortFileFailsAndKeepsWhatWasReadBeforeTheEnd)
{
    struct Case {
        int fields;
        int captionsRead;
    };
    // Traced with 94 fields a set: 94 fields complete set 1, giving one caption; the 95th field is
    // "S2", giving two; 281 stops one field short of 282, after all three captions.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{94, 1}, Case{95, 2}, Case{281, 3}}) {
        SCOPED_TRACE(c.fields);
        // Each case gets a new module so that fields from an earlier case cannot hide a missing
        // one.
        auto fresh = std::make_unique<Module1>();
        const ProbesReadResult r = readBytes(numberedFile(c.fields), *fresh);
        EXPECT_EQ(r.error, platform::ErrInputPastEnd);
        EXPECT_EQ(r.captionsRead, c.captionsRead);
        // The only field missing at 281 is set 3 row 30's multiplier.
        if (c.fields == 281) {
            // Everything up to the last row's units stays; its multiplier was never read.
            EXPECT_EQ(fresh->functionTable3[30].units, Dynamic("U3.30"));
            EXPECT_TRUE(fresh->functionTable3[30].multiplier.isEmpty());
            EXPECT_EQ(fresh->functionTable3[29].multiplier, Dynamic(29));
        }
    }
}

TEST_F(ProbesFile, AMissingFileIsErrorFiftyThreeAndChangesNothing)
{
    QTemporaryDir dir;
    // A value set before the read shows that a failed open leaves the module as it was.
    m->functionCaptions[1] = "kept";
    const ProbesReadResult r = readProbesFile(dir.filePath("probes.dat"), *m);
    EXPECT_EQ(r.error, platform::ErrFileNotFound);
    EXPECT_EQ(r.captionsRead, 0);
    EXPECT_TRUE(r.detail.contains("probes.dat"));
    EXPECT_EQ(m->functionCaptions[1], Dynamic("kept"));
}

TEST_F(ProbesFile, OnlyTheExactWordFutureMarksAFreeEntry)
{
    EXPECT_TRUE(isFutureCaption("Future"));
    // The match is exact, so case, surrounding blanks, a trailing letter or an empty string all
    // fail.
    for (const char *shown : {"future", "FUTURE", "Future ", " Future", "Futures", ""})
        EXPECT_FALSE(isFutureCaption(shown)) << shown;
}

TEST_F(ProbesFile, FieldKindsFollowTheStatementSyntax)
{
    // An unquoted number stays a number, an empty field is empty, a quoted one keeps commas.
    QByteArray bytes = numberedFile(kProbesFileFields);
    // Only the first caption is quoted as "S1", so this replacement changes set 1's caption alone,
    // to an unquoted number.
    bytes.replace("\"S1\"", "12.5");
    // The replacement still has three fields and ends the line, so every later field keeps its
    // place; row 2's caption below checks that alignment.
    bytes.replace("\"R1.1\",\"U1.1\",1\r\n", "\"1, 2 and 3\",,\"x\"\r\n");
    ASSERT_TRUE(readBytes(bytes, *m).ok());
    EXPECT_TRUE(m->functionCaptions[1].isNumber());
    EXPECT_EQ(m->functionTable1[1].caption, Dynamic("1, 2 and 3"));
    EXPECT_TRUE(m->functionTable1[1].units.isEmpty());
    EXPECT_EQ(m->functionTable1[1].multiplier, Dynamic("x"));
    EXPECT_EQ(m->functionTable1[2].caption, Dynamic("R1.2"));
}

} // namespace
