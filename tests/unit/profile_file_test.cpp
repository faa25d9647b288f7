// Scale profile files: the bytes written (golden fixture), good and bad files read back,
// and the names a Save writes to.
#include "files/profile_file.h"

#include "support/platform_test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using Status = ProfileReadResult::Status;

namespace {

using test_support::fileBytes;

// Path of a fixture file in the profiles subfolder of the build's fixtures folder.
QString fixture(const char *name) { return QString(FIXTURES_DIR) + "/profiles/" + name; }

// Points 4..20 of the fixture mixed.420: typed texts, the empty text, a seeded number,
// points nothing has set.
QList<Dynamic> mixedPoints()
{
    // The first four steps carry the mixed kinds. The rest is padded with unset values up to 16
    // entries, and then "20" becomes the 17th entry, step 20.
    QList<Dynamic> p{Dynamic("1"), Dynamic("2.5"), Dynamic(QString()), Dynamic(3.0)};
    while (p.size() < 16)
        p << Dynamic();
    p << Dynamic("20");
    return p;
}

// Compares kind as well as value: unset matches only unset, and a number never matches a text, so
// "1" and 1.0 differ.
bool sameKindAndValue(const Dynamic &a, const Dynamic &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    if (a.isNumber() != b.isNumber())
        return false;
    return a.isNumber() ? a.toNumber() == b.toNumber() : a.toText() == b.toText();
}

TEST(ProfileFile, WritesTheGoldenBytesAndReadsThemBackAsTheSameKinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.420");
    // The written bytes must equal the fixture byte for byte.
    writeProfileFile(path, "4to20file", "mA out", mixedPoints());
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("mixed.420")));

    // The reader is given the magic it accepts and the number of points it expects, which is 17
    // for steps 4..20.
    const ProfileReadResult r = readProfileFile(fixture("mixed.420"), "4to20file", 17);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.content.units, "mA out");
    // The writer puts rev01 in the header, as the units test below also shows.
    EXPECT_EQ(r.content.revision, "rev01");
    ASSERT_EQ(r.content.points.size(), 17);
    for (int k = 0; k < 17; ++k)
        EXPECT_TRUE(sameKindAndValue(r.content.points[k], mixedPoints()[k])) << "point " << k;

    // Written again, the same file.
    writeProfileFile(path, r.content.magic, r.content.units, r.content.points);
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("mixed.420")));
}

// The custom editor's file: 11 points, a typed text with its trailing zero, the empty text
// (a point cleared with Clear All), nothing, and a bare number.
TEST(ProfileFile, CustomFileGoldenBytesAndItsPointsComeBackAsWritten)
{
    const QList<Dynamic> points{Dynamic("1.50"), Dynamic(QString()), Dynamic(), Dynamic(-2.25),
                                Dynamic("12.5"), Dynamic(), Dynamic(), Dynamic(),
                                Dynamic(), Dynamic(), Dynamic("100")};
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.cus");
    writeProfileFile(path, "customfile", "l/min", points);
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("mixed.cus")));

    // This reads the fixture, not the file just written, so the fixture itself is checked against
    // the points.
    const ProfileReadResult r = readProfileFile(fixture("mixed.cus"), "customfile", 11);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.content.units, "l/min");
    ASSERT_EQ(r.content.points.size(), 11);
    for (int k = 0; k < 11; ++k)
        EXPECT_TRUE(sameKindAndValue(r.content.points[k], points[k])) << "point " << k;
}

TEST(ProfileFile, ADoubleQuoteInTheUnitsIsWrittenAsTwoApostrophes)
{
    // The header line holds the magic, revision and units, each quoted and separated by commas. A
    // number point is written bare.
    const QStringList lines = profileFileLines("4to20file", "in \"H2O\"", {Dynamic(1.5)});
    EXPECT_EQ(lines[0], "\"4to20file\",\"rev01\",\"in ''H2O''\"");
    EXPECT_EQ(lines[1], "1.5");
}

// The first line of a profile with units "psi", ending in CRLF.
QByteArray header(const char *magic, const char *revision = "rev01")
{
    return QByteArray("\"") + magic + "\",\"" + revision + "\",\"psi\"\r\n";
}

// n copies of one point; by default each is the quoted text "1" on its own line.
QByteArray points(int n, const QByteArray &each = "\"1\"\r\n")
{
    QByteArray b;
    for (int k = 0; k < n; ++k)
        b += each;
    return b;
}

struct ReadCase {
    const char *name;
    QByteArray bytes;
    Status status;
    // The reader's magic and number of points: those of the 4 to 20 mA editor unless given.
    const char *magic = "4to20file";
    int pointCount = 17;
};

class ReadProfileTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadProfileTable, Reads)
{
    const ReadCase &c = GetParam();
    // Reads from bytes in memory, so these cases need no file.
    const ProfileReadResult r = readProfileBytes(c.bytes, QString::fromUtf8(c.magic), c.pointCount);
    EXPECT_EQ(r.status, c.status);
    if (c.status == Status::Ok) {
        // Every good case uses the units that header() writes.
        EXPECT_EQ(r.content.units, "psi");
        EXPECT_EQ(r.content.points.size(), c.pointCount);
    }
}

