#include "platform/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

WindowPlacement placeOnArea(const QRect &area, const QMargins &frame, QSize wanted, QSize minimum)
{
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
    p.frameTopLeft = QPoint(std::max(r.left(), area.left()), std::max(r.top(), area.top()));
    return p;
}

QMargins estimatedFrame(int fontHeight)
{
    const int border = 4;
    const int title = std::max(24, fontHeight + 12);
    return {border, title + border, border, border};
}

ScreenFit::ScreenFit(QWidget *window) : QObject(window), window_(window) { window_->installEventFilter(this); }

QMargins ScreenFit::knownFrame() const
{
    const QRect outer = window_->frameGeometry(), inner = window_->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect ScreenFit::area() const
{
    const QScreen *screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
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
    const QMargins known = knownFrame();
    const bool reported = !known.isNull();
    apply(reported ? known : estimatedFrame(window_->fontMetrics().height()));
    awaitingFrame_ = !reported;
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && awaitingFrame_ && window_->isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const QMargins frame = knownFrame();
        if (!frame.isNull()) {
            awaitingFrame_ = false;
            if (!area().contains(window_->frameGeometry()))
                apply(frame);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
