// The temperature-unit and date-order commands, the menus that follow the connected
// logger's input type and temperature unit, and the rule for when a command that changes
// units may convert the recording on screen again.
#include "core/conversion.h"
#include "main_window/log1.h"

namespace app {

bool Log1::recordingFollowsConnectedLogger() const
{
    const Module1 &m = module1();
    // A downloaded recording, complete, of the logger that answers now, with the input type
    // it was downloaded with: only then does a conversion with the units in force fit it.
    return m.dataFromFile != 1 && m.downloadProgress.numberOr(0) >= 100 && m.otherLoggerWarning != 1 &&
           linkUp == 1 && !recordingInputType.isEmpty() &&
           inputTypeCode(recordingInputType) == inputTypeCode(m.inputType) &&
           m.loggerNumber.numberOr(-1) == headerLoggerNumber.numberOr(-2);
}

void Log1::reconvertRecording(bool valuesChange)
{
    rebuildReadings();
    computeRecordStatistics();
    if (valuesChange)
        showNotSaved();
    redrawGraph();
}

void Log1::setTemperatureUnit(int fahrenheit)
{
    Module1 &m = module1();
    if (m.linkState == kLinkDataTransfer || m.fahrenheit == fahrenheit)
        return;
    // The unit is a setting: it can be chosen before a temperature logger is connected, and
    // the next status header of one takes it.
    m.fahrenheit = fahrenheit;
    showTemperatureUnitChecks();
    // Only a temperature input has a temperature unit: for any other the units in force and
    // the recording stay in the input's own units.
    if (!inputTypeRow(m.inputType).hasTemperatureUnit())
        return;
    m.currentUnits = m.degreeUnitNames[fahrenheit];
    if (recordingFollowsConnectedLogger()) {
        m.displayUnits = m.currentUnits;
        m.displayUnitCode = m.inputType;
        reconvertRecording();
    }
}

void Log1::mnudegC_Click() { setTemperatureUnit(0); }

void Log1::mnudegF_Click() { setTemperatureUnit(1); }

void Log1::setDateOrder(bool us)
{
    fullDateTimeFormat = us ? "mm/dd/yy hh:mm:ss am/pm" : "dd/mm/yy hh:mm:ss";
    shortDateTimeFormat = us ? "m/d/yy hh:mm:ss am/pm" : "d/m/yy hh:mm:ss";
    dateFormat = us ? "m/d/yy" : "d/m/yy";
    timeFormat = us ? "hh:mm:ss am/pm" : "hh:mm:ss";
    minuteFormat = us ? "h:mm am/pm" : "h:mm";
    hourFormat = us ? "h am/pm" : "   hh";
    dateOrderTag = us ? "US" : "EUR";
    Command1_Click();
    redrawGraph();
    module1().usDateFormat = Int16(us ? 1 : 0);
    mnuUsa.setChecked(us);
    mnuEur.setChecked(!us);
}

void Log1::mnuUsa_Click() { setDateOrder(true); }

void Log1::mnuEur_Click() { setDateOrder(false); }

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
    const InputType &row = inputTypeRow(module1().inputType);
    const auto apply = [](MenuRule rule, std::initializer_list<platform::MenuItem *> items) {
        if (rule == MenuRule::Keep)
            return;
        for (platform::MenuItem *item : items)
            item->setVisible(rule == MenuRule::Show);
    };
    apply(row.functionMenu, {&mnuFunc});
    apply(row.unitItems, {&mnudegF, &mnudegC});
    apply(row.functionItems, {&func01, &func02, &func03});
    apply(row.scaleMenu, {&mnuScale});
}

} // namespace app
