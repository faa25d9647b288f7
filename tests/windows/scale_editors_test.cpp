// The custom, 0 to 100 mV and 0 to 10 V scale editors on real widgets, in what they differ
// from the 4 to 20 mA editor and from each other: captions and rows, the element each box
// writes, their messages (fixed texts or language rows), their files (magic, extension,
// filters, the files they read of each other), the units element OK writes; and the main
// window's Scale and Scaling commands and start-up around them.
#include "app/forms.h"
#include "core/language_rows.h"
#include "core/module1.h"
#include "dialogs/langfrm/langfrm.h"
#include "files/profile_file.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/form_registry.h"
#include "platform/format.h"
#include "scale_editors/scale_editor.h"
#include "support/main_window_fixture.h"
#include "support/older_language_file.h"
#include "support/platform_test_helpers.h"
#include "support/caption_fit.h"
#include "support/started_main_window.h"

#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

constexpr int kEnter = 13, kUp = 38, kDown = 40;

using Points = platform::BoundedArray<Dynamic, 0, 20>;

// What one editor is expected to be.
struct Editor {
    const char *name;
    ScaleEditor &(*window)();
    void (*showModallyAnd)(const std::function<void(ScaleEditor &)> &);
    Points Module1::*points;
    int inputType;  // the Scale command's input type, and the element of unitNames OK writes
    const char *caption;
    const char *lastRowLabel;
    const char *axisQuantity;
    const char *magic;
    const char *extension;
    const char *openFilter;
    const char *saveFilter;
    bool dialogsRememberFileName;
    // Messages: text and title ("row N" for a language row).
    const char *saveQuestion[2];
    const char *notFound[2];
    const char *wrongMagic[2];
    const char *noData[2];
    const char *fileExists[2];
};

template <class W>
ScaleEditor &instance()
{
    return platform::form<W>();
}

// Shows editor W modally (as the Scale command does); `whileShown` must end the showing.
template <class W>
void showModally(const std::function<void(ScaleEditor &)> &whileShown)
{
    bool ran = false;
    whenShownModally<W>(qApp, [&](W &e) {
        ran = true;
        whileShown(e);
        if (e.isVisible()) {
            ADD_FAILURE() << "the editor stayed open";
            e.hide();
        }
    });
    platform::form<W>().showForScale();
    EXPECT_TRUE(ran);
}

const Editor kEditors[] = {
    {"custom", &instance<custom>, &showModally<custom>, &Module1::customPoints, 32, "Custom Scale", "100",
     "input", "customfile", ".cus", "Custom Scale files (*.cus)|*.cus", "custom scale files (*.cus)|*.cus",
     true,
     {"Would you like to save this profile?", "Save for future use"},
     {"row 77", "row 54"},
     {"Not a valid Custom profile", "Sorry"},
     {"No data to save.  Enter some values.", "Sorry"},
     {"File exists.  Do you want to replace it?", "Warning"}},
    {"input100mv", &instance<input100mv>, &showModally<input100mv>, &Module1::mv100Points, 20, "100 mV", "100",
     "mV", "10vfile", ".cmv", "0 to 100 mV files (*.cmv)|*.cmv", "0 to 100 mV files (*.cmv)|*.cmv", true,
     {"Would you like to save this profile?", "Save for future use"},
     {"File does not exist", "Sorry"},
     {"Not a valid 0-10 V profile", "Sorry"},
     {"No data to save.  Enter some values.", "Sorry"},
     {"File exists.  Do you want to replace it?", "Warning"}},
    {"input10v", &instance<input10v>, &showModally<input10v>, &Module1::v10Points, 22, "10 Volt", "10", "Volt",
     "10vfile", ".10V", "0 to 10 Volt files (*.10V)|*.10V", "0 to 10 Volt files (*.10V)|*.10V", false,
     {"row 126", "row 127"},
     {"row 77", "row 54"},
     {"row 124", "row 54"},
     {"No data to save.  Enter some values.", "row 54"},
     {"row 144", "row 74"}},
};

