// Stand-ins for procedures the status header calls whose own files are still to come. Each
// does the least the link needs; the file that builds a procedure for real removes it here.
#include "main_window/log1.h"

namespace app {

// The probe-definition file and the recalled function of the logger: until they come, a
// probe logger keeps the units of its input type and the input caption shows as it is.
void Log1::loadProbeTables()
{
    Label34.setVisible(true);
    Label34.refresh();
}

// Check marks of the temperature units; a unit flag other than 0 or 1 changes nothing.
void Log1::showTemperatureUnitChecks()
{
    const Dynamic &f = module1().fahrenheit;
    if (!f.isEmpty() && !f.isNumeric())
        return;
    if (f == 1) {
        mnudegF.setChecked(true);
        mnudegC.setChecked(false);
    } else if (f == 0) {
        mnudegF.setChecked(false);
        mnudegC.setChecked(true);
    }
}

// The Function and Scale menus of the connected logger's input type.
void Log1::showMenusForInputType()
{
    const Dynamic &t = module1().inputType;
    const int code = int(t.numberOr(-1));
    switch (code) {
    case 16:
        mnuFunc.setVisible(true);
        mnudegF.setVisible(false);
        mnudegC.setVisible(false);
        mnuScale.setVisible(false);
        break;
    case 17: case 64: case 65: case 66:
        mnuFunc.setVisible(true);
        mnudegF.setVisible(true);
        mnudegC.setVisible(true);
        func01.setVisible(false);
        func02.setVisible(false);
        func03.setVisible(false);
        mnuScale.setVisible(false);
        break;
    case 18: case 19: case 24: case 25: case 26: case 27: case 28: case 30: case 31:
        mnuFunc.setVisible(false);
        mnuScale.setVisible(false);
        break;
    case 20: case 21: case 22: case 23: case 29: case 32:
        mnuFunc.setVisible(false);
        mnuScale.setVisible(true);
        break;
    default:
        break;
    }
}

} // namespace app
