// Windows lie wholly on their screen's available area with the window manager's frame: the
// placement arithmetic for windows that fit, that do not, and on an area that does not start
// at the origin; and the main and help windows placed with it.
#include "platform/help_window.h"
#include "platform/screen_fit.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QScreen>
#include <gtest/gtest.h>

using platform::placeOnArea;
using platform::WindowPlacement;

// placeOnArea takes the available area, the frame margins, and the wanted and smallest client
// sizes. It returns the client size, the minimum and the frame's top-left corner. In the first
// case the framed window is 762×705 on 1366×768, so x = (1366−762)/2 = 302 and y = (768−705)/2 =
// 31, rounded down. In the second case the height is cut to 768−25 = 743 at y 0, with x =
// (1366−1202)/2 = 82.
TEST(ScreenFit, PlacementKeepsTheWindowAndItsFrameOnTheArea)
{
    const QMargins openbox(1, 20, 1, 5);  // what openbox reports on X11
    struct Case {
        const char *what;
        QRect area;
        QMargins frame;
        QSize wanted, minimum;
        WindowPlacement expected;
    } cases[] = {
        {"fits: centred with its frame", {0, 0, 1366, 768}, openbox, {760, 680}, {320, 240},
         {{760, 680}, {320, 240}, {302, 31}}},
        {"main window on 1366x768: height limited to the room the frame leaves", {0, 0, 1366, 768}, openbox,
         {1200, 900}, {800, 720}, {{1200, 743}, {800, 720}, {82, 0}}},
        {"smallest size too large as well", {0, 0, 960, 540}, openbox, {1200, 900}, {800, 720},
         {{958, 515}, {800, 515}, {0, 0}}},
        {"area below a panel and right of a dock", {64, 30, 1302, 738}, openbox, {760, 680}, {320, 240},
         {{760, 680}, {320, 240}, {334, 46}}},
        {"no frame", {0, 0, 800, 600}, {}, {800, 600}, {800, 600}, {{800, 600}, {800, 600}, {0, 0}}},
        {"an area smaller than the frame still gives a window", {0, 0, 10, 10}, openbox, {100, 100}, {50, 50},
         {{8, 1}, {8, 1}, {0, 0}}},
    };
    // In the 10×10 case the room left after the frame is 8 wide and negative in height. The code
    // gives 8×1 for both size and minimum, so a window still results.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement p = placeOnArea(c.area, c.frame, c.wanted, c.minimum);
        EXPECT_EQ(p.size, c.expected.size);
        EXPECT_EQ(p.minimum, c.expected.minimum);
        EXPECT_EQ(p.frameTopLeft, c.expected.frameTopLeft);
        // The outer rectangle is the frame corner plus the client size grown by the frame margins,
        // the same arithmetic placeOnArea is checked against.
        const QRect outer(p.frameTopLeft, p.size.grownBy(c.frame));
        // Containment is skipped only for the 10×10 area, where even a one-pixel client plus the
        // 25-pixel vertical frame exceeds the area's height.
        if (c.area.width() > 10) {
            EXPECT_TRUE(c.area.contains(outer));
        }
    }
}

// The scale is the room inside the frame divided by the smallest size, on whichever axis is
// tighter. It is capped at 1 and floored at kSmallestLayoutScale. On 960×540 the room is 958×515,
// and 515/720 is below 958/800, so the height decides. On 802×745 the room is exactly 800×720,
// giving 1.0.
TEST(ScreenFit, LayoutScaleShrinksOnlyWhatTheAreaHasNoRoomFor)
{
    const QMargins openbox(1, 20, 1, 5);
    const QSize smallest(800, 720);  // the main window's smallest size
    struct Case {
        const char *what;
        QRect area;
        double expected;
    } cases[] = {
        {"room for it: full size", {0, 0, 1366, 768}, 1.0},
        {"exactly room for it", {0, 0, 802, 745}, 1.0},
        {"1920x1080 at scale factor 2: the height decides", {0, 0, 960, 540}, 515.0 / 720},
        {"a narrow area: the width decides", {0, 0, 402, 2000}, 400.0 / 800},
        {"an area far too small stops at the smallest scale", {0, 0, 100, 100}, platform::kSmallestLayoutScale},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(platform::layoutScaleFor(c.area, openbox, smallest), c.expected);
    }
}

class ScreenFitWindows : public test_support::MainWindowTest {};

// Both the started main window and the help window are checked against their own screen's
// available geometry.
TEST_F(ScreenFitWindows, MainAndHelpWindowsLieOnTheScreenWithTheirFrame)
{
    QWidget *windows[] = {&test_support::startMainWindowOnPort(1), &platform::helpWindow()};
    for (QWidget *w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QRect area = w->screen()->availableGeometry();
        // The frame the platform reports, else the one the placement assumed.
        const QMargins frame = w->frameGeometry() != w->geometry()
                                   ? QMargins(w->geometry().left() - w->frameGeometry().left(),
                                              w->geometry().top() - w->frameGeometry().top(),
                                              w->frameGeometry().right() - w->geometry().right(),
                                              w->frameGeometry().bottom() - w->geometry().bottom())
                                   : platform::estimatedFrame(w->fontMetrics().height());
        // The client size is grown by the frame and placed at the frame's top-left, giving the
        // full outer rectangle that must lie on the area.
        const QRect outer(w->frameGeometry().topLeft(), w->size().grownBy(frame));
        EXPECT_TRUE(area.contains(outer)) << area.width() << "x" << area.height() << " window " << outer.x() << ","
                                          << outer.y() << " " << outer.width() << "x" << outer.height();
        // The smallest height the window accepts, plus its top and bottom frame, must also fit the
        // area, so the window can always be shrunk onto the screen.
        EXPECT_LE(w->minimumHeight() + frame.top() + frame.bottom(), area.height());
    }
}