class ScaleEditorsTest : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Module1 &m = module1();
        m.languageIndex = 1;
        for (int row : {54, 74, 77, 119, 120, 124, 126, 127, 132, 144, 153, 154, 155})
            m.languageText[row][1] = QStringLiteral("row %1").arg(row);
    }

    static void enter(ScaleEditor &e, int k, const QString &text)
    {
        e.pointBox(k).setText(text);
        e.Text_KeyUp(k, kEnter, 0);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A first start: the language file and no settings file; English at the language question.
    static Log1 &firstStartInEnglish()
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        whenShownModally<langfrm>(qApp, [](langfrm &d) {
            module1().languageIndex = 1;
            d.hide();
        });
        Log1 &w = forms().Log1();
        test_support::stopTimers(w);
        return w;
    }

    QList<QStringList> messages() const
    {
        QList<QStringList> out;
        for (const platform::MsgBoxCall &c : ui.messages)
            out << QStringList{c.text, c.title};
        return out;
    }
};

class ElevenPointEditor : public ScaleEditorsTest, public ::testing::WithParamInterface<Editor> {
protected:
    static const Editor &ed() { return GetParam(); }
    static ScaleEditor &editor() { return ed().window(); }
    static Points &points() { return module1().*(ed().points); }

    // A usable profile as the settings file seeds it: 0 at step 0, 21 at step 10.
    static void seedProfile()
    {
        points()[0] = 0.0;
        points()[10] = 21.0;
        module1().currentUnits = "bar";
    }

    static QStringList pair(const char *const m[2]) { return {QString::fromUtf8(m[0]), QString::fromUtf8(m[1])}; }
};

TEST_P(ElevenPointEditor, CaptionsRowsAndTheCurveOfItsElevenPoints)
{
    seedProfile();
    ed().showModallyAnd([](ScaleEditor &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        EXPECT_EQ(e.caption(), ed().caption);
        EXPECT_EQ(e.objectName(), ed().name);
        EXPECT_EQ(e.config().boxCount, 11);
        EXPECT_EQ(e.rowLabel(1).caption(), "0");
        EXPECT_EQ(e.rowLabel(11).caption(), ed().lastRowLabel);
        EXPECT_EQ(e.Label19.caption(), "0");
        EXPECT_EQ(e.Label20.caption(), ed().lastRowLabel);
        EXPECT_EQ(e.Label22.caption(), ed().axisQuantity);
        // The seeded numbers in the boxes, the maximum in the pattern "###0.##".
        EXPECT_EQ(e.pointBox(11).text(), "21");
        EXPECT_EQ(e.Label24.caption(), platform::formatNumber(21, "###0.##"));
        EXPECT_EQ(e.curveLine(10).y2(), 1000);

        // Text6 is the point of step 5; the arrows stop at the first and the last box.
        enter(e, 6, "2.5");
        EXPECT_EQ(points()[5].toText(), "2.5");
        EXPECT_DOUBLE_EQ((module1().*(e.config().table))[5].toNumber(), 2.5);
        e.pointBox(1).setFocus();
        e.Text_KeyUp(1, kUp, 0);
        EXPECT_TRUE(e.pointBox(1).hasFocus());
        e.pointBox(11).setFocus();
        e.Text_KeyUp(11, kDown, 0);
        EXPECT_TRUE(e.pointBox(11).hasFocus());
        e.Text_KeyUp(11, kUp, 0);
        EXPECT_TRUE(e.pointBox(10).hasFocus());
        e.Command2.click();
    });
    EXPECT_TRUE(points()[5].isEmpty());
}

TEST_P(ElevenPointEditor, OkAsksItsSaveQuestionAndWritesItsFileAndUnits)
{
    seedProfile();
    ui.queueAnswer(platform::vbYes);
    ui.queueFileName(path("plant"));
    ed().showModallyAnd([](ScaleEditor &e) {
        enter(e, 3, "4");
        e.Text18.setText("kPa");
        e.Command1.click();
    });
    const Module1 &m = module1();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], pair(ed().saveQuestion));
    EXPECT_EQ(ui.messages[0].style, 36);
    ASSERT_EQ(ui.fileDialogs.size(), 1);
    EXPECT_EQ(ui.fileDialogs[0].options.filter, ed().saveFilter);
    const QString written = path(QStringLiteral("plant") + ed().extension);
    const ProfileReadResult r = readProfileFile(written, ed().magic, 11);
    ASSERT_TRUE(r.ok()) << written.toStdString();
    EXPECT_EQ(r.content.units, "kPa");
    EXPECT_EQ(r.content.points[2].toText(), "4");
    EXPECT_EQ(r.content.points[10].toNumber(), 21);
    EXPECT_EQ(m.profileName, path("plant"));
    EXPECT_EQ(m.unitNames[ed().inputType], "kPa");
    EXPECT_EQ(m.profileChanged, 1);
    EXPECT_EQ(m.profileNotApplied, 0);
}

