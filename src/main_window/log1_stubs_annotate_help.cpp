// Stand-ins for main-window handlers whose own files are still to come: annotation and help. Each does
// nothing; the file that builds a handler for real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::Command3_Click() {}
void Log1::mnuHelpCont_Click() {}
void Log1::mnuHelpIndex_Click() {}

} // namespace app
