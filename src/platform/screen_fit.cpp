/*
 * Computes where a top-level window and its window-manager frame go on the screen's available
 * area, then applies that to a window. placeOnArea and layoutScaleFor are pure calculations on an
 * area and frame margins. ScreenFit feeds them the test area or the window's screen area, and the
 * frame the window system reports or an estimate from the font height. fit stores the wanted and
 * minimum sizes and places the window at once. When the frame was only estimated, the event filter
 * waits for a real frame and places the window again if needed.
 */
#include "platform/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
QRect areaForTests;
}

void setAvailableAreaForTests(const QRect &area) { areaForTests = area; }

WindowPlacement placeOnArea(const QRect &area, const QMargins &frame, QSize wanted, QSize minimum)
{
    // This is the room left for the window's own size once the frame is taken off. It is at least
    // 1, so the clamps below always get a valid upper bound, even when the frame alone fills the
    // area.
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                     std::max(1, area.height() - frame.top() - frame.bottom()));
    const auto limited = [&room](QSize s) {
        return QSize(std::clamp(s.width(), 1, room.width()), std::clamp(s.height(), 1, room.height()));
    };
    WindowPlacement p;
    p.size = limited(wanted);
    p.minimum = limited(minimum);
    const QSize outer(p.size.width() + frame.left() + frame.right(), p.size.height() + frame.top() + frame.bottom());
    QRect r(QPoint(), outer);
    r.moveCenter(area.center());
    // The centred rectangle starts before the area only when the frame is wider or taller than the
    // area itself. Example: area x 0..99 with left and right margins of 120 gives room 1, outer
    // width 121, and centred left -11, which is moved to 0.
    p.frameTopLeft = QPoint(std::max(r.left(), area.left()), std::max(r.top(), area.top()));
    return p;
}

double layoutScaleFor(const QRect &area, const QMargins &frame, QSize smallest)
{
    const double roomWidth = area.width() - frame.left() - frame.right();
    const double roomHeight = area.height() - frame.top() - frame.bottom();
    // Room is a double, so ratios are not truncated. Example: room 600x400 for a smallest size of
    // 800x500 gives min(0.75, 0.8) = 0.75. Zero or negative room falls to kSmallestLayoutScale.
    double scale = 1;
    if (smallest.width() > roomWidth)
        scale = std::min(scale, roomWidth / smallest.width());
    if (smallest.height() > roomHeight)
        scale = std::min(scale, roomHeight / smallest.height());
    return std::max(scale, kSmallestLayoutScale);
}

QMargins estimatedFrame(int fontHeight)
{
    const int border = 4;
    // For a 16-pixel font the title bar is 28, giving margins of 4, 32, 4 and 4. Fonts under 12
    // pixels keep the 24 minimum.
    const int title = std::max(24, fontHeight + 12);
    return {border, title + border, border, border};
}

ScreenFit::ScreenFit(QWidget *window) : QObject(window), window_(window) { window_->installEventFilter(this); }

QMargins ScreenFit::knownFrame() const
{
    const QRect outer = window_->frameGeometry(), inner = window_->geometry();
    // Each margin is how far the frame geometry reaches past the client geometry on that side.
    // Equal rectangles give a null margin, which frame() and fit() take as no reported frame.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins ScreenFit::frame() const
{
    const QMargins known = knownFrame();
    return known.isNull() ? estimatedFrame(window_->fontMetrics().height()) : known;
}

double ScreenFit::layoutScale(QSize smallest) const { return layoutScaleFor(area(), frame(), smallest); }

QRect ScreenFit::area() const
{
    if (!areaForTests.isNull())
        return areaForTests;
    const QScreen *screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 16384 by 16384 area is used, so sizes are hardly limited.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
}

void ScreenFit::apply(const QMargins &frame)
{
    const WindowPlacement p = placeOnArea(area(), frame, wanted_, minimum_);
    window_->setMinimumSize(p.minimum);
    window_->resize(p.size);
    window_->move(p.frameTopLeft);  // a window's position is that of its frame
}

void ScreenFit::fit(QSize wanted, QSize minimum)
{
    wanted_ = wanted;
    minimum_ = minimum;
    // This is read before placing. Only a placement made with an estimated frame is redone once
    // the window system reports the frame.
    const bool reported = !knownFrame().isNull();
    apply(frame());
    awaitingFrame_ = !reported;
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && awaitingFrame_ && window_->isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const QMargins frame = knownFrame();
        if (!frame.isNull()) {
            awaitingFrame_ = false;
            // A real frame is acted on once, since awaitingFrame_ is cleared first. The window is
            // placed again only when its frame does not lie wholly inside the area; otherwise it
            // stays where it is.
            if (!area().contains(window_->frameGeometry()))
                apply(frame);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