// The reader accepts any revision, points on one line separated by commas, a missing last line
// end, and points beyond the count, which it drops. The magic must match exactly, case included.
// Bare numbers may carry an exponent but a quoted point may not. A point that is no number, or too
// few points, makes the file Malformed.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadProfileTable,
    ::testing::Values(
        ReadCase{"Good", header("4to20file") + points(17), Status::Ok},
        ReadCase{"AnyRevision", header("4to20file", "rev99") + points(17), Status::Ok},
        ReadCase{"EmptyRevision", header("4to20file", "") + points(17), Status::Ok},
        ReadCase{"PointsOnOneLine", header("4to20file") + points(16, "1,") + "1\r\n", Status::Ok},
        ReadCase{"MoreAfterTheLastPointIsIgnored", header("4to20file") + points(20), Status::Ok},
        ReadCase{"BareNumbers", header("4to20file") + points(17, "-2.5\r\n"), Status::Ok},
        ReadCase{"BareNumberWithExponent", header("4to20file") + points(17, "1e3\r\n"), Status::Ok},
        ReadCase{"NoLastLineEnd", header("4to20file") + points(16) + "\"1\"", Status::Ok},
        ReadCase{"MagicInCapitals", header("4TO20FILE") + points(17), Status::WrongMagic},
        ReadCase{"TenVoltMagic", header("10vfile") + points(11), Status::WrongMagic},
        ReadCase{"Empty", QByteArray(), Status::Malformed},
        ReadCase{"OnlyTwoFields", "\"4to20file\",\"rev01\"", Status::Malformed},
        ReadCase{"FewerThanSeventeenPoints", header("4to20file") + points(16), Status::Malformed},
        ReadCase{"QuotedPointThatIsNoNumber", header("4to20file") + points(16) + "\"1/2\"\r\n",
                 Status::Malformed},
        ReadCase{"BarePointThatIsNoNumber", header("4to20file") + points(16) + "abc\r\n", Status::Malformed},
        ReadCase{"QuotedPointWithExponent", header("4to20file") + points(16) + "\"1e3\"\r\n",
                 Status::Malformed},
        // 0 to 10 V and 0 to 100 mV: one magic, 11 points; the custom editor's own magic.
        ReadCase{"TenVoltGood", header("10vfile") + points(11), Status::Ok, "10vfile", 11},
        ReadCase{"TenVoltRefusesFourToTwenty", header("4to20file") + points(17), Status::WrongMagic,
                 "10vfile", 11},
        ReadCase{"TenVoltFewerThanElevenPoints", header("10vfile") + points(10), Status::Malformed,
                 "10vfile", 11},
        ReadCase{"CustomGood", header("customfile") + points(11, "2.5\r\n"), Status::Ok, "customfile", 11},
        ReadCase{"CustomRefusesTenVolt", header("10vfile") + points(11), Status::WrongMagic, "customfile", 11},
        ReadCase{"CustomMagicInCapitals", header("CUSTOMFILE") + points(11), Status::WrongMagic,
                 "customfile", 11},
        ReadCase{"CustomLinesAfterTheTwelfthIgnored", header("customfile") + points(11) + "junk\r\n",
                 Status::Ok, "customfile", 11}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileFile, MissingFileAndFolderAreReportedApart)
{
    QTemporaryDir dir;
    // A path that does not exist is NotFound; a folder at the path is Failed.
    EXPECT_EQ(readProfileFile(dir.filePath("none.420"), "4to20file", 17).status, Status::NotFound);
    EXPECT_EQ(readProfileFile(dir.path(), "4to20file", 17).status, Status::Failed);
}

struct SaveNameCase {
    const char *chosen;
    const char *written;
    const char *name;
    const char *extension = ".420";
};

class SaveNames : public ::testing::TestWithParam<SaveNameCase> {};

TEST_P(SaveNames, ExtensionAndProfileName)
{
    // The chosen path and the editor's extension give the path written. profileNameAfterSave then
    // strips one extension from that path.
    const QString written =
        profileSavePath(QString::fromUtf8(GetParam().chosen), QString::fromUtf8(GetParam().extension));
    EXPECT_EQ(written, QString::fromUtf8(GetParam().written));
    EXPECT_EQ(profileNameAfterSave(written), QString::fromUtf8(GetParam().name));
}

// The extension is added unless the chosen name already ends in it or in a three-letter one such
// as .txt, so ".xy" and ".profile" get it added after them. The profile name drops the last
// extension, so "/d/prof.xy.420" is named "/d/prof.xy".
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveNames,
    ::testing::Values(SaveNameCase{"/d/prof", "/d/prof.420", "/d/prof"},
                      SaveNameCase{"/d/prof.420", "/d/prof.420", "/d/prof"},
                      SaveNameCase{"/d/prof.txt", "/d/prof.txt", "/d/prof"},
                      SaveNameCase{"/d/prof.xy", "/d/prof.xy.420", "/d/prof.xy"},
                      SaveNameCase{"/d/my.profile", "/d/my.profile.420", "/d/my.profile"},
                      SaveNameCase{".ab", ".ab", ""}, SaveNameCase{"ab", "ab.420", "ab"},
                      SaveNameCase{"/d/profile1", "/d/profile1.cus", "/d/profile1", ".cus"},
                      SaveNameCase{"/d/data.txt", "/d/data.txt", "/d/data", ".cus"},
                      SaveNameCase{"/d/my.profile", "/d/my.profile.cus", "/d/my.profile", ".cus"},
                      SaveNameCase{"/d/prof", "/d/prof.cmv", "/d/prof", ".cmv"},
                      SaveNameCase{"/d/prof.txt", "/d/prof.txt", "/d/prof", ".cmv"},
                      SaveNameCase{"/d/volts", "/d/volts.10V", "/d/volts", ".10V"},
                      SaveNameCase{"/d/volts.10V", "/d/volts.10V", "/d/volts", ".10V"}));

} // namespace
