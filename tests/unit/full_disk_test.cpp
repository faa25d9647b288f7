// Writers on a file system that has no room left: each one reports the failure and leaves
// the old file exactly as it was, with no temporary file behind. Small files are the case
// that matters: their bytes wait in the writer's buffer until the end.
#include "core/module1.h"
#include "files/profile_file.h"
#include "files/settings_file.h"
#include "platform/statement_file.h"
#include "support/full_file_system.h"
#include "support/platform_test_helpers.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using platform::Dynamic;
using platform::StatementWriter;
using test_support::errorOf;
using test_support::fileBytes;
using test_support::FullFileSystem;
using test_support::FullKind;

namespace {

struct Writer {
    const char *name;
    const char *target;  // the file it replaces
    std::function<void(const QString &folder)> write;
};

// Readings as a recording file holds them: `lines` of them.
void writeReadings(const QString &path, int lines)
{
    StatementWriter out(path);
    for (int i = 0; i < lines; ++i)
        out.writeLine(QStringLiteral("45356.%1\t21.5").arg(i));
    out.commit();
}

QString in(const QString &folder, const char *name) { return QDir(folder).filePath(name); }

const Writer kWriters[] = {
    {"SmallRecording", "run.txt", [](const QString &f) { writeReadings(in(f, "run.txt"), 20); }},
    // Past the writer's buffer: the failure comes while writing.
    {"LargeRecording", "run.txt", [](const QString &f) { writeReadings(in(f, "run.txt"), 5000); }},
    {"SettingsFile", "logger1.ini", [](const QString &f) { app::writeSettingsFile(in(f, "logger1.ini"), app::Module1()); }},
    {"ProfileFile", "flow.cus",
     [](const QString &f) {
         app::writeProfileFile(in(f, "flow.cus"), "customfile", "l/min", {Dynamic(0), Dynamic(4), Dynamic(20)});
     }},
};

void PrintTo(const Writer &w, std::ostream *os) { *os << w.name; }

class FullDisk : public ::testing::TestWithParam<std::tuple<FullKind, Writer>> {};

} // namespace

TEST_P(FullDisk, WriteFailsAndKeepsTheOldFile)
{
    const FullKind kind = std::get<0>(GetParam());
    const Writer &writer = std::get<1>(GetParam());
    FullFileSystem fs(kind);
    if (!fs.available())
        GTEST_SKIP() << "no full file system here: " << fs.why();
    const QString target = fs.path(writer.target);
    const QByteArray old = "\"the old content\"\r\n";
    ASSERT_TRUE(test_support::writeFileBytes(target, old));
    const QStringList files = QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(fs.fill());

    const int error = errorOf([&] { writer.write(fs.folder()); });
    fs.release();
    EXPECT_EQ(error, platform::ErrPathFileAccess);
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden), files) << "no temporary file left";

    // With room again the same write succeeds.
    EXPECT_EQ(errorOf([&] { writer.write(fs.folder()); }), 0);
    EXPECT_NE(fileBytes(target), old);
}

INSTANTIATE_TEST_SUITE_P(, FullDisk,
                         ::testing::Combine(::testing::Values(FullKind::Tmpfs, FullKind::SizeLimit),
                                            ::testing::ValuesIn(kWriters)),
                         [](const auto &info) {
                             return std::string(test_support::fullKindName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

// The copy kept of a settings file that start-up could not read never replaces a file: on a
// full disk it fails and leaves no file behind, and the copy an earlier exit kept stays.
class FullDiskBackup : public ::testing::TestWithParam<FullKind> {};

TEST_P(FullDiskBackup, TheCopyFailsAndLeavesTheEarlierCopy)
{
    FullFileSystem fs(GetParam());
    if (!fs.available())
        GTEST_SKIP() << "no full file system here: " << fs.why();
    const QByteArray earlier = "\"an earlier copy\"\r\n";
    ASSERT_TRUE(test_support::writeFileBytes(fs.path("logger1.ini"), "\"[PORT etc]\"\r\n"));
    ASSERT_TRUE(test_support::writeFileBytes(fs.path("logger1.ini.bak"), earlier));
    const QStringList files = QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(fs.fill());

    const int error = errorOf([&] { app::keepSettingsBackup(fs.path("logger1.ini"), "defaults"); });
    fs.release();
    EXPECT_EQ(error, platform::ErrPathFileAccess);
    EXPECT_EQ(fileBytes(fs.path("logger1.ini.bak")), earlier);
    EXPECT_EQ(QDir(fs.folder()).entryList(QDir::Files | QDir::Hidden), files) << "no copy or temporary file left";
}

INSTANTIATE_TEST_SUITE_P(, FullDiskBackup, ::testing::Values(FullKind::Tmpfs, FullKind::SizeLimit),
                         [](const auto &info) { return std::string(test_support::fullKindName(info.param)); });
