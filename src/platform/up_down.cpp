/*
 * Lays two auto-repeating arrow buttons over the control's upper and lower halves and forwards
 * their clicks as UpClick and DownClick. An event filter lets the buddy's Up and Down keys click
 * them.
 */
#include "platform/up_down.h"

#include <QKeyEvent>
#include <QToolButton>

namespace platform {

UpDown::UpDown(QWidget *parent) : Control<QWidget>(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    for (QToolButton *b : {up_, down_}) {
        b->setAutoRepeat(true);
        // The arrows never take the focus, so it stays in the buddy.
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::DownClick);
}

void UpDown::setBuddy(QWidget *buddy)
{
    // The old buddy loses the filter, so its keys stop clicking the arrows.
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_)
        buddy_->installEventFilter(this);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            (key == Qt::Key_Up ? up_ : down_)->click();
            return true;
        }
    }
    return Control<QWidget>::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace platform
