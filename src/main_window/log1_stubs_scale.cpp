// Stand-ins for main-window handlers whose own files are still to come: the scale commands. Each does
// nothing; the file that builds a handler for real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::mnuScale_Click() {}
void Log1::mnu420sca_Click() {}
void Log1::mnu100sca_Click() {}
void Log1::mnu10sca_Click() {}

} // namespace app
