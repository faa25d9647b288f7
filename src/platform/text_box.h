#pragma once
// A one-line text box. Change fires whenever the text changes, also when code sets it;
// KeyDown/KeyUp carry Windows key codes and the shift state; LostFocus fires only when the
// focus moves to another control of the same window (not when a message box or another
// window takes it).
#include "platform/control.h"

#include <QLineEdit>

namespace platform {

class TextBox : public Control<QLineEdit> {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void Change();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void GotFocus();
    void LostFocus();
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace platform
