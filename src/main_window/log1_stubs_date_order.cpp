// The date-order commands, until they move to a file of their own with the unit commands.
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


} // namespace app
