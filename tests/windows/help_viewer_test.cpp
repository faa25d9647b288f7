// The help viewer as a process of its own: one viewer for every help command, a fresh one
// after it crashed, one fresh one at most for a command the viewer does not answer, and never
// one that outlives the program, however the program ends.
#include "app/forms.h"
#include "core/module1.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "platform/help_viewer_client.h"
#include "support/help_page_that_hangs.h"
#include "support/main_window_fixture.h"
#include "support/older_language_file.h"
#include "support/platform_test_helpers.h"
#include "support/process_watch.h"
#include "support/started_main_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

using namespace app;
using test_support::childrenRunning;
using test_support::processEnded;

namespace {

constexpr int kWaitMs = 30000;

class HelpViewerProcess : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::setProgramFolder(QStringLiteral(DATA_DIR));
        ui.helpViewer = true;
        QObject::connect(&platform::helpViewer(), &platform::HelpViewerClient::pageShown, &watcher,
                         [this](const QString &file) { shown << file; });
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        MainWindowTest::TearDown();
    }

    // A stand-in for the viewer: a shell script of `body`.
    QString standIn(const char *name, const QByteArray &body)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test_support::writeFileBytes(path, "#!/bin/sh\n" + body));
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        return path;
    }

    QObject watcher;
    QStringList shown;
};

} // namespace

TEST_F(HelpViewerProcess, HelpTwiceGivesOneViewerThatEndsWithTheProgram)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    w.mnuHelpCont_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, kWaitMs));
    const qint64 viewer = platform::helpViewer().processId();
    ASSERT_NE(viewer, 0);
    w.mnuHelpIndex_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, kWaitMs));
    EXPECT_EQ(platform::helpViewer().processId(), viewer);
    EXPECT_EQ(childrenRunning("quorvane_help"), QList<qint64>{viewer});
    ASSERT_EQ(ui.helpCalls.size(), 2);
    EXPECT_EQ(shown, QStringList({ui.helpCalls[0].first, ui.helpCalls[1].first}));
    EXPECT_EQ(QFileInfo(shown[0]).fileName(), "quorvane_en.html");
    EXPECT_TRUE(ui.messages.isEmpty());

    w.mnuExit_Click();
    ASSERT_EQ(endCodes, QList<int>{0});
    EXPECT_TRUE(processEnded(viewer));
    EXPECT_TRUE(childrenRunning("quorvane_help").isEmpty());
}

TEST_F(HelpViewerProcess, AHelpCommandAfterTheViewerCrashedStartsAFreshOne)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    w.mnuHelpCont_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, kWaitMs));
    const qint64 crashed = platform::helpViewer().processId();
    ASSERT_EQ(::kill(pid_t(crashed), SIGKILL), 0);  // ended on a signal, as a crash ends it
    ASSERT_TRUE(QTest::qWaitFor([] { return platform::helpViewer().processId() == 0; }, kWaitMs));
    EXPECT_TRUE(ui.messages.isEmpty());  // a viewer that ran is not reported when it ends

    w.mnuHelpIndex_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, kWaitMs));
    EXPECT_NE(platform::helpViewer().processId(), crashed);
    EXPECT_EQ(childrenRunning("quorvane_help").size(), 1);
}

// A viewer that says "ready" and then takes no command is replaced once; when the fresh one
// does not answer either, the program says so in the language chosen and starts no more. The
// next help command tries again.
TEST_F(HelpViewerProcess, AViewerThatNeverAnswersIsReplacedOnceThenReported)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    const QString starts = dir.filePath("starts");
    platform::helpViewer().setProgram(standIn("mute", "echo started >> '" + QFile::encodeName(starts) +
                                                          "'\necho ready\nexec sleep 600\n"));
    platform::helpViewer().setWaits(std::chrono::milliseconds(300), {});
    const auto startCount = [&] { return test_support::fileBytes(starts).count('\n'); };
    int expectedStarts = 0;
    for (const auto &language : test_support::messageLanguages(177)) {
        SCOPED_TRACE(language.what);
        test_support::chooseMessageLanguage(language);
        for (int command = 1; command <= 2; ++command) {
            ui.messages.clear();
            w.mnuHelpCont_Click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.isEmpty(); }, kWaitMs));
            expectedStarts += 2;
            EXPECT_EQ(startCount(), expectedStarts);
            EXPECT_EQ(platform::helpViewer().processId(), 0);
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(ui.messages[0].text, language.german
                                               ? "Die Hilfeanzeige antwortet nicht. Der nächste Hilfebefehl startet sie erneut."
                                               : "The help viewer does not answer. The next help command starts it again.");
        }
    }
    EXPECT_TRUE(childrenRunning("sleep").isEmpty());
}

