// Start-up, layout and shut-down of the main window.
#include "app/forms.h"
#include "core/input_types.h"
#include "core/language_rows.h"
#include "core/software_clock.h"
#include "dialogs/about2/about2.h"
#include "dialogs/functions/function_dialogs.h"
#include "dialogs/langfrm/langfrm.h"
#include "files/settings_file.h"
#include "files/write_failure.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/errors.h"
#include "platform/help_viewer_client.h"
#include "platform/interaction.h"
#include "platform/process_end.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace app {

using platform::Dynamic;

Log1 &FormInstances::Log1() { return platform::form<app::Log1>(); }

namespace {
// A language the language file offers: 1 to 8, and no more than the file's count (a number
// above it would leave the window without texts or menus).
bool isOfferedLanguage(const Dynamic &v, int languageCount)
{
    const double n = v.numberOr(0);
    return n >= 1 && n <= 8 && n <= languageCount;
}
} // namespace

void Log1::Form_Load()
{
    Module1 &m = module1();

    // 1. Progress bar range.
    ProgressBar1.setMinimum(0);
    ProgressBar1.setMaximum(100);

    // 2.
    m.baudRate = 1200;
    m.edition = 1;

    // 3. Product name and pictures.
    Picture3.setVisible(false);
    Label8.setCaption(QString::fromUtf8("Quorvane\u00ae"));
    setCaption(QString::fromUtf8("Quorvane\u00ae Software"));
    Label28.setCaption(QString::fromUtf8("Quorvane\u00ae"));
    Label8.setVisible(true);
    Label28.setVisible(true);
    Picture2.setVisible(true);
    Picture4.setVisible(false);
    Picture5.setVisible(false);
    Picture6.setVisible(false);

    // 4. The about box's caption from language 1; this creates the about box.
    forms().about2().setCaption(m.langText(kRowAbout, 1));

    // 5. The software clock starts at the PC's present time, unconfirmed.
    storeSharedClockFields(m, clockFieldsAt(platform::now(), 0));
    m.clockConfirmed = 0;

    // 6. Fonts.
    printFontName = "Arial";
    graphFontName = "Arial";
    printFontSize = 10;
    printTitleFontSize = 14;
    labelFontSize = 9;
    titleFontSize = 12;
    headerFontSize = 8;
    Label28.setFontName("Arial");
    Label28.setFontSize(10);
    Label8.setFontName("Arial");
    Label8.setFontSize(13.5);

    // 7. Date formats, US order until the stored order is applied.
    fullDateTimeFormat = "mm/dd/yy hh:mm:ss am/pm";
    shortDateTimeFormat = "m/d/yy hh:mm:ss am/pm";
    dateFormat = "m/d/yy";
    timeFormat = "hh:mm:ss am/pm";
    minuteFormat = "h:mm am/pm";
    hourFormat = "h am/pm";

    // 8.
    mnuFunc.setVisible(false);
    mnuScale.setVisible(false);
    frameCaptionShown = 0;
    Command2.setVisible(false);
    Command3.setVisible(false);

    // 9.
    applicationHelpFile = m.helpFile;

    // 10.
    Shape1.setVisible(false);
    ProgressBar1.setVisible(false);

    // 11. Status labels hidden until there is something to show.
    Label1.setVisible(false);
    Label19.setCaption(QString());
    Label21.setCaption(QString());
    Label19.setVisible(false);
    Label21.setVisible(false);
    for (platform::Label *l : {&Label14, &Label3, &Label11, &Label13, &Label9, &Label25, &Label10,
                               &Label12, &Label22, &Label23, &Label7})
        l->setVisible(false);
    m.otherLoggerWarning = 0;
    for (platform::Label *l : {&Label18, &Label24, &Label32, &Label33, &Label27, &Label40, &Label29,
                               &Label30, &Label31, &Label35})
        l->setVisible(false);
    Command5.setVisible(false);
    Command6.setVisible(false);
    Frame2.setVisible(false);
    Label34.setVisible(false);

    // 12. The first function dialog (created here) starts with nothing shown.
    app::Func1 &f1 = forms().Func1();
    f1.Label1.setVisible(false);
    f1.Label2.setVisible(false);
    f1.Label3.setVisible(false);
    for (int k = 1; k <= 30; ++k)
        f1.setOptionVisible(k, false);

    // 13.
    m.selectedMultiplier = 1;
    m.portConfigured = 0;
    m.inputType = 1;

    // 14. Nothing to save, print or copy yet.
    mnuSaveTXT.setEnabled(false);
    mnuPGraph.setEnabled(false);
    mnuPData.setEnabled(false);
    mnuGClip.setEnabled(false);

    // 15. Serial port: a read takes everything received.
    MSComm1.setInputLen(0);
    MSComm1.setInBufferSize(32766);
    MSComm1.setRtsEnable(false);

    // 16. Language file, settings file, the stored port.
    loadSettings();

    // 17.
    mnudegF.setChecked(m.fahrenheit == 1);
    mnudegC.setChecked(m.fahrenheit == 0);

    // 18. Line settings from the stored baud rate.
    MSComm1.setSettings(m.baudRate == 4800 ? "4800,N,8,2" : "1200,N,8,2");

    // 19.
    askForLanguage();

    // 20.
    applyLanguage();

    // 21.
    if (m.usDateFormat == 1)
        mnuUsa_Click();
    else
        mnuEur_Click();

    // 22.
    dateOrderTag = m.usDateFormat == 1 ? "US" : "Eur";

    // 23.
    applicationHelpFile = m.helpFileNames[m.languageIndex.toInt()];

    // 24. The timers start only now: no request goes out before the port, the settings
    // and the language are in place.
    Timer1.setInterval(200);
    Timer2.setInterval(200);
    Timer3.setInterval(1000);
    Timer4.setInterval(900);
    Timer5.setInterval(2000);
    Timer6.setInterval(200);
    Timer8.setInterval(1000);
    Timer10.setInterval(100);
    Timer9.setInterval(100);

    // 25.
    for (platform::Label *l : {&Label15, &Label16, &Label6, &Label4})
        l->setCaption(QString());
    for (platform::Label *l : {&Label15, &Label16, &Label17, &Label2, &Label4, &Label5, &Label6})
        l->setVisible(false);

    // 26. Fixed units of the rms input types (30 and 31 replace the stored ones).
    for (int code = 0; code <= m.unitNames.upper; ++code)
        if (const char *units = inputTypeRow(code).fixedUnits)
            m.unitNames[code] = QString::fromLatin1(units);
    m.degreeUnitNames[1] = "degF";
    m.degreeUnitNames[0] = "degC";

    // 27.
    showModeless();
}