TEST_P(ElevenPointEditor, MessagesOfTheFileMenu)
{
    // Open: a missing file, then a 4 to 20 mA profile (refused), then cancel.
    writeProfileFile(path("other.420"), "4to20file", "mA", QList<Dynamic>(17, Dynamic("1")));
    ScaleEditor &e = editor();
    ui.queueFileName(path("none.x"));
    ui.queueFileName(path("other.420"));
    e.mnuOpen1.click();
    // Save: too few points, then onto an existing file, answered Cancel.
    e.mnuSave1.click();
    seedProfile();
    ui.queueFileName(path("other.420"));
    ui.queueAnswer(platform::vbCancel);
    e.mnuSave1.click();

    EXPECT_EQ(messages(), (QList<QStringList>{pair(ed().notFound), pair(ed().wrongMagic), pair(ed().noData),
                                              pair(ed().fileExists)}));
    EXPECT_EQ(ui.messages[3].style, 275);
    ASSERT_EQ(ui.fileDialogs.size(), 3);
    EXPECT_EQ(ui.fileDialogs[0].options.filter, ed().openFilter);
    EXPECT_EQ(ui.fileDialogs[2].options.filter, ed().saveFilter);
    // One file dialog for Open and Save As keeps the name chosen last.
    EXPECT_EQ(ui.fileDialogs[2].options.fileName, ed().dialogsRememberFileName ? path("other.420") : QString());
    EXPECT_EQ(test_support::fileBytes(path("other.420")).left(11), "\"4to20file\"");
    EXPECT_EQ(module1().currentUnits, "bar");  // the refused file's units are not taken
}

INSTANTIATE_TEST_SUITE_P(Editors, ElevenPointEditor, ::testing::ValuesIn(kEditors),
                         [](const auto &info) { return std::string(info.param.name); });

// --- The files of the 0 to 10 V and 0 to 100 mV editors ---

using ElevenPointFiles = ScaleEditorsTest;

TEST_F(ElevenPointFiles, TenVoltAndHundredMillivoltEditorsOpenEachOthersFilesAndTheCustomEditorRefusesThem)
{
    Module1 &m = module1();
    m.v10Points[0] = "1";
    m.v10Points[10] = "11";
    m.currentUnits = "m";
    ui.queueFileName(path("level"));
    forms().input10v().mnuSave1.click();
    ASSERT_TRUE(QFile::exists(path("level.10V")));

    m.currentUnits = "x";
    ui.queueFileName(path("level.10V"));
    input100mv &mv = forms().input100mv();
    mv.mnuOpen1.click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.mv100Points[10].toText(), "11");
    EXPECT_EQ(mv.pointBox(1).text(), "1");
    EXPECT_EQ(m.currentUnits, "m");
    EXPECT_EQ(mv.Frame1.caption(), path("level.10V"));
    EXPECT_DOUBLE_EQ(m.mv100ScaleTable[5].toNumber(), 6);
    EXPECT_EQ(mv.profileFileLoaded, 1);

    // And a ".cmv" file in the 0 to 10 V editor.
    m.mv100Points[10] = "31";
    ui.queueFileName(path("signal"));
    mv.mnuSave1.click();
    ui.queueFileName(path("signal.cmv"));
    forms().input10v().mnuOpen1.click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.v10Points[10].toText(), "31");

    // The custom editor refuses both and keeps its profile.
    m.customPoints[4] = "7";
    ui.queueFileName(path("level.10V"));
    forms().custom().mnuOpen1.click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Not a valid Custom profile");
    EXPECT_EQ(m.customPoints[4].toText(), "7");
    EXPECT_TRUE(m.customPoints[10].isEmpty());
}

TEST_F(ElevenPointFiles, TheHundredMillivoltEditorRefusesACustomFile)
{
    writeProfileFile(path("c.cus"), "customfile", "u", QList<Dynamic>(11, Dynamic("1")));
    ui.queueFileName(path("c.cus"));
    forms().input100mv().mnuOpen1.click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Not a valid 0-10 V profile");
    EXPECT_TRUE(module1().mv100Points[0].isEmpty());
}

// --- The main window around them ---

