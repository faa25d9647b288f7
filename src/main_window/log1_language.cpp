// The language texts of the windows: applyLanguage and the Language command.
#include "app/forms.h"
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
        {&mnuFile, 20},      {&mnuSaveTXT, 21},  {&mnuOpen, 22},    {&mnuPGraph, 23},
        {&mnuPData, 24},     {&mnuGClip, 25},    {&mnuScaling, 26}, {&mnu420sca, 27},
        {&mnu100sca, 28},    {&mnu10sca, 29},    {&mnuLang, 141},   {&mnuExit, 30},
        {&mnuSetTime, 31},   {&mnuDownload, 32}, {&mnuPort, 33},    {&mnuFunc, 34},
        {&mnudegF, 35},      {&mnudegC, 36},     {&mnuScale, 37},   {&mnuDate, 38},
        {&mnuUsa, 39},       {&mnuEur, 40},      {&mnuHelp, 41},    {&mnuHelpCont, 42},
        {&mnuHelpIndex, 43}, {&mnuHelpAbout, 44}};
    for (const auto &[item, row] : menus)
        item->setCaption(T(row));

    // 2. Labels, buttons and the statistics frame of the main window.
    Label5.setCaption(T(17));
    Label11.setCaption(T(18));
    Label23.setCaption(T(19));
    Command1.setCaption(T(51));
    Command2.setCaption(T(49));
    Command3.setCaption(T(50));
    Frame2.setCaption(T(45));
    Label33.setCaption(T(46));
    Label32.setCaption(T(47));
    Label27.setCaption(T(48));
    Label24.setCaption(T(19));

    // 3. Date and time dialog (created here at start-up; its clock runs from then on).
    app::frmTimeset &timeset = forms().frmTimeset();
    timeset.setCaption(T(95));
    timeset.Label9.setCaption(T(94));
    timeset.Label1.setCaption(T(96));
    timeset.Label2.setCaption(T(97));
    timeset.Label3.setCaption(T(98));
    timeset.Label4.setCaption(T(99));
    timeset.Label5.setCaption(T(100));
    timeset.Label6.setCaption(T(101));
    timeset.Command3.setCaption(T(119));
    timeset.Command2.setCaption(T(120));

    // 4. About box: caption and OK in the current language; its lines of edition 1 always
    // from language 1.
    app::about2 &about = forms().about2();
    about.setCaption(T(44));
    about.Command1.setCaption(T(120));
    if (m.edition == 1) {
        about.Label1.setCaption(m.langText(1, 1));
        about.Label2.setCaption(QStringLiteral("Version 6.20"));
        about.Label10.setCaption(m.langText(3, 1));
        about.Label3.setCaption(m.langText(4, 1));
        about.Label4.setCaption(m.langText(5, 1));
        about.Label5.setCaption(m.langText(6, 1));
        about.Label6.setCaption(m.langText(7, 1));
        about.Label7.setCaption(m.langText(8, 1));
        about.Label8.setCaption(QString::fromUtf8(kCopyrightLine));
        about.Label9.setCaption(QString::fromUtf8(kVendorLine));
        // Label11 (the web line) keeps its layout text.
    }

    // 5. Description dialog; its Label5 keeps its layout caption in every language.
    app::Describe &describe = forms().Describe();
    describe.setCaption(T(13));
    describe.Label1.setCaption(T(12));
    describe.Label9.setCaption(T(13));
    describe.Label2.setCaption(T(14));
    describe.Label3.setCaption(T(15));
    describe.Label4.setCaption(T(16));
    describe.Command1.setCaption(T(120));
    describe.Command2.setCaption(T(119));

    // 6. Port dialog.
    app::frmPort &port = forms().frmPort();
    port.setCaption(T(92));
    port.Label1.setCaption(T(91));
    port.Option5.setCaption(T(142));
    port.Command1.setCaption(T(120));
    port.Command2.setCaption(T(119));

    // 7. The 0 to 100 mV, 0 to 10 V and 4 to 20 mA editors, in this order (each created
    // here at start-up, which computes its profile), each with the same rows: Label26
    // T(122), Label27 T(123), Label18 T(153), mnuFile420 T(20), mnuOpen1 T(22), mnuSave1
    // T(156), mnuPrint T(157), Command1 T(120), Command2 T(119), Command3 T(155), Command4
    // T(154).
    forms().input100mv().applyLanguageCaptions();
    forms().input10v().applyLanguageCaptions();
    forms().input420().applyLanguageCaptions();

    // 8. Print options.
    app::PrintOpt &printOpt = forms().PrintOpt();
    printOpt.setCaption(T(116));
    printOpt.Command1.setCaption(T(117));
    printOpt.Command2.setCaption(T(118));
    printOpt.Command3.setCaption(T(119));

    // 9. Save-option window.
    app::SaveOpt &saveOpt = forms().SaveOpt();
    saveOpt.setCaption(T(121));
    saveOpt.Command1.setCaption(T(117));
    saveOpt.Command2.setCaption(T(118));
    saveOpt.Command3.setCaption(T(119));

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
