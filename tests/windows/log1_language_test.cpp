// Language texts of the windows and the start-up reading of the settings: the captions each
// row reaches, a language switch (and what it leaves alone), the first start in an empty
// folder, and what start-up does when the stored port cannot be opened.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/Describe/Describe.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "dialogs/about2/about2.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/langfrm/langfrm.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/comm_backend_memory.h"
#include "platform/errors.h"
#include "support/main_window_fixture.h"
#include "support/platform_test_helpers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

// A serial device that refuses one port with a chosen error and opens the others.
class RefusingBackend : public platform::MemoryCommBackend {
public:
    // Device path that open() refuses; it must equal the device argument exactly, and while empty
    // it matches no real path.
    QString refusedDevice;
    // Error code thrown for the refused device; zero refuses nothing, because open() tests it as a
    // condition before comparing paths.
    int refusal = 0;
    // The throw comes before the base open, so a refused port stays closed and the memory backend
    // never sees the attempt.
    void open(const QString &device, const platform::LineSettings &settings, bool rts) override
    {
        if (refusal && device == refusedDevice)
            throw platform::PlatformError(refusal, device);
        MemoryCommBackend::open(device, settings, rts);
    }
};

// Tests set refusedDevice and refusal before the first forms().Log1(); makeBackend copies both
// fields into the backend it builds, so a later change to the fixture fields does not reach an
// existing backend.
class Log1Language : public test_support::MainWindowTest {
protected:
    std::unique_ptr<platform::CommBackend> makeBackend() override
    {
        auto b = std::make_unique<RefusingBackend>();
        b->refusedDevice = refusedDevice;
        b->refusal = refusal;
        // The returned unique_ptr takes ownership; the kept raw pointer is valid only while that
        // backend lives.
        port = b.get();
        return b;
    }

    // A language file of two languages whose row r in language l reads "r/l".
    static void writeNumberedLanguageFile(int rows = 159)
    {
        // Header line "2,<rows>" (languages, rows), then the language names and then the help file
        // of each language, all with CRLF endings; with rows = 50 the header reads "2,50".
        QByteArray out = "2," + QByteArray::number(rows) + "\r\n\"One\",\"Two\"\r\n\"one.html\",\"two.html\"\r\n";
        // Row 20 becomes "20/1","20/2", so any caption can be checked against its row number and
        // language.
        for (int r = 1; r <= rows; ++r)
            out += "\"" + QByteArray::number(r) + "/1\",\"" + QByteArray::number(r) + "/2\"\r\n";
        ASSERT_TRUE(test_support::writeFileBytes("loglang.txt", out));
    }

    // Stores the given port and language with 1200 baud; every other field is as a fresh Module1
    // leaves it.
    static void writeSettings(int port, int language)
    {
        auto stored = std::make_unique<Module1>();
        // commPort is a 16-bit field, so the int is narrowed on purpose here.
        stored->commPort = Int16(port);
        stored->languageIndex = language;
        stored->baudRate = 1200;
        writeSettingsFile(kSettingsFileName, *stored);
    }

    QString refusedDevice;
    int refusal = 0;
};

