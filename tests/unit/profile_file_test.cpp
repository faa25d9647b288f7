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

QString fixture(const char *name) { return QString(FIXTURES_DIR) + "/profiles/" + name; }

// Points 4..20 of the fixture mixed.420: typed texts, the empty text, a seeded number,
// points nothing has set.
QList<Dynamic> mixedPoints()
{
    QList<Dynamic> p{Dynamic("1"), Dynamic("2.5"), Dynamic(QString()), Dynamic(3.0)};
    while (p.size() < 16)
        p << Dynamic();
    p << Dynamic("20");
    return p;
}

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
    writeProfileFile(path, "4to20file", "mA out", mixedPoints());
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("mixed.420")));

    const ProfileReadResult r = readProfileFile(fixture("mixed.420"), "4to20file", 17);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.content.units, "mA out");
    EXPECT_EQ(r.content.revision, "rev01");
    ASSERT_EQ(r.content.points.size(), 17);
    for (int k = 0; k < 17; ++k)
        EXPECT_TRUE(sameKindAndValue(r.content.points[k], mixedPoints()[k])) << "point " << k;

    // Written again, the same file.
    writeProfileFile(path, r.content.magic, r.content.units, r.content.points);
    EXPECT_EQ(fileBytes(path), fileBytes(fixture("mixed.420")));
}

TEST(ProfileFile, ADoubleQuoteInTheUnitsIsWrittenAsTwoApostrophes)
{
    const QStringList lines = profileFileLines("4to20file", "in \"H2O\"", {Dynamic(1.5)});
    EXPECT_EQ(lines[0], "\"4to20file\",\"rev01\",\"in ''H2O''\"");
    EXPECT_EQ(lines[1], "1.5");
}

QByteArray header(const char *magic, const char *revision = "rev01")
{
    return QByteArray("\"") + magic + "\",\"" + revision + "\",\"psi\"\r\n";
}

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
    const char *units = "psi";
};

class ReadProfileTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadProfileTable, Reads)
{
    const ReadCase &c = GetParam();
    const ProfileReadResult r = readProfileBytes(c.bytes, "4to20file", 17);
    EXPECT_EQ(r.status, c.status);
    if (c.status == Status::Ok) {
        EXPECT_EQ(r.content.units, QString::fromUtf8(c.units));
        EXPECT_EQ(r.content.points.size(), 17);
    }
}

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
                 Status::Malformed}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileFile, MissingFileAndFolderAreReportedApart)
{
    QTemporaryDir dir;
    EXPECT_EQ(readProfileFile(dir.filePath("none.420"), "4to20file", 17).status, Status::NotFound);
    EXPECT_EQ(readProfileFile(dir.path(), "4to20file", 17).status, Status::Failed);
}

struct SaveNameCase {
    const char *chosen;
    const char *written;
    const char *name;
};

class SaveNames : public ::testing::TestWithParam<SaveNameCase> {};

TEST_P(SaveNames, ExtensionAndProfileName)
{
    const QString written = profileSavePath(QString::fromUtf8(GetParam().chosen), ".420");
    EXPECT_EQ(written, QString::fromUtf8(GetParam().written));
    EXPECT_EQ(profileNameAfterSave(written), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveNames,
    ::testing::Values(SaveNameCase{"/d/prof", "/d/prof.420", "/d/prof"},
                      SaveNameCase{"/d/prof.420", "/d/prof.420", "/d/prof"},
                      SaveNameCase{"/d/prof.txt", "/d/prof.txt", "/d/prof"},
                      SaveNameCase{"/d/prof.xy", "/d/prof.xy.420", "/d/prof.xy"},
                      SaveNameCase{"/d/my.profile", "/d/my.profile.420", "/d/my.profile"},
                      SaveNameCase{".ab", ".ab", ""}, SaveNameCase{"ab", "ab.420", "ab"}));

} // namespace
