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

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
};

} // namespace platform
