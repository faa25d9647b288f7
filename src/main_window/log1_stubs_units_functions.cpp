// Stand-ins for main-window handlers whose own files are still to come: temperature units and function sets. Each does
// nothing; the file that builds a handler for real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::mnudegF_Click() {}
void Log1::mnudegC_Click() {}
void Log1::func01_Click() {}
void Log1::func02_Click() {}
void Log1::func03_Click() {}

} // namespace app
