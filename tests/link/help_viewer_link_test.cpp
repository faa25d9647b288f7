// The help viewer never holds up the link: the program asks the simulated logger for its
// readings at the usual rate while the viewer lays out a page without end, and the next help
// command gets a fresh viewer that shows its page; and while the viewer writes far more on its
// error output than the program's error output, a pipe no one reads, can hold.
#include "platform/help_viewer_client.h"
#include "support/help_page_that_hangs.h"
#include "support/log1_link_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/process_watch.h"
#include "support/watchdog.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>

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

TEST_F(Log1Link, AViewerThatFillsTheErrorOutputNeverStopsThePolling)
{
    // A Qt warning for each span of no size: far more than a pipe holds.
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

    // The program's error output becomes a pipe that no one reads, until the test ends.
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK), 0);
    const auto drain = [&] {
        char buffer[65536];
        while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        }
    };
    const int errorOutput = ::dup(STDERR_FILENO);
    ASSERT_GE(errorOutput, 0);
    ASSERT_GE(::dup2(pipeEnds[1], STDERR_FILENO), 0);
    const auto restore = qScopeGuard([&] {
        drain();
        ::dup2(errorOutput, STDERR_FILENO);
        ::close(errorOutput);
        ::close(pipeEnds[1]);
        ::close(pipeEnds[0]);
    });
    // A program stuck writing to the pipe is let go after a while, and the test fails.
    test_support::Watchdog watchdog(std::chrono::seconds(30), drain);

    const auto from = std::chrono::steady_clock::now();
    module1().helpFile = "warns.html";
    w.mnuHelpCont_Click();
    ASSERT_TRUE(waitFor([&] { return shown.contains("warns.html"); }));
    const auto full = [&] {
        pollfd room{pipeEnds[1], POLLOUT, 0};
        return ::poll(&room, 1, 0) == 0;
    };
    EXPECT_TRUE(waitFor(full)) << "the viewer's output did not fill the pipe";
    const int polled = int(sim.requests().size());
    ASSERT_TRUE(waitFor([&] { return int(sim.requests().size()) >= polled + 6; }));
    std::size_t requests = 0;
    const auto longest = longestGap(sim, from, &requests);
    EXPECT_LT(longest, std::chrono::milliseconds(2500))
        << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms without a request";
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(watchdog.fired());
}
