// The language texts of the windows: applyLanguage and the Language command.
#include "app/forms.h"
#include "core/language_rows.h"
#include "dialogs/Describe/Describe.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "dialogs/about2/about2.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/langfrm/langfrm.h"
#include "main_window/log1.h"
#include "platform/translations.h"
#include "scale_editors/scale_editor.h"

namespace app {

namespace {
// The about box's fixed lines of this edition.
const char *const kCopyrightLine = "Copyright \u00a9 2026 The Quorvane Project";
const char *const kVendorLine = "The Quorvane Project";
} // namespace

// Sets the captions of this window and of the other windows from the language table in
// the current language. At start-up, setting a window's captions is what first creates it,
// so the order of the steps is the order in which those windows are created.
void Log1::applyLanguage()
{
    Module1 &m = module1();
    auto T = [&m](int row) { return m.langText(row); };

    // 1. Menus of the main window.
    const std::pair<platform::MenuItem *, int> menus[] = {
        {&mnuFile, kRowFileMenu},      {&mnuSaveTXT, kRowSaveTxt},  {&mnuOpen, kRowOpen},    {&mnuPGraph, kRowPrintGraph},
        {&mnuPData, kRowPrintData},     {&mnuGClip, kRowGraphToClipboard},    {&mnuScaling, kRowScaling}, {&mnu420sca, kRowScaling420},
        {&mnu100sca, kRowScaling100mV},    {&mnu10sca, kRowScaling10V},    {&mnuLang, kRowLanguage},   {&mnuExit, kRowExit},
        {&mnuSetTime, kRowTimeSetMenu},   {&mnuDownload, kRowDownloadMenu}, {&mnuPort, kRowPortMenu},    {&mnuFunc, kRowFunctionMenu},
        {&mnudegF, kRowDegF},      {&mnudegC, kRowDegC},     {&mnuScale, kRowScaleMenu},   {&mnuDate, kRowDateFormatMenu},
        {&mnuUsa, kRowDateUsa},       {&mnuEur, kRowDateEurope},      {&mnuHelp, kRowHelpMenu},    {&mnuHelpCont, kRowHelpContents},
        {&mnuHelpIndex, kRowHelpSearch}, {&mnuHelpAbout, kRowAbout}};
    for (const auto &[item, row] : menus)
        item->setCaption(T(row));

    // 2. Labels, buttons and the statistics frame of the main window.
    Label5.setCaption(T(kRowFirstPoint));
    Label11.setCaption(T(kRowLastPoint));
    Label23.setCaption(T(kRowPoints));
    Command1.setCaption(T(kRowUpdate));
    Command2.setCaption(T(kRowUnzoom));
    Command3.setCaption(T(kRowAnnotate));
    Frame2.setCaption(T(kRowDisplayedGraph));
    Label33.setCaption(T(kRowMax));
    Label32.setCaption(T(kRowMin));
    Label27.setCaption(T(kRowAverage));
    Label24.setCaption(T(kRowPoints));

    // 3. Date and time dialog (created here at start-up; its clock runs from then on).
    app::frmTimeset &timeset = forms().frmTimeset();
    timeset.setCaption(T(kRowSetDateTime));
    timeset.Label9.setCaption(T(kRowClockNote));
    timeset.Label1.setCaption(T(kRowMonth));
    timeset.Label2.setCaption(T(kRowDay));
    timeset.Label3.setCaption(T(kRowYear));
    timeset.Label4.setCaption(T(kRowHour));
    timeset.Label5.setCaption(T(kRowMinutes));
    timeset.Label6.setCaption(T(kRowSeconds));
    timeset.Command3.setCaption(T(kRowCancel));
    timeset.Command2.setCaption(T(kRowOk));

    // 4. About box: caption and OK in the current language; its lines of edition 1 always
    // from language 1.
    app::about2 &about = forms().about2();
    about.setCaption(T(kRowAbout));
    about.Command1.setCaption(T(kRowOk));
    if (m.edition == 1) {
        about.Label1.setCaption(m.langText(kRowProductName, 1));
        about.Label2.setCaption(QStringLiteral("Version 6.20"));
        about.Label10.setCaption(m.langText(kRowAboutMaker, 1));
        about.Label3.setCaption(m.langText(kRowAboutProgram, 1));
        about.Label4.setCaption(m.langText(kRowAboutPurpose, 1));
        about.Label5.setCaption(m.langText(kRowAboutEdition, 1));
        about.Label6.setCaption(m.langText(kRowAboutRegion, 1));
        about.Label7.setCaption(m.langText(kRowAboutContact, 1));
        about.Label8.setCaption(QString::fromUtf8(kCopyrightLine));
        about.Label9.setCaption(QString::fromUtf8(kVendorLine));
        // Label11 (the web line) keeps its layout text.
    }

    // 5. Description dialog; its Label5 keeps its layout caption in every language.
    app::Describe &describe = forms().Describe();
    describe.setCaption(T(kRowGraphDescription));
    describe.Label1.setCaption(T(kRowGraphTitle));
    describe.Label9.setCaption(T(kRowGraphDescription));
    describe.Label2.setCaption(T(kRowDescriptionNote));
    describe.Label3.setCaption(T(kRowIdent));
    describe.Label4.setCaption(T(kRowLocation));
    describe.Command1.setCaption(T(kRowOk));
    describe.Command2.setCaption(T(kRowCancel));

    // 6. Port dialog.
    app::frmPort &port = forms().frmPort();
    port.setCaption(T(kRowPortSelection));
    port.Label1.setCaption(T(kRowPortPrompt));
    port.Option5.setCaption(T(kRowPortNoLogger));
    port.Command1.setCaption(T(kRowOk));
    port.Command2.setCaption(T(kRowCancel));

    // 7. The 0 to 100 mV, 0 to 10 V and 4 to 20 mA editors, in this order (each created
    // here at start-up, which computes its profile), each with the same rows (see
    // ScaleEditor::applyLanguageCaptions).
    forms().input100mv().applyLanguageCaptions();
    forms().input10v().applyLanguageCaptions();
    forms().input420().applyLanguageCaptions();

    // 8. Print options.
    app::PrintOpt &printOpt = forms().PrintOpt();
    printOpt.setCaption(T(kRowPrintOptions));
    printOpt.Command1.setCaption(T(kRowEntireRecord));
    printOpt.Command2.setCaption(T(kRowDisplayedGraphOnly));
    printOpt.Command3.setCaption(T(kRowCancel));

    // 9. Save-option window.
    app::SaveOpt &saveOpt = forms().SaveOpt();
    saveOpt.setCaption(T(kRowSaveOptions));
    saveOpt.Command1.setCaption(T(kRowEntireRecord));
    saveOpt.Command2.setCaption(T(kRowDisplayedGraphOnly));
    saveOpt.Command3.setCaption(T(kRowCancel));

    // 10. Help file of the current language.
    const int language = int(m.languageIndex.numberOr(0));
    m.helpFile = m.helpFileNames.contains(language) ? m.helpFileNames[language] : QString();
    // Qt's own buttons and dialogs speak the language too, when Qt knows it by its name.
    const QLocale locale = platform::localeOfLanguageName(
        m.languageNames.contains(language) ? m.languageNames[language].toText() : QString());
    if (locale != QLocale::c())
        platform::useQtLanguage(locale);

    // 11. The link frame names the connected logger in the new language; without a logger
    // the link status display puts the no-logger text there itself.
    if (linkUp) {
        frameLoggerNumber = headerLoggerNumber;
        Frame1.setCaption(loggerCaption());
    }
}

// Help > About: the about box, modally; nothing is read back from it.
void Log1::mnuHelpAbout_Click() { forms().about2().showModal(); }

// File > Language: the language dialog, then the texts of the language now in force,
// also after Cancel.
void Log1::mnuLang_Click()
{
    forms().langfrm().showModal();
    applyLanguage();
}

} // namespace app
