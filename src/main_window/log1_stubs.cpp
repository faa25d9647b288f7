// Stand-ins for main-window procedures and handlers whose own files are still to come.
// Each is the least that start-up and the menus need; the file that builds a procedure
// for real removes its stand-in here.
#include "files/language_file.h"
#include "files/settings_file.h"
#include "main_window/log1.h"

namespace app {

namespace {
void setDateOrder(Log1 &w, bool us)
{
    w.fullDateTimeFormat = us ? "mm/dd/yy hh:mm:ss am/pm" : "dd/mm/yy hh:mm:ss";
    w.shortDateTimeFormat = us ? "m/d/yy hh:mm:ss am/pm" : "d/m/yy hh:mm:ss";
    w.dateFormat = us ? "m/d/yy" : "d/m/yy";
    w.timeFormat = us ? "hh:mm:ss am/pm" : "hh:mm:ss";
    w.minuteFormat = us ? "h:mm am/pm" : "h:mm";
    w.hourFormat = us ? "h am/pm" : "   hh";
    w.dateOrderTag = us ? "US" : "EUR";
    w.Command1_Click();
    w.redrawGraph();
    module1().usDateFormat = Int16(us ? 1 : 0);
    w.mnuUsa.setChecked(us);
    w.mnuEur.setChecked(!us);
}
} // namespace

void Log1::mnuUsa_Click() { setDateOrder(*this, true); }
void Log1::mnuEur_Click() { setDateOrder(*this, false); }


// Graph, zoom and cursor.
void Log1::Picture1_MouseDown(int, int, double, double) {}
void Log1::Picture1_MouseMove(int, int, double, double) {}
void Log1::Picture1_MouseUp(int, int, double, double) {}
void Log1::Picture1_Click() {}
void Log1::Command2_Click() {}

// Menu commands.
void Log1::Command3_Click() {}
void Log1::mnuSaveTXT_Click() {}
void Log1::mnuOpen_Click() {}
void Log1::mnuPGraph_Click() {}
void Log1::mnuPData_Click() {}
void Log1::mnuGClip_Click() {}
void Log1::mnu420sca_Click() {}
void Log1::mnu100sca_Click() {}
void Log1::mnu10sca_Click() {}
void Log1::mnudegF_Click() {}
void Log1::mnudegC_Click() {}
void Log1::func01_Click() {}
void Log1::func02_Click() {}
void Log1::func03_Click() {}
void Log1::mnuScale_Click() {}
void Log1::mnuHelpCont_Click() {}
void Log1::mnuHelpIndex_Click() {}

} // namespace app
