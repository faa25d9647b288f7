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

    // The text, also one setTextWhenShown keeps for the box's next showing.
    QString text() const { return pending_ ? *pending_ : QLineEdit::text(); }
    void setText(const QString &text)
    {
        pending_.reset();
        QLineEdit::setText(text);
    }
    // Sets the text at once while the box is on screen; else keeps it and gives it to the box
    // when it shows (a box lays out each text it takes at once, which a box nobody sees does
    // not need). Change fires when the box takes it.
    void setTextWhenShown(const QString &text);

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
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> pending_;
};

} // namespace platform
