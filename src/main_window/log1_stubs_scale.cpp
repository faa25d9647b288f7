// Stand-ins for main-window handlers whose own files are still to come: the Scaling menu's
// 0 to 100 mV and 0 to 10 V items. Each does nothing; the file that builds a handler for
// real deletes its stand-in here.
#include "main_window/log1.h"

namespace app {

void Log1::mnu100sca_Click() {}
void Log1::mnu10sca_Click() {}

} // namespace app
