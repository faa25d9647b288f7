/*
 * Attaches a filter object, owned by the window it watches, that notices the window being
 * minimized while it is modal and visible and then restores it on a queued call.
 */
#include "platform/modal_come_back.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

class ModalComeBack : public QObject {
public:
    explicit ModalComeBack(QWidget &window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange && minimizedWhileModal())
            QMetaObject::invokeMethod(this, &ModalComeBack::comeBack, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    bool minimizedWhileModal() const { return window_.isModal() && window_.isVisible() && window_.isMinimized(); }

    void comeBack()
    {
        if (!minimizedWhileModal())
            return;
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.show();
        window_.raise();
        window_.activateWindow();
    }

    QWidget &window_;
};

} // namespace

void comeBackWhenMinimized(QWidget &window) { new ModalComeBack(window); }

} // namespace platform