// Every caption applyLanguage sets in the windows that exist, with its row.
QList<std::pair<QString, std::function<QString()>>> captionsByRow()
{
    // Rows are held as strings so the expected text can be built as row + "/" + language; a row
    // may occur several times (19, 44, 117–120), and each control is checked on its own.
    QList<std::pair<QString, std::function<QString()>>> out;
    // Each lambda reads its caption only when called, so the list can be built once and read after
    // a language switch; the referenced forms must still exist then.
    auto add = [&out](int row, std::function<QString()> caption) {
        out.append({QString::number(row), std::move(caption)});
    };
    Log1 &w = forms().Log1();
    // The menu rows run 20–44 in order, except mnuLang, which takes row 141.
    const std::pair<platform::MenuItem *, int> menus[] = {
        {&w.mnuFile, 20},      {&w.mnuSaveTXT, 21},  {&w.mnuOpen, 22},    {&w.mnuPGraph, 23},
        {&w.mnuPData, 24},     {&w.mnuGClip, 25},    {&w.mnuScaling, 26}, {&w.mnu420sca, 27},
        {&w.mnu100sca, 28},    {&w.mnu10sca, 29},    {&w.mnuLang, 141},   {&w.mnuExit, 30},
        {&w.mnuSetTime, 31},   {&w.mnuDownload, 32}, {&w.mnuPort, 33},    {&w.mnuFunc, 34},
        {&w.mnudegF, 35},      {&w.mnudegC, 36},     {&w.mnuScale, 37},   {&w.mnuDate, 38},
        {&w.mnuUsa, 39},       {&w.mnuEur, 40},      {&w.mnuHelp, 41},    {&w.mnuHelpCont, 42},
        {&w.mnuHelpIndex, 43}, {&w.mnuHelpAbout, 44}};
    for (const auto &entry : menus) {
        auto *item = entry.first;
        add(entry.second, [item] { return item->caption(); });
    }
    // Label23 and Label24 share row 19, so both must show the same text.
    const std::pair<platform::Label *, int> labels[] = {
        {&w.Label5, 17}, {&w.Label11, 18}, {&w.Label23, 19}, {&w.Label33, 46},
        {&w.Label32, 47}, {&w.Label27, 48}, {&w.Label24, 19}};
    for (const auto &entry : labels) {
        auto *label = entry.first;
        add(entry.second, [label] { return label->caption(); });
    }
    add(51, [&w] { return w.Command1.caption(); });
    add(49, [&w] { return w.Command2.caption(); });
    add(50, [&w] { return w.Command3.caption(); });
    add(45, [&w] { return w.Frame2.caption(); });

    frmTimeset &t = forms().frmTimeset();
    add(95, [&t] { return t.caption(); });
    const std::pair<platform::Label *, int> timesetLabels[] = {
        {&t.Label9, 94}, {&t.Label1, 96}, {&t.Label2, 97}, {&t.Label3, 98},
        {&t.Label4, 99}, {&t.Label5, 100}, {&t.Label6, 101}};
    for (const auto &entry : timesetLabels) {
        auto *label = entry.first;
        add(entry.second, [label] { return label->caption(); });
    }
    add(119, [&t] { return t.Command3.caption(); });
    add(120, [&t] { return t.Command2.caption(); });

    // Only the caption and button belong here; the about box's address lines keep language 1 and
    // are checked through aboutAddressLines instead.
    about2 &a = forms().about2();
    add(44, [&a] { return a.caption(); });
    add(120, [&a] { return a.Command1.caption(); });

    Describe &d = forms().Describe();
    add(13, [&d] { return d.caption(); });
    const std::pair<platform::Label *, int> describeLabels[] = {
        {&d.Label1, 12}, {&d.Label9, 13}, {&d.Label2, 14}, {&d.Label3, 15}, {&d.Label4, 16}};
    for (const auto &entry : describeLabels) {
        auto *label = entry.first;
        add(entry.second, [label] { return label->caption(); });
    }
    add(120, [&d] { return d.Command1.caption(); });
    add(119, [&d] { return d.Command2.caption(); });

    // Option5 is the one port option with a translated row (142); Option1 keeps a fixed text,
    // checked in a later test.
    frmPort &p = forms().frmPort();
    add(92, [&p] { return p.caption(); });
    add(91, [&p] { return p.Label1.caption(); });
    add(142, [&p] { return p.Option5.caption(); });
    add(120, [&p] { return p.Command1.caption(); });
    add(119, [&p] { return p.Command2.caption(); });

    PrintOpt &o = forms().PrintOpt();
    add(116, [&o] { return o.caption(); });
    add(117, [&o] { return o.Command1.caption(); });
    add(118, [&o] { return o.Command2.caption(); });
    add(119, [&o] { return o.Command3.caption(); });

    SaveOpt &s = forms().SaveOpt();
    add(121, [&s] { return s.caption(); });
    add(117, [&s] { return s.Command1.caption(); });
    add(118, [&s] { return s.Command2.caption(); });
    add(119, [&s] { return s.Command3.caption(); });
    return out;
}

