#pragma once
// Up-down arrows: two small buttons, one above the other, that repeat while held.
#include "platform/control.h"

#include <QWidget>

class QToolButton;

namespace platform {

class UpDown : public Control<QWidget> {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);
    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }
    // The control the arrows change: the Up and Down keys in it press the arrows, so the
    // keyboard reaches them through the control's place in the Tab order.
    void setBuddy(QWidget *buddy);

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
    QWidget *buddy_ = nullptr;
};

} // namespace platform