// A viewer that ends just as a command reaches it (it crashes, or its window is closed) did
// not answer the command: a fresh one gets it, and when that one ends too, the program says
// that the help viewer does not answer.
TEST_F(HelpViewerProcess, ACommandLostToAViewerThatEndedGoesToAFreshOne)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    const QByteArray viewer = QFile::encodeName(QCoreApplication::applicationDirPath()) + "/quorvane_help";
    const struct {
        const char *what;
        QByteArray onCommand;  // what a stand-in does with the first command it reads
        bool freshOneShows;    // the second stand-in is a real viewer
    } cases[] = {
        {"ends", "exit 0", false},
        {"crashes", "kill -SEGV $$", false},
        {"crashes, then a real viewer", "kill -SEGV $$", true},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray starts = QFile::encodeName(dir.filePath(QStringLiteral("starts%1").arg(++row)));
        const QByteArray realOnSecond = c.freshOneShows ? "[ -e '" + starts + "' ] && exec '" + viewer + "' \"$@\"\n" : "";
        platform::helpViewer().setProgram(standIn(qPrintable(QStringLiteral("ends%1").arg(row)),
                                                  realOnSecond + "echo started >> '" + starts + "'\necho ready\nread line\n" +
                                                      c.onCommand + "\n"));
        ui.messages.clear();
        shown.clear();
        w.mnuHelpCont_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.isEmpty() || !shown.isEmpty(); }, kWaitMs));
        EXPECT_EQ(test_support::fileBytes(QFile::decodeName(starts)), c.freshOneShows ? "started\n" : "started\nstarted\n");
        if (c.freshOneShows) {
            EXPECT_EQ(shown.size(), 1);
            EXPECT_TRUE(ui.messages.isEmpty());
            EXPECT_NE(platform::helpViewer().processId(), 0);
        } else {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(ui.messages[0].text, "The help viewer does not answer. The next help command starts it again.");
            EXPECT_EQ(platform::helpViewer().processId(), 0);
        }
    }
}

// Stray bytes on the viewer's standard output before it says "ready" (here from a wrapper
// that starts it) do not make it a viewer that did not start: it is kept.
TEST_F(HelpViewerProcess, AStrayByteBeforeReadyLeavesTheViewerWorking)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    platform::helpViewer().setProgram(standIn("wrapped", "printf X\nexec '" +
                                                             QFile::encodeName(QCoreApplication::applicationDirPath()) +
                                                             "/quorvane_help' \"$@\"\n"));
    w.mnuHelpCont_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::helpViewer().viewerReady(); }, kWaitMs));
    const qint64 viewer = platform::helpViewer().processId();
    w.mnuHelpIndex_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, kWaitMs));
    EXPECT_EQ(platform::helpViewer().processId(), viewer);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Each command carries the words the help window shows for a page it cannot read, in the
// language chosen at that moment.
TEST_F(HelpViewerProcess, ACommandCarriesTheWordsOfTheChosenLanguage)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    const QString commands = dir.filePath("commands");
    platform::helpViewer().setProgram(standIn("recorder", "echo ready\nwhile read line; do echo \"$line\" >> '" +
                                                              QFile::encodeName(commands) + "'; echo ok; done\n"));
    for (const auto &language : test_support::messageLanguages(176)) {
        test_support::chooseMessageLanguage(language);
        w.mnuHelpCont_Click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return test_support::fileBytes(commands).count('\n') == 3; }, kWaitMs));
    const QList<QByteArray> lines = test_support::fileBytes(commands).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QByteArray words[] = {"cannot%20be%20read.", "kann%20nicht%20gelesen%20werden.", "cannot%20be%20read."};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].endsWith(" " + words[i])) << lines[i].toStdString();
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Killed while the viewer lays a page out (and so reads no command), the program takes the
// viewer with it: the kernel ends the viewer when its parent ends.
TEST(HelpViewerOfAKilledProgram, EndsWhileBusyWithAPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath("hangs.html");
    ASSERT_TRUE(test_support::writeFileBytes(page, test_support::kHelpPageThatHangs));
    QProcess program;
    program.setProgram(QCoreApplication::applicationDirPath() + "/help_viewer_host");
    program.setArguments({page});
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.canReadLine() || program.state() == QProcess::NotRunning; }, kWaitMs));
    const qint64 viewer = program.readLine().trimmed().toLongLong();
    ASSERT_GT(viewer, 0);
    EXPECT_FALSE(processEnded(viewer));

    program.kill();
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return processEnded(viewer); }, kWaitMs)) << "viewer " << viewer << " still runs";
    if (!processEnded(viewer))
        ::kill(pid_t(viewer), SIGKILL);
}