// Every caption shows its row of `language`; a row above `rowsInFile` is empty.
void expectCaptionsOfLanguage(int language, int rowsInFile = 159)
{
    for (const auto &[row, caption] : captionsByRow()) {
        // Example: language 2 with 50 rows in the file, row "20" expects "20/2" and row "141"
        // expects an empty caption.
        const QString expected = row.toInt() <= rowsInFile ? row + "/" + QString::number(language) : QString();
        EXPECT_EQ(caption(), expected) << "row " << row.toStdString();
    }
}

// The about box's address lines, each with the row it shows (always of language 1).
QList<std::pair<int, platform::Label *>> aboutAddressLines()
{
    // Row 2 is not listed: Label2 holds a fixed text that the tests check separately.
    about2 &a = forms().about2();
    return {{1, &a.Label1}, {3, &a.Label10}, {4, &a.Label3}, {5, &a.Label4},
            {6, &a.Label5}, {7, &a.Label6},  {8, &a.Label7}};
}

// Starts in language 1, then switches to 2 through the language menu.
TEST_F(Log1Language, SwitchChangesCaptionsAndHelpFileButNotTheAboutLines)
{
    writeNumberedLanguageFile();
    writeSettings(1, 1);
    Log1 &w = forms().Log1();
    expectCaptionsOfLanguage(1);
    EXPECT_EQ(module1().helpFile, "one.html");
    EXPECT_EQ(forms().about2().Label1.caption(), "1/1");
    EXPECT_EQ(forms().about2().Label2.caption(), "Version 6.20");

    // The handler must be registered before mnuLang_Click, because the dialog is shown modally
    // inside that call and the handler is what answers it.
    whenShownModally<langfrm>(&w, [](langfrm &d) {
        d.option(2).setValue(true);
        d.Command1.click();
    });
    w.mnuLang_Click();
    // Dynamic(2) wraps the number for comparison with the stored field.
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
    expectCaptionsOfLanguage(2);
    EXPECT_EQ(module1().helpFile, "two.html");
    // After the switch the captions and help file follow language 2, while the address lines still
    // read "<row>/1".
    for (const auto &[row, label] : aboutAddressLines())  // the about lines stay in language 1
        EXPECT_EQ(label->caption(), QString::number(row) + "/1") << "row " << row;
}

// Rows the file does not supply (all of them when there is no file) give empty captions in
// the started main window; the about box's fixed lines stay.
void expectRowsUpTo(int rowsInFile)
{
    // Besides the window captions, the fixed texts of the about box must survive even when the
    // file supplies no rows.
    expectCaptionsOfLanguage(1, rowsInFile);
    const auto rowText = [rowsInFile](int row) {
        return row <= rowsInFile ? QString::number(row) + "/1" : QString();
    };
    EXPECT_EQ(forms().Log1().mnuFile.caption(), rowText(20));  // no layout caption of its own
    for (const auto &[row, label] : aboutAddressLines())
        EXPECT_EQ(label->caption(), rowText(row)) << "row " << row;
    about2 &a = forms().about2();
    EXPECT_EQ(a.Label2.caption(), "Version 6.20");
    // These labels carry texts of their own, not rows, so they are never empty.
    for (platform::Label *fixed : {&a.Label8, &a.Label9, &a.Label11})
        EXPECT_FALSE(fixed->caption().isEmpty());
}

// With 50 rows, Command2 (row 49) shows "49/1" while Command1 (row 51) and every higher row stay
// empty.
TEST_F(Log1Language, FileOfFiftyRowsLeavesTheHigherRowsEmpty)
{
    writeNumberedLanguageFile(50);
    writeSettings(1, 1);
    forms().Log1();
    expectRowsUpTo(50);
}

TEST_F(Log1Language, WithoutLanguageFileEveryTranslatedCaptionIsEmpty)
{
    // The settings are then not read either, so start-up asks for a language.
    writeSettings(1, 1);
    // Records that start-up reached the language dialog.
    bool asked = false;
    // The handler hangs on qApp because the dialog appears while Log1 is still being built, before
    // any main window exists.
    whenShownModally<langfrm>(qApp, [&asked](langfrm &d) {
        asked = true;
        d.option(1).setValue(true);
        d.Command1.click();
    });
    forms().Log1();
    EXPECT_TRUE(asked);
    expectRowsUpTo(0);
}