class ElevenPointCommands : public ElevenPointEditor {
protected:
    Log1 &start()
    {
        Log1 &w = test_support::startMainWindowOnPort(1);
        test_support::stopTimers(w);
        return w;
    }

    // A downloaded recording of the editor's input type on screen, the same logger connected.
    static void downloaded(Log1 &w)
    {
        Module1 &m = module1();
        m.inputType = ed().inputType;
        m.dataFromFile = 0;
        m.downloadProgress = 100;
        m.dataSaved = 1;
        w.recordingInputType = ed().inputType;
        m.displayUnits = "old";
    }
};

TEST_P(ElevenPointCommands, ScaleOpensTheEditorOfTheInputTypeAndAppliesItsProfile)
{
    Log1 &w = start();
    seedProfile();
    downloaded(w);
    ui.queueAnswer(platform::vbNo);
    bool shown = false;
    const auto edit = [&](ScaleEditor &e) {
        shown = true;
        EXPECT_EQ(module1().scaleEditorOpen, 1);
        EXPECT_TRUE(e.Command1.isVisible());
        enter(e, 6, "40");
        e.Text18.setText("psi");
        e.Command1.click();
    };
    switch (ed().inputType) {
    case 20: whenShownModally<input100mv>(qApp, edit); break;
    case 22: whenShownModally<input10v>(qApp, edit); break;
    default: whenShownModally<custom>(qApp, edit); break;
    }
    w.mnuScale_Click();
    ASSERT_TRUE(shown);
    const Module1 &m = module1();
    EXPECT_EQ(m.scaleEditorOpen, 0);
    EXPECT_EQ(m.dataSaved.numberOr(-1), 0);
    EXPECT_EQ(m.displayUnits, "psi");
    EXPECT_EQ(m.unitNames[ed().inputType], "psi");
}

TEST_P(ElevenPointCommands, LanguageCaptionsReachTheStartUpEditorsOnly)
{
    start();
    ScaleEditor &e = editor();
    const bool startUpEditor = ed().inputType != 32;
    EXPECT_EQ(e.Command1.caption(), startUpEditor ? module1().langText(120) : QStringLiteral("OK"));
    EXPECT_EQ(e.Command4.caption(), startUpEditor ? module1().langText(154) : QStringLiteral("Clear All"));
    EXPECT_EQ(e.Label18.caption(), startUpEditor ? module1().langText(153) : QStringLiteral("UNITS"));
    EXPECT_EQ(e.caption(), ed().caption);
}

INSTANTIATE_TEST_SUITE_P(Editors, ElevenPointCommands, ::testing::ValuesIn(kEditors),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ElevenPointFiles, ScalingShowsTheHundredMillivoltAndTenVoltEditorsInEntryMode)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    test_support::stopTimers(w);
    module1().v10Points[0] = 0.0;
    module1().v10Points[10] = 10.0;
    for (auto [item, e] : {std::pair<platform::MenuItem *, ScaleEditor *>{&w.mnu100sca, &forms().input100mv()},
                           {&w.mnu10sca, &forms().input10v()}}) {
        item->click();
        EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
        EXPECT_TRUE(e->inEntryMode());
        EXPECT_FALSE(e->shownModally());
        EXPECT_TRUE(e->Command3.isVisible());
        EXPECT_FALSE(e->Command1.isVisible());
        EXPECT_TRUE(e->Label26.isVisible());
        EXPECT_EQ(module1().profileEntryMode, 1);
        enter(*e, 6, "99");
        e->Command3.click();
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(module1().profileEntryMode, 0);
    }
    // The entries went to the working copies only.
    EXPECT_TRUE(module1().mv100Points[5].isEmpty());
    EXPECT_TRUE(module1().v10Points[5].isEmpty());
    EXPECT_FALSE(platform::formCreated<custom>());
}

