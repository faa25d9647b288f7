#include "platform/errors.h"
#include "platform/process_end.h"
#include "platform/regional.h"
#include "platform/statement_file.h"
#include "support/locked_folder.h"
#include "support/platform_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/resource.h>

using platform::Dynamic;
using platform::PlatformError;
using platform::StatementReader;
using platform::StatementWriter;
using test_support::errorOf;
using test_support::fileBytes;

namespace {

// Kind and content of a value, for comparing read-back values exactly.
std::string describe(const Dynamic &v)
{
    if (v.isEmpty())
        return "empty";
    if (v.isNumber())
        return "number " + std::to_string(v.toNumber());
    return "text \"" + v.toText().toStdString() + "\"";
}

class StatementFileTest : public ::testing::Test {
protected:
    void TearDown() override { platform::resetRegionalSettings(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(StatementFileTest, StatementTextQuotesTextsAndWritesNumbersWithPoint)
{
    platform::setDecimalSeparator(',');  // the file form ignores the regional separator
    struct Case {
        QList<Dynamic> values;
        QString text;
    } cases[] = {
        {{Dynamic("customfile"), Dynamic("rev01"), Dynamic("degC")}, R"("customfile","rev01","degC")"},
        {{Dynamic(12.5), Dynamic(-0.25), Dynamic(3)}, "12.5,-0.25,3"},
        {{Dynamic(), Dynamic(), Dynamic(), Dynamic()}, ",,,"},
        {{Dynamic()}, ""},
        {{Dynamic("")}, R"("")"},
        {{Dynamic(1), Dynamic(), Dynamic("a,b")}, R"(1,,"a,b")"},
        {{Dynamic(1e20), Dynamic(1e-5), Dynamic(0.1 + 0.2)}, "1E+20,1E-05,0.3"},
        {{Dynamic(-0.0)}, "0"},
        {{}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatementWriter::statementText(c.values), c.text) << c.text.toStdString();
}

TEST_F(StatementFileTest, RoundTripKeepsKindsOfValues)
{
    platform::setDecimalSeparator(',');
    const QList<QList<Dynamic>> statements = {
        {Dynamic("[PORT etc]")},
        {Dynamic("comm port =  1")},
        {Dynamic(7), Dynamic(0.4), Dynamic("A rms"), Dynamic("QX-P1  2500A")},
        {Dynamic(), Dynamic(), Dynamic(), Dynamic()},
        {Dynamic()},                     // an empty line
        {Dynamic("")},                   // the empty text
        {Dynamic("x, y and \"z"), Dynamic(-1.5e-7)},  // comma inside a text
        {Dynamic("  blanks kept  "), Dynamic(123456789012345.0)},
        {Dynamic("Grad Céls ° µ")},
    };
    const QString p = path("round.ini");
    {
        StatementWriter w(p);
        for (const auto &s : statements)
            w.writeStatement(s);
        w.commit();
    }
    const QByteArray bytes = fileBytes(p);
    EXPECT_TRUE(bytes.contains("7,0.4,\"A rms\",\"QX-P1  2500A\"\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\r\n\"\"\r\n"));
    EXPECT_TRUE(bytes.contains("Grad C\xc3\xa9ls"));  // UTF-8

    StatementReader r(p, 1024);
    EXPECT_EQ(describe(r.readField()), describe(Dynamic("[PORT etc]")));
    EXPECT_EQ(r.readText(), "comm port =  1");
    EXPECT_EQ(describe(r.readField()), describe(Dynamic(7)));
    EXPECT_EQ(describe(r.readField()), describe(Dynamic(0.4)));
    EXPECT_EQ(describe(r.readField()), describe(Dynamic("A rms")));
    EXPECT_EQ(describe(r.readField()), describe(Dynamic("QX-P1  2500A")));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(r.readField().isEmpty()) << i;
    EXPECT_TRUE(r.readField().isEmpty());
    const Dynamic emptyText = r.readField();
    EXPECT_TRUE(emptyText.isText());
    EXPECT_EQ(emptyText.toText(), "");
    // A double quote inside a text ends the field: the text is written unchanged, so it
    // cannot come back whole; what follows the quote up to the comma is dropped.
    EXPECT_EQ(describe(r.readField()), describe(Dynamic("x, y and ")));
    EXPECT_EQ(r.readField().toNumber(), -1.5e-7);
    EXPECT_EQ(describe(r.readField()), describe(Dynamic("  blanks kept  ")));
    EXPECT_EQ(r.readField().toNumber(), 123456789012345.0);
    EXPECT_EQ(r.readField().toText(), QString::fromUtf8("Grad Céls ° µ"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readField(); }), 62);
    EXPECT_EQ(errorOf([&] { r.readLine(); }), 62);
}

TEST_F(StatementFileTest, ReadsUnquotedFieldsAsNumbersTextsOrEmpty)
{
    StatementReader r = StatementReader::fromBytes(
        "  12.5 ,.5,5.,-3,+2E3,1e-2,abc,1,5,  ,\r\n"
        "1.2.3,12a, ,\"\"\r\n");
    const char *expected[] = {
        "number 12.500000", "number 0.500000", "number 5.000000", "number -3.000000",
        "number 2000.000000", "number 0.010000", "text \"abc\"", "number 1.000000",
        "number 5.000000", "empty", "empty", "text \"1.2.3\"", "text \"12a\"", "empty",
        "text \"\"",
    };
    for (const char *e : expected)
        EXPECT_EQ(describe(r.readField()), e);
    EXPECT_TRUE(r.atEnd());
}

TEST_F(StatementFileTest, ReadTextKeepsNumbersAsWritten)
{
    platform::setDecimalSeparator(',');
    StatementReader r = StatementReader::fromBytes("2,150\r\n1.50,\"x\",\r\n");
    EXPECT_EQ(r.readText(), "2");
    EXPECT_EQ(r.readText(), "150");
    EXPECT_EQ(r.readText(), "1.50");
    EXPECT_EQ(r.readText(), "x");
    EXPECT_EQ(r.readText(), "");  // the empty field after the last comma
    EXPECT_TRUE(r.atEnd());
}

TEST_F(StatementFileTest, QuotedFieldRunsToItsClosingQuote)
{
    // Commas and line breaks inside quotes belong to the field; text after the closing quote
    // up to the separator is dropped.
    StatementReader r = StatementReader::fromBytes(
        "\"a,b\",\"two\r\nlines\"\r\n\"q\"junk,next\r\n  \"lead\"  \r\n\"open");
    EXPECT_EQ(r.readField().toText(), "a,b");
    EXPECT_EQ(r.readField().toText(), "two\r\nlines");
    EXPECT_EQ(r.readField().toText(), "q");
    EXPECT_EQ(r.readField().toText(), "next");
    EXPECT_EQ(r.readField().toText(), "lead");
    EXPECT_EQ(r.readField().toText(), "open");  // unclosed: to the end of the file
    EXPECT_TRUE(r.atEnd());
}

TEST_F(StatementFileTest, LineEndsCrLfLfAndCrAllEndAFieldAndALine)
{
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        const QByteArray e(eol);
        StatementReader r = StatementReader::fromBytes(
            "\"loggerfile\"" + e + "\"rev02\"" + e + "3" + e + e + "44.5\t21.5" + e +
            "44.6\t21," + e + "last");
        EXPECT_EQ(r.readField().toText(), "loggerfile");
        EXPECT_EQ(r.readField().toText(), "rev02");
        EXPECT_EQ(r.readField().toNumber(), 3);
        EXPECT_TRUE(r.readField().isEmpty());  // the empty line
        EXPECT_EQ(r.readLine(), "44.5\t21.5");
        EXPECT_EQ(r.readLine(), "44.6\t21,");
        EXPECT_FALSE(r.atEnd());
        EXPECT_EQ(r.readLine(), "last");  // no line end at the end of the file
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(errorOf([&] { r.readLine(); }), 62);
    }
}

TEST_F(StatementFileTest, DecodesWindows1252WhenNotUtf8)
{
    // "°C" and "€5" in Windows-1252: bytes that are not valid UTF-8.
    StatementReader r = StatementReader::fromBytes("\"\xb0""C\",\"\x80""5\",\"caf\xe9\"\r\n");
    EXPECT_EQ(r.readField().toText(), QString::fromUtf8("°C"));
    EXPECT_EQ(r.readField().toText(), QString::fromUtf8("€5"));
    EXPECT_EQ(r.readField().toText(), QString::fromUtf8("café"));

    // Valid UTF-8, with a byte-order mark that is dropped.
    EXPECT_EQ(StatementReader::decode("\xef\xbb\xbf\xc2\xb0""C"), QString::fromUtf8("°C"));
    EXPECT_EQ(StatementReader::decode("plain"), "plain");
}

TEST_F(StatementFileTest, FileErrorsCarryTheirNumbers)
{
    EXPECT_EQ(errorOf([&] { StatementReader r(path("missing.txt"), 1024); }), 53);
    EXPECT_EQ(errorOf([&] { StatementReader r(QString(), 1024); }), 52);
    EXPECT_EQ(errorOf([&] { StatementReader r(dir.path(), 1024); }), 75);
    EXPECT_EQ(errorOf([&] { StatementWriter w(path("no/such/folder/x.txt")); }), 75);
    EXPECT_EQ(errorOf([&] { StatementWriter w(dir.path()); }), 75);
    EXPECT_EQ(errorOf([&] { StatementReader::fromBytes("").readField(); }), 62);

    const QString ro = path("readonly.txt");
    ASSERT_TRUE(test_support::writeFileBytes(ro, "old\r\n"));
    QFile::setPermissions(ro, QFile::ReadOwner);
    if (!QFileInfo(ro).isWritable()) {  // root may write anyway
        EXPECT_EQ(errorOf([&] { StatementWriter w(ro); }), 70);
        EXPECT_EQ(errorOf([&] { StatementWriter w(ro, StatementWriter::Mode::Direct); }), 70);
    }
    EXPECT_EQ(fileBytes(ro), "old\r\n");
}

TEST_F(StatementFileTest, AtomicWriteReplacesOnlyOnCommit)
{
    const QString p = path("logger1.ini");
    ASSERT_TRUE(test_support::writeFileBytes(p, "\"old\"\r\n"));
    {
        StatementWriter w(p);
        w.writeStatement({Dynamic("new")});
        EXPECT_EQ(fileBytes(p), "\"old\"\r\n");  // not replaced before commit
        // dropped without commit: as after an error in the middle of writing
    }
    EXPECT_EQ(fileBytes(p), "\"old\"\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left

    {
        StatementWriter w(p);
        w.writeStatement({Dynamic("new"), Dynamic(1)});
        w.writeLine("44.5\t21.5");
        w.commit();
        EXPECT_EQ(errorOf([&] { w.writeLine("late"); }), 52);
    }
    EXPECT_EQ(fileBytes(p), "\"new\",1\r\n44.5\t21.5\r\n");
}

// Under a file-size limit (ulimit -f) a write past it fails like any other failed write and
// the old file stays; the program is not ended by the limit's signal. Run in a child process
// that prepares itself as the program's start does.
TEST_F(StatementFileTest, AWritePastTheFileSizeLimitFailsAndTheProgramLivesOn)
{
    const QString p = path("run.txt");
    ASSERT_TRUE(test_support::writeFileBytes(p, "old\r\n"));
    EXPECT_EXIT(
        {
            platform::ignoreFileSizeSignal();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::_Exit(errorOf([&] {
                StatementWriter w(p);
                w.writeBytes(QByteArray(64 * 1024, 'x'));
                w.commit();
            }));
        },
        ::testing::ExitedWithCode(platform::ErrPathFileAccess), "");
    EXPECT_EQ(fileBytes(p), "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

// A file in a folder where no new file can be created: the write is refused naming the
// folder. A writable old file is never written in place (a full disk or a kill would leave it
// cut short) and the refusal says it was left as it was; under a new name it speaks of no
// old file.
TEST_F(StatementFileTest, InAFolderWhereNoFileCanBeCreatedTheOldFileIsNotWrittenInPlace)
{
    for (const bool oldFile : {true, false}) {
        SCOPED_TRACE(oldFile ? "an old file" : "a new name");
        test_support::LockedFolder locked;
        const QString p = locked.path("run.txt");
        if (oldFile) {
            ASSERT_TRUE(test_support::writeFileBytes(p, "old\r\n"));
        }
        if (!locked.lock())
            GTEST_SKIP() << locked.why();
        QString folder, detail;
        try {
            StatementWriter w(p);
            w.writeBytes("new\r\n");
            w.commit();
        } catch (const platform::NoNewFileInFolder &e) {
            folder = e.folder();
            detail = e.detail();
        }
        locked.unlock();
        EXPECT_EQ(folder, locked.folder());
        EXPECT_TRUE(detail.contains(QDir::toNativeSeparators(locked.folder()))) << detail.toStdString();
        EXPECT_EQ(detail.contains("old file"), oldFile) << detail.toStdString();
        EXPECT_EQ(QDir(locked.folder()).entryList(QDir::Files | QDir::Hidden),
                  oldFile ? QStringList{"run.txt"} : QStringList{});
        if (oldFile) {
            EXPECT_EQ(fileBytes(p), "old\r\n");
        }
    }
}

TEST_F(StatementFileTest, DirectWriteTruncatesAtOnce)
{
    const QString p = path("direct.txt");
    ASSERT_TRUE(test_support::writeFileBytes(p, "a much longer old content\r\n"));
    {
        StatementWriter w(p, StatementWriter::Mode::Direct);
        w.writeStatement({Dynamic(2.5)});
    }  // closed by the destructor
    EXPECT_EQ(fileBytes(p), "2.5\r\n");
}
