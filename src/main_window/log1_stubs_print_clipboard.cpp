// Stand-ins for main-window handlers whose own files are still to come: printing and the clipboard. Each does
// nothing; the file that builds a handler for real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::mnuPGraph_Click() {}
void Log1::mnuPData_Click() {}
void Log1::mnuGClip_Click() {}

} // namespace app