// Scale while the input type's editor is open from File > Scaling: the editor only comes
// forward, and one message says why nothing can be applied until it is closed. A language
// file from before that message's row (159 rows) gives its English text rather than none.
TEST_F(ElevenPointFiles, ScaleWhileTheEditorIsOpenForEntrySaysWhyNothingIsApplied)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    test_support::stopTimers(w);
    const QString english = module1().langText(kRowScaleEditorInEntry);
    const struct {
        platform::MenuItem *scaling;
        ScaleEditor *editor;
        int inputType;
        int rowCount;  // 0: the shipped language file
    } cases[] = {{&w.mnu100sca, &forms().input100mv(), 20, 0},
                 {&w.mnu10sca, &forms().input10v(), 22, 0},
                 {&w.mnu420sca, &forms().input420(), 29, 0},
                 {&w.mnu100sca, &forms().input100mv(), 20, 159}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor->objectName().toStdString() + " rows " + std::to_string(c.rowCount));
        if (c.rowCount > 0)
            test_support::keepLanguageRowsUpTo(c.rowCount);
        module1().inputType = c.inputType;
        c.scaling->click();
        ui.messages.clear();
        w.mnuScale_Click();
        EXPECT_TRUE(c.editor->isVisible());
        EXPECT_TRUE(c.editor->inEntryMode());
        EXPECT_FALSE(c.editor->shownModally());
        EXPECT_EQ(module1().scaleEditorOpen, 0);
        ASSERT_EQ(ui.messages.size(), 1);
        const platform::MsgBoxCall &said = ui.messages.front();
        EXPECT_EQ(said.text, english);
        EXPECT_TRUE(said.text.startsWith("This editor is open from File > Scaling")) << said.text.toStdString();
        EXPECT_EQ(said.title, c.editor->caption());
        EXPECT_EQ(said.buttons, platform::vbOKOnly);
        EXPECT_EQ(said.icon, platform::vbInformation);
        c.editor->Command3.click();
        EXPECT_EQ(module1().profileEntryMode, 0);
    }
}

} // namespace

// --- Start-up ---

// First start (a language file, no settings file): the three start-up editors are created
// in order by the language texts, the custom editor is not; profiles entered at Scale go
// into the settings file at exit, and a second start and exit write the same bytes.
TEST_F(ScaleEditorsTest, FirstStartCreatesTheThreeEditorsAndTheSettingsFileSurvivesASecondStartByteForByte)
{
    Log1 &w = firstStartInEnglish();
    const QStringList created = platform::createdForms();
    const qsizetype first = created.indexOf("input100mv");
    ASSERT_GE(first, 0) << created.join(' ').toStdString();
    EXPECT_EQ(created.mid(first, 3), (QStringList{"input100mv", "input10v", "input420"}));
    EXPECT_FALSE(created.contains("custom"));
    EXPECT_EQ(forms().input10v().Command1.caption(), "OK");  // language row 120 in English

    // A profile in each editor, applied at Scale (No to the save question).
    const auto profile = [](ScaleEditor &e) {
        enter(e, 1, "1.5");
        enter(e, 11, "-20");
        e.Text18.setText(e.objectName());
        e.Command1.click();
    };
    for (int type : {20, 22, 32}) {
        module1().inputType = type;
        ui.queueAnswer(platform::vbNo);
        switch (type) {
        case 20: whenShownModally<input100mv>(qApp, profile); break;
        case 22: whenShownModally<input10v>(qApp, profile); break;
        default: whenShownModally<custom>(qApp, profile); break;
        }
        w.mnuScale_Click();
    }
    w.mnuExit_Click();
    ASSERT_EQ(endCodes, QList<int>{0});
    const QByteArray firstFile = test_support::fileBytes(kSettingsFileName);

    platform::destroyAllForms();
    resetModule1();
    Log1 &again = forms().Log1();  // no language question: the settings file names it
    test_support::stopTimers(again);
    const Module1 &m = module1();
    EXPECT_EQ(m.unitNames[20], "input100mv");
    EXPECT_EQ(m.unitNames[22], "input10v");
    EXPECT_EQ(m.unitNames[32], "custom");
    for (auto *table : {&m.mv100ScaleTable, &m.v10ScaleTable, &m.customScaleTable}) {
        EXPECT_DOUBLE_EQ((*table)[0].toNumber(), 1.5);
        EXPECT_DOUBLE_EQ((*table)[10].toNumber(), -20);
    }
    EXPECT_EQ(forms().input100mv().pointBox(11).text(), "-20");
    again.mnuExit_Click();
    EXPECT_EQ(endCodes, (QList<int>{0, 0}));
    EXPECT_EQ(test_support::fileBytes(kSettingsFileName), firstFile);
}

