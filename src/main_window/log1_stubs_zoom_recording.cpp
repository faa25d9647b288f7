// Stand-ins for main-window handlers whose own files are still to come: zoom, cursor and the recording file. Each does
// nothing; the file that builds a handler for real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::Picture1_MouseDown(int, int, double, double) {}
void Log1::Picture1_MouseMove(int, int, double, double) {}
void Log1::Picture1_MouseUp(int, int, double, double) {}
void Log1::Picture1_Click() {}
void Log1::Command2_Click() {}
void Log1::mnuSaveTXT_Click() {}
void Log1::mnuOpen_Click() {}

} // namespace app
