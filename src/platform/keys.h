#pragma once
// Key codes as the window handlers see them: Windows virtual-key codes for KeyDown and
// KeyUp (13 Enter, 38 up, 40 down, letters as upper-case ASCII), the character code for
// KeyPress (Ctrl+letter gives 1..26), and the shift state (1 Shift, 2 Ctrl, 4 Alt).
#include <Qt>

class QKeyEvent;

namespace platform {

inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyDown = 40;

inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

int windowsKeyCode(int qtKey);
int shiftState(Qt::KeyboardModifiers modifiers);
// The character code of a key press, 0 when the key gives no character.
int keyAscii(const QKeyEvent &event);

} // namespace platform