// Language 2 is stored, so the about box caption is expected to be row 44 of language 2.
TEST_F(Log1Language, AboutCommandShowsTheAboutBoxUntilOk)
{
    writeNumberedLanguageFile();
    writeSettings(1, 2);
    Log1 &w = forms().Log1();
    bool shown = false;
    whenShownModally<about2>(&w, [&shown](about2 &a) {
        // Visibility is sampled inside the handler, while the box is up; after Ok it must be
        // hidden again.
        shown = a.isVisible();
        a.Command1.click();
    });
    w.mnuHelpAbout_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(forms().about2().isVisible());
    EXPECT_EQ(forms().about2().caption(), "44/2");
}

// The dialogs the start-up creates hidden place their controls when they first show; the
// texts the language step gave them before are theirs then and after.
TEST_F(Log1Language, DialogsFirstShownAfterTheStartUpKeepTheLanguageTexts)
{
    writeNumberedLanguageFile();
    writeSettings(1, 2);
    forms().Log1();
    QStringList shown;
    // Generic lambda with a template parameter: it registers a handler for the dialog's own type
    // and then shows that dialog; the handler records the name and hides the dialog, which lets
    // showModal return.
    const auto showOnce = [&shown]<class T>(T &dialog) {
        whenShownModally<T>(qApp, [&shown](T &d) {
            shown << d.objectName();
            d.hide();
        });
        dialog.showModal();
    };
    showOnce(forms().about2());
    showOnce(forms().Describe());
    showOnce(forms().frmPort());
    // Confirms that each dialog was shown once and in this order before its captions are checked.
    EXPECT_EQ(shown, (QStringList{"about2", "Describe", "frmPort"}));
    expectCaptionsOfLanguage(2);
    for (const auto &[row, label] : aboutAddressLines())
        EXPECT_EQ(label->caption(), QString::number(row) + "/1") << "row " << row;
    // These texts are not rows of the language file; they must survive the dialog's first show
    // unchanged.
    EXPECT_EQ(forms().about2().Label11.caption(), "No web site: the help files come with the program");
    EXPECT_EQ(forms().Describe().Label5.caption(), "Description:");
    EXPECT_EQ(forms().frmPort().Option1.caption(), "COM 1");
}

// Cancel in the language dialog keeps the stored language but still writes every text again.
TEST_F(Log1Language, CancelInTheDialogStillAppliesTheTexts)
{
    writeNumberedLanguageFile();
    writeSettings(1, 2);
    Log1 &w = forms().Log1();
    // Hand-set captions make sure the later checks see freshly applied texts, not leftovers from
    // start-up.
    w.mnuFile.setCaption("changed");
    forms().frmPort().setCaption("changed");

    whenShownModally<langfrm>(&w, [](langfrm &d) {
        d.option(1).setValue(true);
        // Option 1 is picked but Cancel pressed, so language 2 must remain.
        d.Command2.click();
    });
    w.mnuLang_Click();
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
    EXPECT_EQ(w.mnuFile.caption(), "20/2");
    EXPECT_EQ(forms().frmPort().caption(), "92/2");
}

// Frame1 is rewritten only when a logger is linked.
TEST_F(Log1Language, FrameNamesTheConnectedLoggerInTheNewLanguage)
{
    writeNumberedLanguageFile();
    writeSettings(1, 1);
    Log1 &w = forms().Log1();
    // Without a link applyLanguage must leave this caption alone.
    w.Frame1.setCaption("untouched");
    w.applyLanguage();
    EXPECT_EQ(w.Frame1.caption(), "untouched");  // no logger: left to the link display

    // linkUp = 1 with header number 1234 and language 2 builds row 151, a space, the number and
    // row 152 with no space between: "151/2 1234152/2".
    w.linkUp = 1;
    w.headerLoggerNumber = 1234;
    module1().languageIndex = 2;
    w.applyLanguage();
    EXPECT_EQ(w.Frame1.caption(), "151/2 1234152/2");
    // The number shown in the frame is also remembered in frameLoggerNumber.
    EXPECT_EQ(w.frameLoggerNumber, Dynamic(1234));
}

