/*
 * Translates Qt key events into the codes the window handlers expect: a Windows-style virtual-key
 * code, a shift-state bit mask and the character code of a key press. Each function stands alone,
 * and a key it does not know gives 0.
 */
#include "platform/keys.h"

#include <QKeyEvent>

namespace platform {

int windowsKeyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same ASCII codes
    // F1 is 112 and the others follow in order: F5 gives 116, F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    // Shift+Tab arrives as Backtab and is reported as Tab; the Shift bit comes separately from
    // shiftState.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    // Any key not listed, including punctuation other than minus, period and comma, gives 0.
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int keyAscii(const QKeyEvent &e)
{
    const int key = e.key();
    // Ctrl+letter gives the control character whatever text the event carries: Ctrl+C is 3, Ctrl+Z
    // is 26.
    if ((e.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    // These keys are answered from the key itself, so they give their codes even when the event
    // carries no text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
    if (key == Qt::Key_Escape) return 27;
    if (key == Qt::Key_Backspace) return 8;
    const QString t = e.text();
    // An empty text (a modifier or arrow key) or DEL counts as no character; otherwise the first
    // UTF-16 unit is the code.
    if (t.isEmpty() || t.at(0).unicode() == 127) return 0;
    return t.at(0).unicode();
}

} // namespace platform
