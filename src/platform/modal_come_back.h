#pragma once
// A window manager may minimize a modal window although it asks for no minimize button
// (Openbox does, and iconifies the main window with it); the windows it blocks would then take
// no click or key with nothing of the program in sight. A window watched here that is
// minimized while it is up modally comes back as soon as the event loop is free again:
// restored, raised and active. The program's own modal windows, its message boxes and its
// file and print dialogs are watched.
class QWidget;

namespace platform {

// Watches `window` for as long as it lives.
void comeBackWhenMinimized(QWidget &window);

} // namespace platform