TEST_F(Log1Language, FirstStartInAnEmptyFolderAsksForTheLanguage)
{
    // The shipped language file is copied in; no settings file exists, so this is a first start.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    struct Seen {
        bool asked = false;
        bool cancelOffered = true;
        QStringList names;
    } seen;
    whenShownModally<langfrm>(qApp, [&seen](langfrm &d) {
        seen.asked = true;
        // On a first start the dialog must offer no Cancel button, so the test records whether
        // Command2 is visible.
        seen.cancelOffered = d.Command2.visible();
        // Up to eight options are scanned; only as many as the file has languages (two here)
        // should be visible.
        for (int k = 1; k <= 8; ++k)
            if (d.option(k).visible())
                seen.names << d.option(k).caption();
        d.option(2).setValue(true);
        d.Command1.click();
    });
    // Picking option 2 makes the shipped second-language texts, help file and port 1 the starting
    // state.
    Log1 &w = forms().Log1();
    ASSERT_TRUE(seen.asked);
    EXPECT_FALSE(seen.cancelOffered);
    EXPECT_EQ(seen.names, (QStringList{"English", "Deutsch"}));
    EXPECT_EQ(w.mnuFile.caption(), "&Datei");
    EXPECT_EQ(w.Command1.caption(), "Aktualisieren");
    EXPECT_EQ(forms().frmTimeset().caption(), "Datum und Uhrzeit stellen");
    EXPECT_EQ(module1().helpFile, "quorvane_de.html");
    EXPECT_EQ(forms().about2().Label1.caption(), "Quorvane Software");
    EXPECT_EQ(module1().commPort, 1);
    EXPECT_TRUE(w.MSComm1.portOpen());

    // Closing writes the settings with the chosen language.
    w.close();
    // Closing the window ends the program once, recorded as one end code.
    ASSERT_EQ(endCodes.size(), 1);
    // Splitting at '\n' leaves the '\r' on each line, which is why the expected lines end with it.
    const QList<QByteArray> lines = test_support::fileBytes(kSettingsFileName).split('\n');
    ASSERT_EQ(lines.size(), 82);
    EXPECT_EQ(lines[2], "\"language =  2\"\r");
    EXPECT_EQ(lines[1], "\"comm port =  1\"\r");
}

// ---- the stored port at start-up --------------------------------------------------------

