#pragma once
// Keeping a window, with the frame the window manager draws around it, on the available area
// of its screen (the screen less panels and docks).
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Where a window goes: its own size and smallest size, and the top left of its frame.
struct WindowPlacement {
    QSize size;
    QSize minimum;
    QPoint frameTopLeft;
};

// The window's own size `wanted` and smallest size `minimum`, each limited to what fits in
// `area` with `frame` around it (never below 1 x 1), the frame centred on the area. The
// frame's top left corner (title bar, menus) always lies inside the area.
WindowPlacement placeOnArea(const QRect &area, const QMargins &frame, QSize wanted, QSize minimum);

// The factor by which a window must be laid out smaller so that its smallest size `smallest`
// fits in `area` with `frame` around it: 1 where it fits, else the smaller of the width and
// height ratios (never below kSmallestLayoutScale, where text would no longer be read).
inline constexpr double kSmallestLayoutScale = 0.25;
double layoutScaleFor(const QRect &area, const QMargins &frame, QSize smallest);

// The frame a window manager draws when the window system has not said: a title bar and
// thin borders, as most draw them, for a window using `fontHeight` pixels high text.
QMargins estimatedFrame(int fontHeight);

// Tests give windows placed from now on this available area instead of their screen's (a
// null rectangle gives the screen's again).
void setAvailableAreaForTests(const QRect &area);

// Places a top-level window on its screen's available area with placeOnArea, using the frame
// the window system reports or else an estimate; and, since X11 reports the real frame only
// once the window is shown, places it again then when its frame does not lie on the area.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget *window);
    void fit(QSize wanted, QSize minimum);
    // layoutScaleFor on the window's screen with its frame (reported or estimated).
    double layoutScale(QSize smallest) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins knownFrame() const;
    QMargins frame() const;
    QRect area() const;
    void apply(const QMargins &frame);
    QWidget *window_;
    QSize wanted_, minimum_;
    bool awaitingFrame_ = false;
};

} // namespace platform
