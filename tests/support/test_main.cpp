// Shared main() of the test programs: the standard descriptors open, an application on the
// offscreen platform, so window and serial tests have an event loop, then GoogleTest. The unit tests link no widgets, so
// theirs is a QGuiApplication; the window and link tests get a QApplication.
#ifdef QUORVANE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include "platform/standard_descriptors.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // As the programs do: a test program started with its error output closed (a link test
    // starts one so) has it open on /dev/null.
    platform::openClosedStandardDescriptors();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