namespace {

// The widgets of `e` that take the keyboard focus, in the order Tab visits them from the
// window's start.
QList<QWidget *> tabOrder(ScaleEditor &e)
{
    QList<QWidget *> order;
    for (QWidget *w = e.nextInFocusChain(); w != &e && order.size() < 100; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    return order;
}

} // namespace

// An editor the start-up creates but nobody has shown yet is the same window as one built
// at once: its boxes hold the points of its load, its curve is that profile's, Tab visits
// the boxes first, and captions set by a language change before it first shows are kept.
TEST_F(ScaleEditorsTest, AnEditorNotYetShownHasTheRowsCurveAndCaptionsOfItsLoad)
{
    Module1 &m = module1();
    m.v10Points[0] = 0.5;
    m.v10Points[10] = 30;
    Log1 &w = firstStartInEnglish();
    m.v10Points[10] = 99;  // not shown since: the boxes keep what their load put there

    m.languageIndex = 2;
    w.applyLanguage();
    input10v &e = forms().input10v();
    EXPECT_EQ(e.Command1.caption(), m.langText(120, 2));
    EXPECT_EQ(e.mnuFile420.caption(), m.langText(20, 2));

    EXPECT_EQ(e.pointBox(1).text(), "0.5");
    EXPECT_EQ(e.pointBox(11).text(), "30");
    EXPECT_EQ(e.pointBox(5).text(), "");
    EXPECT_EQ(e.rowLabel(11).caption(), "10");
    EXPECT_EQ(e.pointBox(3).geometry(), QRect(40, 56, 49, 19));
    QList<QWidget *> order;
    for (int k = 1; k <= 11; ++k)
        order << &e.pointBox(k);
    order << &e.Text18 << &e.Command4 << &e.Command1 << &e.Command3 << &e.Command2;
    EXPECT_EQ(tabOrder(e), order);

    // The straight profile from 0.5 at 0 V to 30 at 10 V, in ten segments.
    ASSERT_EQ(e.config().span.segments(), 10);
    const platform::LineControl &l1 = e.curveLine(1), &l10 = e.curveLine(10);
    EXPECT_EQ((QList<double>{l1.x1(), l1.y1(), l1.x2(), l1.y2()}), (QList<double>{4000, 3000, 4192, 2800}));
    EXPECT_EQ((QList<double>{l10.x1(), l10.y1(), l10.x2(), l10.y2()}), (QList<double>{5728, 1200, 5920, 1000}));
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(e.curveLine(k).isVisibleTo(&e)) << k;
    EXPECT_EQ(e.Label24.caption(), platform::formatNumber(30, e.config().minMaxFormat));

    // Shown now, it shows the points in force.
    showModally<input10v>([](ScaleEditor &shown) {
        EXPECT_EQ(shown.pointBox(11).text(), "99");
        shown.Command2.click();
    });
}

// A start-up editor gets its menu bar, colours and full size at its first showing, with what
// was set before it: shown first after a change to German, it has the German menu with the
// items' states, its whole client area under the menu bar, and captions that fit.
TEST_F(ScaleEditorsTest, AnEditorFirstShownAfterALanguageChangeHasThatMenuAndItsWholeArea)
{
    Log1 &w = firstStartInEnglish();
    Module1 &m = module1();
    m.languageIndex = 2;
    w.applyLanguage();
    for (ScaleEditor *e : {static_cast<ScaleEditor *>(&forms().input100mv()),
                           static_cast<ScaleEditor *>(&forms().input10v()),
                           static_cast<ScaleEditor *>(&forms().input420())}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->mnuPrint.setEnabled(false);
        e->showForEntry();
        const QList<QAction *> bar = e->menuBar()->actions();
        ASSERT_EQ(bar.size(), 1);
        EXPECT_EQ(bar[0]->text(), m.langText(20, 2));
        ASSERT_NE(e->mnuFile420.menu(), nullptr);
        EXPECT_EQ(e->mnuFile420.menu()->title(), m.langText(20, 2));
        QStringList items;
        for (const QAction *item : e->mnuFile420.menu()->actions())
            items << item->text() + (item->isEnabled() ? "" : " (disabled)");
        EXPECT_EQ(items, (QStringList{m.langText(22, 2), m.langText(156, 2), m.langText(157, 2) + " (disabled)"}));
        EXPECT_EQ(e->client()->size(), QSize(platform::twipsToPixels(6975), platform::twipsToPixels(4890)));
        EXPECT_EQ(e->Label26.backColor(), QColor(255, 0, 0));
        EXPECT_TRUE(e->Label26.fontBold());
        EXPECT_EQ(test_support::captionMisfits(*e), QStringList());
        e->Command3.click();
    }
}