TEST_F(Log1Language, UnavailableStoredPortIsReportedAndThePortDialogShown)
{
    writeNumberedLanguageFile();
    writeSettings(3, 2);
    // The refusal is matched on the device path that port 3 maps to.
    refusedDevice = platform::CommPort::devicePath(3);
    // "Device unavailable" leads to a message and the port dialog; pressing Cancel there leaves
    // port 3 stored, not ready and closed.
    refusal = platform::ErrDeviceUnavailable;
    bool dialogShown = false;
    whenShownModally<frmPort>(qApp, [&dialogShown](frmPort &d) {
        dialogShown = true;
        d.Command2.click();  // Cancel
    });
    Log1 &w = forms().Log1();
    EXPECT_TRUE(dialogShown);
    ASSERT_EQ(ui.messages.size(), 1);
    // The message rows are taken from language 2, which shows the settings were applied before the
    // port was opened.
    EXPECT_EQ(ui.messages[0].text, "59/2");  // the stored language is already in force
    EXPECT_EQ(ui.messages[0].title, "54/2");
    EXPECT_EQ(ui.messages[0].icon, platform::vbInformation);
    EXPECT_EQ(ui.messages[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(module1().commPort, 3);
    EXPECT_EQ(module1().portReady, Dynamic(0));
    EXPECT_FALSE(w.MSComm1.portOpen());
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
}

// A permission error is handled differently from an unavailable device: start-up changes silently
// to port 1, which opens.
TEST_F(Log1Language, RefusedStoredPortFallsBackToPortOneWithoutAMessage)
{
    writeNumberedLanguageFile();
    writeSettings(3, 1);
    refusedDevice = platform::CommPort::devicePath(3);
    refusal = platform::ErrPermissionDenied;
    Log1 &w = forms().Log1();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(module1().commPort, 1);
    EXPECT_EQ(w.MSComm1.commPort(), 1);
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(module1().portReady, Dynamic(1));
    // Only the port falls back; the stored language and other settings are kept.
    EXPECT_EQ(module1().languageIndex, Dynamic(1));  // the stored settings stay
}

// A settings file holding only these two lines is not taken as read: port 3 is ignored, port 1
// used, and the language asked for.
TEST_F(Log1Language, BrokenSettingsFileUsesPortOneAndAsksForTheLanguage)
{
    writeNumberedLanguageFile();
    // The file ends after the comm port line, so everything that should follow is absent.
    ASSERT_TRUE(test_support::writeFileBytes(kSettingsFileName, "\"[PORT etc]\"\r\n\"comm port =  3\"\r\n"));
    bool asked = false;
    whenShownModally<langfrm>(qApp, [&asked](langfrm &d) {
        asked = true;
        d.option(1).setValue(true);
        d.Command1.click();
    });
    Log1 &w = forms().Log1();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(module1().commPort, 1);
    EXPECT_TRUE(w.MSComm1.portOpen());
    // Line settings in the serial "baud,parity,data bits,stop bits" form: 1200 baud, no parity, 8
    // data bits, 2 stop bits.
    EXPECT_EQ(w.MSComm1.settings(), "1200,N,8,2");
}

// With neither file present, start-up asks for a language and then tries port 1.
TEST_F(Log1Language, PortOneFailingTooIsReported)
{
    // Port 1 itself is refused, so no fallback port is left.
    refusedDevice = platform::CommPort::devicePath(1);
    refusal = platform::ErrDeviceUnavailable;
    bool dialogShown = false;
    // The language dialog comes first, then the port dialog; both handlers are registered before
    // start-up.
    whenShownModally<langfrm>(qApp, [](langfrm &d) {
        d.option(1).setValue(true);
        d.Command1.click();
    });
    whenShownModally<frmPort>(qApp, [&dialogShown](frmPort &d) {
        dialogShown = true;
        d.Command2.click();
    });
    forms().Log1();  // no language file, no settings file: port 1, which is unavailable
    EXPECT_TRUE(dialogShown);
    // The missing language file is named first, in English; the port's text is empty.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].text.startsWith("The language file could not be read")) << ui.messages[0].text.toStdString();
    // With no language file every row is empty, so the port message has empty text.
    EXPECT_EQ(ui.messages[1].text, "");
    EXPECT_EQ(module1().portReady, Dynamic(0));
}

} // namespace

namespace {

// A stored language index above the file's language count is handled as if no language were
// stored.
TEST_F(Log1Language, StoredLanguageBeyondTheFileCountsAsNone)
{
    // The file offers two languages; a stored 5 would leave the window without texts.
    writeNumberedLanguageFile();
    // Language 5 is stored while the numbered file offers only two languages.
    writeSettings(1, 5);
    bool asked = false;
    whenShownModally<langfrm>(qApp, [&asked](langfrm &d) {
        asked = true;
        d.option(2).setValue(true);
        d.Command1.click();
    });
    Log1 &w = forms().Log1();
    EXPECT_TRUE(asked);
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
    EXPECT_EQ(w.mnuFile.caption(), "20/2");
}

// programDir is the folder taken as the program's own; the working folder has no language file at
// first.
TEST_F(Log1Language, LanguageFileIsFoundInTheProgramFolderWhenTheWorkingFolderHasNone)
{
    // Started from another folder: the texts shipped beside the program.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), programDir.filePath("loglang.txt")));
    writeSettings(1, 1);
    Log1 &w = forms().Log1();
    // The shipped file offers two languages.
    EXPECT_EQ(module1().languageCount, 2);
    EXPECT_EQ(w.mnuFile.caption(), "&File");
    EXPECT_EQ(w.Command1.caption(), "update");
    // Forms and module state are reset so the next forms().Log1() runs start-up again instead of
    // reusing the first window.
    platform::destroyAllForms();
    resetModule1();

    // A language file in the working folder comes first.
    writeNumberedLanguageFile();
    writeSettings(1, 1);
    // With files in both folders, the working folder's numbered file wins, giving "20/1".
    EXPECT_EQ(forms().Log1().mnuFile.caption(), "20/1");
}

// A caption fits its control: its text (without the access-key marker) is no wider than
// the control, less room for a button's frame.
void expectFits(const QWidget &control, const QString &caption, int frame, const char *what)
{
    QString text = caption;
    // All '&' characters are removed before measuring, since the access-key marker takes no width.
    text.remove(QLatin1Char('&'));
    const int width = control.fontMetrics().horizontalAdvance(text);
    // frame is subtracted from the control width: 0 for labels and 8 for buttons in the test
    // below.
    EXPECT_LE(width, control.width() - frame) << what << ": \"" << text.toStdString() << "\"";
}

TEST_F(Log1Language, GermanTextsReadAsGermanAndFitTheirControls)
{
    // Uses the real shipped texts, with language 2 stored.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    writeSettings(1, 2);
    Log1 &w = forms().Log1();
    Module1 &m = module1();
    const std::pair<int, const char *> rows[] = {
        {17, "Erste Messung:"}, {18, "Letzte Messung:"}, {21, "Als .TXT speichern"},
        {49, "Zoom aufheben"},  {50, "Beschriften"},     {51, "Aktualisieren"},
        {99, "Stunden:"},       {100, "Minuten:"},       {101, "Sekunden:"},
        {56, "Die Datei kann nicht gelesen werden: sie ist besch\u00e4digt oder keine vollst\u00e4ndige "
             "Aufzeichnung."}};
    // langText reads a row of a language straight from the loaded file; the expected strings are
    // UTF-8, so the umlauts must come through intact.
    for (const auto &[row, text] : rows)
        EXPECT_EQ(m.langText(row, 2), QString::fromUtf8(text)) << "row " << row;

    expectFits(w.Label5, w.Label5.caption(), 0, "Label5");
    expectFits(w.Label11, w.Label11.caption(), 0, "Label11");
    for (const auto &[button, what] : {std::pair{&w.Command1, "Command1"}, std::pair{&w.Command2, "Command2"},
                                       std::pair{&w.Command3, "Command3"}})
        expectFits(*button, button->caption(), 8, what);
    frmTimeset &t = forms().frmTimeset();
    for (platform::Label *l : {&t.Label4, &t.Label5, &t.Label6})
        expectFits(*l, l->caption(), 0, "frmTimeset label");

    // With QUORVANE_SCREENSHOTS naming a folder, the window with these controls shown and
    // the date and time dialog are saved there for a look.
    const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    // Screenshots are taken only when the variable names a folder; otherwise the test only checks
    // the texts and widths.
    if (!shots.isEmpty()) {
        // These controls may start hidden; making them visible puts them into the saved picture.
        for (QWidget *c : std::initializer_list<QWidget *>{&w.Command2, &w.Command3, &w.Label5, &w.Label11})
            c->setVisible(true);
        w.grab().save(shots + "/german-main-window.png");
        t.grab().save(shots + "/german-time-dialog.png");
    }
}

} // namespace

namespace {

// The text of a Qt message box's Cancel button, as Qt's translations give it now.
QString qtCancelText()
{
    // A new box is built on each call, so its Cancel text follows whatever Qt translation is in
    // force at that moment.
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

} // namespace

// applyLanguage also switches the texts of Qt's own standard buttons, both into and back out of
// the second language.
TEST_F(Log1Language, QtButtonsSpeakTheLanguageChosenInTheProgram)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    writeSettings(1, 2);
    Log1 &w = forms().Log1();
    EXPECT_EQ(qtCancelText(), "Abbrechen");

    // The index is set directly and applyLanguage called without the dialog, so only the language
    // step itself is exercised.
    module1().languageIndex = 1;
    w.applyLanguage();
    EXPECT_EQ(qtCancelText(), "Cancel");

    module1().languageIndex = 2;
    w.applyLanguage();
    EXPECT_EQ(qtCancelText(), "Abbrechen");
}
