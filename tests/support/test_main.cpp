// Shared main() of the test programs: an application on the offscreen platform, so window
// and serial tests have an event loop, then GoogleTest. The unit tests link no widgets, so
// theirs is a QGuiApplication; the window and link tests get a QApplication.
#ifdef QUORVANE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include "platform/help_layout.h"

#include <gtest/gtest.h>

#include <chrono>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // A help page is laid out apart within a budget of processor time. Under the sanitizers or
    // a faked clock the layout program's start alone takes about a second of it, and on a busy
    // machine the usual wait would decide: the tests give it five seconds and wait a minute.
    platform::setHelpLayoutLimitsForTests(std::chrono::seconds(5), std::chrono::minutes(1));
    return RUN_ALL_TESTS();
}