void Log1::askForLanguage()
{
    Module1 &m = module1();
    if (isOfferedLanguage(m.languageIndex, m.languageCount))
        return;
    forms().langfrm().showModal();
    // Closed without a choice (its close box): the first language rather than no texts.
    if (!isOfferedLanguage(m.languageIndex, std::max<int>(m.languageCount, 1)))
        m.languageIndex = Int16(1);
}

// W and H are the window's own size, measured the same way at the first layout (before the
// window is shown) and at every later resize.
void Log1::placeForWindowSize()
{
    const double W = ownWidthTw();
    const double H = ownHeightTw();
    Picture1.setWidthTw(0.95 * W);
    Picture1.setHeightTw(0.62 * H);
    Command2.setTopTw(0.8 * H);
    Command3.setTopTw(Command2.topTw() + 360);
    Frame2.setTopTw(Command2.topTw());
    Label15.setTopTw(Command2.topTw());
    Label14.setTopTw(Label15.topTw() + 240);
    Label16.setTopTw(Label14.topTw());
    Label17.setTopTw(Label14.topTw());
    ProgressBar1.setTopTw(Label14.topTw() + 240);
    Label7.setTopTw(Picture1.topTw() + Picture1.heightTw() - 820);
}

void Log1::Form_Resize()
{
    placeForWindowSize();
    Label15.refresh();
    Label14.refresh();
    ProgressBar1.refresh();
    if (module1().downloadProgress == 100)
        redrawGraph();
}

void Log1::Form_QueryUnload(bool &cancel, int)
{
    if (recordingUnsaved() && !confirmDiscardRecording()) {
        cancel = true;
        return;
    }
    writeSettingsAtExit();
    endProgram(0);
}

void Log1::endProgram(int code)
{
    if (MSComm1.portOpen())
        MSComm1.setPortOpen(false);
    platform::helpViewer().end();
    platform::endProcess(code);
}

bool Log1::recordingUnsaved() const
{
    const Module1 &m = module1();
    return !(m.dataSaved == 1 || m.downloadProgress == 0);
}

bool Log1::confirmDiscardRecording()
{
    const Module1 &m = module1();
    return platform::msgBox(m.langText(kRowDiscardOnExit), platform::vbOKCancel + platform::vbCritical + platform::vbDefaultButton2,
                            m.langText(kRowWarning)) == platform::vbOK;
}

void Log1::writeSettingsAtExit()
{
    const Module1 &m = module1();
    const QString path = QString::fromLatin1(kSettingsFileName);
    // The messages are needed most when the language file is damaged: English stands in
    // for the rows it lacks.
    try {
        if (!settingsFileRead_) {
            // What start-up could not read may still be the user's settings: it is kept, and
            // the user is told where.
            const QString kept = keepSettingsBackup(path, settingsFileBytes(m));
            if (!kept.isEmpty())
                platform::msgBox(m.langTextOr(kRowSettingsKept,
                                              "The language file or the settings file could not be read completely "
                                              "at this start, so the stored settings were not used. They are kept "
                                              "in this file:") +
                                     QStringLiteral("\n\n") + QDir::toNativeSeparators(QFileInfo(kept).absoluteFilePath()),
                                 platform::vbOKOnly + platform::vbInformation, m.langText(kRowSorry));
        }
        writeSettingsFile(path, m);
    } catch (const platform::PlatformError &e) {
        // The process ends in any case, the old settings file as it was; the user is told
        // before the end.
        platform::msgBox(m.langTextOr(kRowSettingsNotWritten,
                                      "The settings could not be saved; the settings file is left as it was.") +
                             QStringLiteral("\n\n") + pathAndWriteFailure(path, e),
                         platform::vbOKOnly + platform::vbExclamation, m.langText(kRowSorry));
    }
}

void Log1::mnuExit_Click() { unload(); }

} // namespace app
