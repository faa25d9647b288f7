// Reading a resource of a help page: the file a name was checked as is read only when it is
// still that regular file below the page's folder. Whatever took its place since (a link out,
// a folder link out on the way, a pipe, a folder) is refused, at once and without following
// or waiting on it.
#include "platform/help_page.h"
#include "support/platform_test_helpers.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

TEST(HelpResourceRead, WhatTookTheCheckedFilesPlaceIsNotRead)
{
    const QByteArray picture = "the picture";
    struct Case {
        const char *what;
        std::function<bool(const QString &folder, const QString &outside)> change;
        bool read;
    };
    const Case cases[] = {
        {"unchanged", [](const QString &, const QString &) { return true; }, true},
        {"the file swapped for a link out",
         [](const QString &folder, const QString &outside) {
             return QFile::remove(folder + "/images/b.png") &&
                    QFile::link(outside + "/images/b.png", folder + "/images/b.png");
         },
         false},
        {"the file swapped for a link to a file beside it",
         [](const QString &folder, const QString &) {
             return QFile::rename(folder + "/images/b.png", folder + "/images/c.png") &&
                    QFile::link(folder + "/images/c.png", folder + "/images/b.png");
         },
         false},
        {"its folder swapped for a link out",
         [](const QString &folder, const QString &outside) {
             return QDir(folder).rename("images", "old") && QFile::link(outside + "/images", folder + "/images");
         },
         false},
        {"the file swapped for a pipe no one writes to",
         [](const QString &folder, const QString &) {
             return QFile::remove(folder + "/images/b.png") &&
                    ::mkfifo(QFile::encodeName(folder + "/images/b.png").constData(), 0600) == 0;
         },
         false},
        {"the file swapped for a folder",
         [](const QString &folder, const QString &) {
             return QFile::remove(folder + "/images/b.png") && QDir(folder).mkdir("images/b.png");
         },
         false},
        {"the file grown past the limit",
         [](const QString &folder, const QString &) {
             return QFile::resize(folder + "/images/b.png", platform::kMaxHelpResourceBytes + 1);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString base = QFileInfo(root.path()).canonicalFilePath();
        const QString folder = base + "/help", outside = base + "/outside";
        for (const QString &tree : {folder, outside}) {
            ASSERT_TRUE(QDir().mkpath(tree + "/images"));
            ASSERT_TRUE(test_support::writeFileBytes(tree + "/images/b.png", picture));
        }
        const QString path = platform::helpResourcePath(QUrl("images/b.png"), folder);
        ASSERT_EQ(path, folder + "/images/b.png");
        ASSERT_TRUE(c.change(folder, outside));

        // A pipe opened to wait for a writer would hold the test: the watchdog then opens its
        // other end, and the test fails.
        test_support::Watchdog watchdog(std::chrono::seconds(5), [&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        });
        const std::optional<QByteArray> bytes = platform::readHelpResourceFile(path, folder);
        EXPECT_EQ(bytes.value_or(QByteArray()), c.read ? picture : QByteArray());
        EXPECT_EQ(bytes.has_value(), c.read);
        EXPECT_FALSE(watchdog.fired());
    }
}
