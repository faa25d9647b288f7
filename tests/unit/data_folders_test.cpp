#include "platform/data_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The working folder wins over the program folder; a folder of the same name is no file.
TEST(DataFolders, WorkingFolderFirstThenProgramFolder)
{
    QTemporaryDir work, program;
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    platform::setProgramFolder(program.path());

    EXPECT_TRUE(platform::findDataFile("a.txt").isEmpty());
    touch(program.filePath("a.txt"));
    EXPECT_EQ(platform::findDataFile("a.txt"), QDir(program.path()).filePath("a.txt"));
    touch(work.filePath("a.txt"));
    EXPECT_EQ(QFileInfo(platform::findDataFile("a.txt")).absolutePath(), QFileInfo(work.path()).absoluteFilePath());
    QDir(work.path()).mkdir("b.txt");
    EXPECT_TRUE(platform::findDataFile("b.txt").isEmpty());

    platform::setProgramFolder({});
    QDir::setCurrent(oldCwd);
}

} // namespace
