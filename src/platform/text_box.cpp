/*
 * Turns QLineEdit's key, focus and mouse events into the box's own signals, and gives a text held
 * by setTextWhenShown to the box when it shows. Key-press signals go out before the base class
 * handles the key; release, focus and click signals go out after it.
 */
#include "platform/text_box.h"

#include "platform/keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform {

TextBox::TextBox(QWidget *parent) : Control<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::setTextWhenShown(const QString &text)
{
    if (isVisible())
        setText(text);
    else
        pending_ = text;
}

void TextBox::showEvent(QShowEvent *e)
{
    if (pending_) {
        const QString text = *pending_;  // setText drops pending_
        setText(text);
    }
    QLineEdit::showEvent(e);
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    // Emitted first, so a directly connected handler still sees the text as it was before this key
    // changes it.
    emit KeyDown(windowsKeyCode(e->key()), shiftState(e->modifiers()));
    if (const int ascii = keyAscii(*e))
        emit KeyPress(ascii);
    QLineEdit::keyPressEvent(e);
}

void TextBox::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    // Auto-repeat releases are skipped, so there is one KeyUp per physical release, though KeyDown
    // fires for every repeated press.
    if (!e->isAutoRepeat())
        emit KeyUp(windowsKeyCode(e->key()), shiftState(e->modifiers()));
}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Focus that comes back when the window is activated, or when a popup closes, raises no
    // GotFocus.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The application's focus widget is already the one that takes the focus.
    const QWidget *next = QApplication::focusWidget();
    if (next && next != this && next->window() == window())
        emit LostFocus();
}

void TextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    emit Click();
}

} // namespace platform
