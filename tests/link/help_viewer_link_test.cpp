// The help viewer never holds up the link: the program asks the simulated logger for its
// readings at the usual rate while the viewer lays out a page without end, and the next help
// command gets a fresh viewer that shows its page; and while the viewer writes far more on its
// error output than the program's error output can hold (a pipe no one reads), or when the
// program was started with its error output closed.
#include "platform/help_viewer_client.h"
#include "support/help_page_that_hangs.h"
#include "support/log1_link_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/process_watch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace app;
using test_support::Log1Link;

namespace {

// The longest time between two requests to the logger from `from` on.
std::chrono::steady_clock::duration longestGap(const loggersim::LoggerSim &sim, std::chrono::steady_clock::time_point from,
                                               std::size_t *count)
{
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const loggersim::RequestRecord &r : sim.requests())
        if (r.at >= from)
            times.push_back(r.at);
    *count = times.size();
    std::chrono::steady_clock::duration longest{};
    for (std::size_t i = 1; i < times.size(); ++i)
        longest = std::max(longest, times[i] - times[i - 1]);
    return longest;
}

// Starts `program` as a user would with its error output closed (`2>&-`) when `errorOutput`
// is negative, else on `errorOutput`; without XDG_RUNTIME_DIR, so Qt writes a warning first
// thing.
void startWithErrorOutput(QProcess &process, const QString &program, const QStringList &arguments, int errorOutput,
                          const QProcessEnvironment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Started as a user starts it: without a preloaded library (the clock tests' faketime
    // opens a file before main, which would take a closed descriptor 2 first) and outside
    // the shards of the test run that starts it (a child test program would run none).
    for (const char *name : {"LD_PRELOAD", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setChildProcessModifier([errorOutput] {
        if (errorOutput < 0)
            ::close(STDERR_FILENO);
        else
            ::dup2(errorOutput, STDERR_FILENO);
    });
    process.start();
}

constexpr char kFullErrorOutput[] = "QUORVANE_TEST_FULL_ERROR_OUTPUT";

} // namespace

TEST_F(Log1Link, AHelpPageThatHangsTheViewerNeverStopsThePolling)
{
    ASSERT_TRUE(test_support::writeFileBytes("hangs.html", test_support::kHelpPageThatHangs));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/quorvane_en.html"), "quorvane_en.html"));
    startLogger(18, 100);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    ui.helpViewer = true;
    QStringList showing, shown;
    QObject watcher;
    QObject::connect(&platform::helpViewer(), &platform::HelpViewerClient::pageShowing, &watcher,
                     [&](const QString &file) { showing << QFileInfo(file).fileName(); });
    QObject::connect(&platform::helpViewer(), &platform::HelpViewerClient::pageShown, &watcher,
                     [&](const QString &file) { shown << QFileInfo(file).fileName(); });

    const auto from = std::chrono::steady_clock::now();
    module1().helpFile = "hangs.html";
    w.mnuHelpCont_Click();
    ASSERT_TRUE(waitFor([&] { return showing.contains("hangs.html"); }));
    const qint64 hung = platform::helpViewer().processId();
    // The viewer is busy for good; the program polls on.
    const int polled = int(sim.requests().size());
    ASSERT_TRUE(waitFor([&] { return int(sim.requests().size()) >= polled + 6; }));

    // A second help command: the hung viewer gives no answer, so a fresh one shows the page.
    module1().helpFile = "quorvane_en.html";
    w.mnuHelpIndex_Click();
    ASSERT_TRUE(waitFor([&] { return shown.contains("quorvane_en.html"); }));
    EXPECT_NE(platform::helpViewer().processId(), hung);
    EXPECT_TRUE(test_support::processEnded(hung));
    EXPECT_EQ(test_support::childrenRunning("quorvane_help").size(), 1);
    EXPECT_FALSE(shown.contains("hangs.html"));
    EXPECT_TRUE(ui.messages.isEmpty());

    // Not one gap in the polling, from the first help command on, that a freeze would leave.
    std::size_t requests = 0;
    const auto longest = longestGap(sim, from, &requests);
    ASSERT_GE(requests, 8u);
    EXPECT_LT(longest, std::chrono::milliseconds(2500))
        << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms without a request";
}

// The program itself, started with its error output closed, finds it open on /dev/null (the
// next file it opens would otherwise take its number) and polls the logger.
TEST_F(Log1Link, TheProgramStartedWithItsErrorOutputClosedPolls)
{
    startLogger(18, 100);
    writeProgramFiles();
    QProcess program;
    startWithErrorOutput(program, QCoreApplication::applicationDirPath() + "/quorvane", {}, -1);
    ASSERT_TRUE(program.waitForStarted(test_support::kWaitMs)) << program.errorString().toStdString();
    const auto end = qScopeGuard([&] {
        program.kill();
        program.waitForFinished(test_support::kWaitMs);
    });
    // The status header, then live readings, answered.
    const auto liveReadings = [&] {
        const std::vector<loggersim::RequestRecord> requests = sim.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const loggersim::RequestRecord &r) { return r.letter == 'D' && r.answered; });
    };
    EXPECT_TRUE(waitFor([&] { return liveReadings() >= 2 || program.state() != QProcess::Running; }));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_GE(liveReadings(), 2);
    EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/2").arg(program.processId())).toStdString(), "/dev/null");
}

