// Stand-ins for main-window procedures and handlers whose own files are still to come.
// Each is the least that start-up and the menus need; the file that builds a procedure
// for real removes its stand-in here.
#include "app/language_file.h"
#include "app/settings_file.h"
#include "main_window/log1.h"

namespace app {

// Reads the language and settings files; on a failure keeps the start-up values and port 1.
// Opens the stored port; a port that does not open is left closed.
void Log1::loadSettings()
{
    Module1 &m = module1();
    const bool ok = readLanguageFile(QString::fromLatin1(kLanguageFileName), m).ok() &&
                    readSettingsFile(QString::fromLatin1(kSettingsFileName), m).ok();
    if (!ok)
        m.commPort = 1;
    m.portReady = 1;
    m.portConfigured = 1;
    m.linkState = 0;
    m.linkSuspended = 0;
    try {
        MSComm1.setCommPort(m.commPort);
        MSComm1.setPortOpen(true);
    } catch (const platform::PlatformError &) {
    }
}

// The main window's menu captions and the help file of the current language.
void Log1::applyLanguage()
{
    Module1 &m = module1();
    const std::pair<platform::MenuItem *, int> menus[] = {
        {&mnuFile, 20},    {&mnuSaveTXT, 21}, {&mnuOpen, 22},      {&mnuPGraph, 23},
        {&mnuPData, 24},   {&mnuGClip, 25},   {&mnuScaling, 26},   {&mnu420sca, 27},
        {&mnu100sca, 28},  {&mnu10sca, 29},   {&mnuLang, 141},     {&mnuExit, 30},
        {&mnuSetTime, 31}, {&mnuDownload, 32}, {&mnuPort, 33},     {&mnuFunc, 34},
        {&mnudegF, 35},    {&mnudegC, 36},    {&mnuScale, 37},     {&mnuDate, 38},
        {&mnuUsa, 39},     {&mnuEur, 40},     {&mnuHelp, 41},      {&mnuHelpCont, 42},
        {&mnuHelpIndex, 43}, {&mnuHelpAbout, 44}};
    for (const auto &[item, row] : menus)
        item->setCaption(m.langText(row));
    m.helpFile = m.helpFileNames[m.languageIndex.toInt()];
}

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

void Log1::redrawGraph() {}

// Serial link and receiver.
void Log1::Timer1_Timer() {}
void Log1::Timer2_Timer() {}
void Log1::Timer3_Timer() {}
void Log1::Timer4_Timer() {}
void Log1::Timer5_Timer() {}
void Log1::Timer6_Timer() {}
void Log1::Timer8_Timer() {}
void Log1::Timer9_Timer() {}
void Log1::Timer10_Timer() {}
void Log1::MSComm1_OnComm() {}
void Log1::mnuDownload_Click() {}
void Log1::Command1_Click() {}
void Log1::mnuPort_Click() {}
void Log1::mnuSetTime_Click() {}
void Log1::Command5_Click() {}
void Log1::Command6_Click() {}
void Log1::Form_KeyPress(int) {}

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
void Log1::mnuLang_Click() {}
void Log1::mnudegF_Click() {}
void Log1::mnudegC_Click() {}
void Log1::func01_Click() {}
void Log1::func02_Click() {}
void Log1::func03_Click() {}
void Log1::mnuScale_Click() {}
void Log1::mnuHelpCont_Click() {}
void Log1::mnuHelpIndex_Click() {}
void Log1::mnuHelpAbout_Click() {}

} // namespace app
