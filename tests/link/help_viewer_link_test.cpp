// The help viewer never holds up the link: the program asks the simulated logger for its
// readings at the usual rate while the viewer lays out a page without end, and the next help
// command gets a fresh viewer that shows its page.
#include "platform/help_viewer_client.h"
#include "support/help_page_that_hangs.h"
#include "support/log1_link_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/process_watch.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>

using namespace app;
using test_support::Log1Link;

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
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const loggersim::RequestRecord &r : sim.requests())
        if (r.at >= from)
            times.push_back(r.at);
    ASSERT_GE(times.size(), 8u);
    std::chrono::steady_clock::duration longest{};
    for (std::size_t i = 1; i < times.size(); ++i)
        longest = std::max(longest, times[i] - times[i - 1]);
    EXPECT_LT(longest, std::chrono::milliseconds(2500))
        << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms without a request";
}