// Run by ErrorOutputOfTheProgram below, in a test program of its own whose error output is
// set up as a started program's would be. A page that makes the viewer write a Qt warning for
// each of its spans: far more than a pipe holds.
TEST_F(Log1Link, DISABLED_ViewerWarningsNeverStopThePolling)
{
    ASSERT_TRUE(test_support::writeFileBytes(
        "warns.html", "<html><body><p>" + QByteArray("<span style=\"font-size:0pt\">x</span>").repeated(20000) + "</p></body></html>"));
    startLogger(18, 100);
    Log1 &w = startProgram();
    ASSERT_TRUE(waitForHeader(w));
    ui.helpViewer = true;
    QStringList shown;
    QObject watcher;
    QObject::connect(&platform::helpViewer(), &platform::HelpViewerClient::pageShown, &watcher,
                     [&](const QString &file) { shown << QFileInfo(file).fileName(); });

    const auto from = std::chrono::steady_clock::now();
    module1().helpFile = "warns.html";
    w.mnuHelpCont_Click();
    ASSERT_TRUE(waitFor([&] { return shown.contains("warns.html"); }));
    if (qEnvironmentVariableIntValue(kFullErrorOutput)) {
        const auto full = [] {
            pollfd room{STDERR_FILENO, POLLOUT, 0};
            return ::poll(&room, 1, 0) == 0;
        };
        EXPECT_TRUE(waitFor(full)) << "the viewer's output did not fill the pipe";
    }
    const int polled = int(sim.requests().size());
    ASSERT_TRUE(waitFor([&] { return int(sim.requests().size()) >= polled + 6; }));
    std::size_t requests = 0;
    const auto longest = longestGap(sim, from, &requests);
    EXPECT_LT(longest, std::chrono::milliseconds(2500))
        << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms without a request";
    EXPECT_TRUE(ui.messages.isEmpty());
}

// The case above with the error output closed, and with it a pipe that no one reads (the
// program then never waits on it, and the viewer's output fills it). A program held up is
// ended after a while, and the case fails.
TEST(ErrorOutputOfTheProgram, ViewerWarningsNeverStopThePolling)
{
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "a pipe no one reads");
        int pipeEnds[2];
        ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
        QProcess tests;
        QProcessEnvironment full;
        full.insert(kFullErrorOutput, closed ? "0" : "1");
        startWithErrorOutput(tests, QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=Log1Link.DISABLED_ViewerWarningsNeverStopThePolling",
                              "--gtest_also_run_disabled_tests"},
                             closed ? -1 : pipeEnds[1], full);
        ::close(pipeEnds[1]);
        const bool finished = tests.waitForFinished(90000);
        if (!finished) {
            tests.kill();
            tests.waitForFinished();
        }
        ::close(pipeEnds[0]);
        const QByteArray report = tests.readAllStandardOutput();
        EXPECT_TRUE(finished) << "held up";
        EXPECT_EQ(tests.exitCode(), 0);
        EXPECT_TRUE(report.contains("[  PASSED  ] 1 test.")) << report.toStdString();
    }
}
