// Every reader of a file takes a regular file of at most its size limit and nothing else: a
// named pipe (even one with a good file's content behind it), a device or a file over the
// limit is refused as unreadable, without waiting and without reading on; a symbolic link to
// a good regular file is read as that file.
#include "core/module1.h"
#include "files/language_file.h"
#include "files/probes_file.h"
#include "files/profile_file.h"
#include "files/recording_file.h"
#include "files/settings_file.h"
#include "platform/statement_file.h"
#include "support/feeding_pipe.h"
#include "support/platform_test_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace app;
using test_support::fileBytes;

namespace {

struct Reader {
    const char *name;
    QString goodFile;  // a file this reader takes
    qint64 limit;
    // The error of reading `path` (0: read and taken).
    std::function<int(const QString &path)> read;
};

int settingsError(const QString &p) { return readSettingsFile(p, *std::make_unique<Module1>()).error; }
int languageError(const QString &p) { return readLanguageFile(p, *std::make_unique<Module1>()).error; }
int probesError(const QString &p) { return readProbesFile(p, *std::make_unique<Module1>()).error; }
int profileError(const QString &p)
{
    const ProfileReadResult r = readProfileFile(p, "customfile", 11);
    return r.ok() ? 0 : r.error != 0 ? r.error : -1;
}
int recordingError(const QString &p)
{
    return test_support::errorOf([&] {
        if (!readRecordingFile(platform::readFileBytes(p, kMaxRecordingFileBytes)).ok())
            throw platform::PlatformError(-1, "not a recording");
    });
}

const Reader kReaders[] = {
    {"Settings", FIXTURES_DIR "/settings/used.ini", kMaxSettingsFileBytes, settingsError},
    {"Language", DATA_DIR "/loglang.txt", kMaxLanguageFileBytes, languageError},
    {"Probes", DATA_DIR "/probes.dat", kMaxProbesFileBytes, probesError},
    {"Profile", FIXTURES_DIR "/profiles/mixed.cus", kMaxProfileFileBytes, profileError},
    {"Recording", FIXTURES_DIR "/recording/entire_point.txt", kMaxRecordingFileBytes, recordingError},
};

void PrintTo(const Reader &r, std::ostream *os) { *os << r.name; }

class SpecialFiles : public ::testing::TestWithParam<Reader> {
protected:
    QString path(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_P(SpecialFiles, OnlyRegularFilesWithinTheLimitAreRead)
{
    const Reader &r = GetParam();
    const QByteArray good = fileBytes(r.goodFile);
    ASSERT_FALSE(good.isEmpty());
    ASSERT_EQ(r.read(r.goodFile), 0) << "the good file itself is read";

    // A link to a good file is that file.
    ASSERT_TRUE(QFile::link(r.goodFile, path("link.txt")));
    EXPECT_EQ(r.read(path("link.txt")), 0);

    // A pipe is refused, whatever would come out of it.
    {
        test_support::FeedingPipe pipe(path("pipe.txt"), good);
        ASSERT_TRUE(pipe.made());
        EXPECT_EQ(r.read(path("pipe.txt")), platform::ErrPathFileAccess);
    }

    // A device that never ends, behind a link.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.txt")));
    EXPECT_EQ(r.read(path("zero.txt")), platform::ErrPathFileAccess);

    // A file of the good content grown one byte past the limit (sparse: no room is taken).
    QFile big(path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_EQ(big.write(good), good.size());
    ASSERT_TRUE(big.resize(r.limit + 1));
    big.close();
    EXPECT_EQ(r.read(path("big.txt")), platform::ErrPathFileAccess);
    ASSERT_TRUE(big.resize(r.limit));
    EXPECT_NE(r.read(path("big.txt")), platform::ErrPathFileAccess) << "at the limit it is read (and judged on its content)";
}

INSTANTIATE_TEST_SUITE_P(, SpecialFiles, ::testing::ValuesIn(kReaders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReadFileBytes, SaysWhyAFileIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    ASSERT_TRUE(test_support::writeFileBytes(file, "12345"));
    EXPECT_EQ(platform::readFileBytes(file, 5), "12345");
    struct Case {
        QString path;
        qint64 limit;
        int error;
    } cases[] = {
        {file, 4, platform::ErrPathFileAccess},
        {dir.filePath("missing.txt"), 10, platform::ErrFileNotFound},
        {dir.filePath("missing/a.txt"), 10, platform::ErrFileNotFound},
        {dir.path(), 10, platform::ErrPathFileAccess},
        {"/dev/null", 10, platform::ErrPathFileAccess},
        {QString(), 10, platform::ErrBadFileNumber},
    };
    for (const Case &c : cases)
        EXPECT_EQ(test_support::errorOf([&] { platform::readFileBytes(c.path, c.limit); }), c.error)
            << c.path.toStdString();
}
