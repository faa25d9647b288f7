// The bipolar 100 mV and 10 mV scale editors on real widgets: their rows over the 4 to 20 mA
// profile, the units box, OK comparing points, Cancel restoring points only, Clear All
// keeping the units, Open taking a new snapshot, their messages (fixed texts or language
// rows), the close box, and a ".420" file saved here opening in the 4 to 20 mA editor.
// Neither editor ever changes the connected logger's input type.
#include "app/forms.h"
#include "core/module1.h"
#include "files/profile_file.h"
#include "main_window/log1.h"
#include "platform/form_registry.h"
#include "platform/format.h"
#include "scale_editors/scale_editor.h"
#include "support/main_window_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/started_main_window.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace app;
using platform::Dynamic;

namespace {

constexpr int kEnter = 13, kUp = 38, kDown = 40;
constexpr int kInputType = 29;  // the connected logger's, which the editors must leave alone

// A message as the user sees it.
struct Shown {
    QString text, title;
};

struct BipolarCase {
    const char *name;
    ScaleEditor &(*editor)();
    QString caption;
    QStringList rowLabels;
    QString axisLeft, axisRight;
    // The messages, with the language rows filled as "row N".
    Shown saveQuestion, fileNotFound, wrongMagic, fileExists;
};

ScaleEditor &bipo100() { return forms().inputbipo100mv(); }
ScaleEditor &bipo10() { return forms().inputbipo10mv(); }

const BipolarCase kCases[] = {
    {"Bipolar100mV", &bipo100, "bipolar 100 milivolt",
     {"-100", "-80", "-60", "-40", "-20", "0", "20", "40", "60", "80", "100"}, "-100", "100",
     {"Would you like to save this profile?", "Save for future use"},
     {"File does not exist", "Sorry"},
     {"Not a valid 100 mV file", "Sorry"},
     {"File exists.  Do you want to replace it?", "Warning"}},
    {"Bipolar10mV", &bipo10, "bipolar 10 milivolt",
     {"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10"}, "-10", "10",
     {"row 126", "row 127"},
     {"row 77", "row 54"},
     {"row 132", "row 54"},
     {"row 144", "row 74"}},
};

class BipolarEditor : public test_support::MainWindowTest, public ::testing::WithParamInterface<BipolarCase> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Module1 &m = module1();
        m.languageIndex = 1;
        for (int row : {20, 22, 54, 74, 77, 119, 120, 126, 127, 132, 144, 153, 154, 156, 157})
            m.languageText[row][1] = QStringLiteral("row %1").arg(row);
        m.inputType = kInputType;
    }

    ScaleEditor &editor() const { return GetParam().editor(); }

    static void enter(ScaleEditor &e, int k, const QString &text)
    {
        e.pointBox(k).setText(text);
        e.Text_KeyUp(k, kEnter, 0);
    }

    // A usable 4 to 20 mA profile as the settings file seeds it, with units in force.
    static void seedProfile()
    {
        Module1 &m = module1();
        m.ma420Points[4] = -50.0;
        m.ma420Points[14] = 50.0;
        m.ma420ScaleSlope[20] = 99.0;
        m.currentUnits = "bar";
        m.unitNames[29] = "bar";
    }

    // Shows the editor modally (as a command that shows it would); `whileShown` must end it.
    void showAnd(const std::function<void(ScaleEditor &)> &whileShown)
    {
        ScaleEditor &e = editor();
        bool ran = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!e.shownModally())
                return;
            poll.stop();
            ran = true;
            whileShown(e);
            if (e.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                e.hide();
            }
        });
        poll.start();
        e.showForScale();
        EXPECT_TRUE(ran);
        EXPECT_EQ(module1().inputType.numberOr(-1), kInputType);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    void expectMessage(int i, const Shown &want, int style) const
    {
        ASSERT_GT(ui.messages.size(), i);
        EXPECT_EQ(ui.messages[i].text, want.text);
        EXPECT_EQ(ui.messages[i].title, want.title);
        EXPECT_EQ(ui.messages[i].style, style);
    }

    static QList<Dynamic> profileFilePoints(const QStringList &texts)
    {
        QList<Dynamic> p;
        for (int i = 0; i < 17; ++i)
            p << Dynamic(texts.value(i));
        return p;
    }
};

TEST_P(BipolarEditor, HasElevenRowsTheFixedCaptionsNoCloseAndNoSave)
{
    ScaleEditor &e = editor();
    const BipolarCase &c = GetParam();
    EXPECT_EQ(e.caption(), c.caption);
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(e.rowLabel(k).caption(), c.rowLabels[k - 1]);
    EXPECT_EQ(e.Label19.caption(), c.axisLeft);
    EXPECT_EQ(e.Label21.caption(), "0");
    EXPECT_EQ(e.Label20.caption(), c.axisRight);
    EXPECT_EQ(e.Label22.caption(), "mV");
    // No language row, whatever the language holds.
    EXPECT_EQ(e.Command1.caption(), "OK");
    EXPECT_EQ(e.Command2.caption(), "Cancel");
    EXPECT_EQ(e.Command4.caption(), "Clear All");
    EXPECT_EQ(e.Label18.caption(), "UNITS");
    EXPECT_EQ(e.mnuFile420.caption(), "&File");
    EXPECT_EQ(e.mnuOpen1.caption(), "Open");
    EXPECT_EQ(e.mnuPrint.caption(), "Print");
    showAnd([](ScaleEditor &e) {
        EXPECT_TRUE(e.Command1.isVisible());
        EXPECT_TRUE(e.Command2.isVisible());
        EXPECT_TRUE(e.Command4.isVisible());
        EXPECT_FALSE(e.Command3.isVisible());
        EXPECT_FALSE(e.Label26.isVisible());
        EXPECT_FALSE(e.Label27.isVisible());
        EXPECT_FALSE(e.mnuSave1.visible());
        EXPECT_TRUE(e.mnuOpen1.visible());
        EXPECT_TRUE(e.mnuPrint.visible());
        e.Command2.click();
    });
}

TEST_P(BipolarEditor, BoxesEditElementsFourToFourteenAndTheCurveCoversFourToTwenty)
{
    Module1 &m = module1();
    m.ma420ScaleSlope[20] = 99.0;
    m.ma420Points[20] = "7";  // no box shows it; it takes part in the curve all the same
    m.currentUnits = "bar";
    showAnd([&](ScaleEditor &e) {
        EXPECT_EQ(e.Text18.text(), "bar");  // the units in force
        enter(e, 1, "-50");
        enter(e, 6, "0");  // the row "0" is element 9
        enter(e, 11, "50");
        EXPECT_EQ(m.ma420Points[4].toText(), "-50");
        EXPECT_EQ(m.ma420Points[9].toText(), "0");
        EXPECT_EQ(m.ma420Points[14].toText(), "50");
        EXPECT_EQ(m.ma420Points[20].toText(), "7");
        EXPECT_DOUBLE_EQ(m.ma420ScaleTable[17].toNumber(), 50 - 43.0 / 6 * 3);
        EXPECT_DOUBLE_EQ(m.ma420ScaleSlope[4].toNumber(), 10);
        EXPECT_EQ(m.ma420ScaleSlope[20].toNumber(), 99);  // the last slope is left alone
        EXPECT_EQ(m.profileNotApplied, 0);
        EXPECT_EQ(m.currentUnits, "bar");  // drawing the curve keeps the units in force
        EXPECT_EQ(e.Label25.caption(), "bar");
        EXPECT_EQ(e.Label23.caption(), platform::formatNumber(-50, "####.##"));
        EXPECT_EQ(e.Label24.caption(), platform::formatNumber(50, "####.##"));
        EXPECT_EQ(e.curveLine(1).y1(), 3000);
        EXPECT_EQ(e.curveLine(10).y2(), 1000);

        // Arrows: none above the first row or below the last.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        e.pointBox(11).setFocus();
        e.Text_KeyUp(11, kDown, 0);
        EXPECT_TRUE(e.pointBox(11).hasFocus());
        e.Text_KeyUp(11, kUp, 0);
        EXPECT_TRUE(e.pointBox(10).hasFocus());
        e.pointBox(1).setFocus();
        e.Text_KeyUp(1, kUp, 0);
        EXPECT_TRUE(e.pointBox(1).hasFocus());
        e.Text_KeyUp(1, kDown, 0);
        EXPECT_TRUE(e.pointBox(2).hasFocus());
        e.Command2.click();
    });
}

TEST_P(BipolarEditor, TheUnitsBoxWritesOnlyItsLabelWhileTyping)
{
    seedProfile();
    showAnd([](ScaleEditor &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        e.Text18.setFocus();
        e.Text18.selectAll();
        QTest::keyClicks(&e.Text18, "k");
        EXPECT_EQ(e.Label25.caption(), "k");
        QTest::keyClicks(&e.Text18, "P");
        EXPECT_EQ(e.Label25.caption(), "kP");
        EXPECT_EQ(module1().currentUnits, "bar");
        e.pointBox(1).setFocus();
        EXPECT_EQ(module1().currentUnits, "kP");
        e.Command2.click();
    });
}

TEST_P(BipolarEditor, OkWithoutAnEditAsksNothing)
{
    seedProfile();
    showAnd([](ScaleEditor &e) { e.Command1.click(); });
    const Module1 &m = module1();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.profileChanged, 0);
    EXPECT_EQ(m.currentUnits, "bar");
}

TEST_P(BipolarEditor, OkComparesThePointsSoANumberAcceptedAsTextIsAChange)
{
    seedProfile();
    ui.queueAnswer(platform::vbNo);
    showAnd([](ScaleEditor &e) {
        EXPECT_EQ(e.pointBox(1).text(), "-50");
        e.Text_KeyUp(1, kEnter, 0);  // the same value, now a text
        e.Command1.click();
    });
    expectMessage(0, GetParam().saveQuestion, 36);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(module1().profileChanged, 1);
    EXPECT_EQ(module1().unitNames[29], "bar");  // no element of unitNames is written
}

TEST_P(BipolarEditor, OkWithAnEmptyUnitsBoxMakesTheUnitsTwoBlanks)
{
    seedProfile();
    ui.queueAnswer(platform::vbNo);
    showAnd([](ScaleEditor &e) {
        e.Text18.setText("");
        e.Command1.click();
    });
    EXPECT_EQ(ui.messages.size(), 1);  // the units differ from the snapshot
    EXPECT_EQ(module1().currentUnits, "  ");
    EXPECT_EQ(module1().unitNames[29], "bar");
}

TEST_P(BipolarEditor, OkAndCancelWithFewerThanTwoPointsLeaveTheInputTypeAlone)
{
    module1().ma420Points[6] = "3";
    showAnd([](ScaleEditor &e) { e.Command1.click(); });
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(module1().profileNotApplied, 1);
    showAnd([](ScaleEditor &e) { e.Command2.click(); });
    // showAnd checks the input type after each showing.
}

TEST_P(BipolarEditor, CancelRestoresThePointsOnly)
{
    seedProfile();
    Module1 &m = module1();
    showAnd([&](ScaleEditor &e) {
        enter(e, 6, "40");
        e.Text18.setText("kPa");
        e.Text18_LostFocus();
        EXPECT_EQ(m.currentUnits, "kPa");
        e.Command2.click();
    });
    EXPECT_TRUE(m.ma420Points[4].isNumber());
    EXPECT_TRUE(m.ma420Points[9].isEmpty());
    EXPECT_DOUBLE_EQ(m.ma420ScaleTable[9].toNumber(), 0);  // rebuilt from the restored points
    EXPECT_EQ(m.currentUnits, "kPa");
    EXPECT_EQ(m.unitNames[29], "bar");
    EXPECT_EQ(m.profileNotApplied, 1);
    EXPECT_EQ(m.ma420ScaleSlope[20].toNumber(), 99);
}

TEST_P(BipolarEditor, TheCloseBoxIsCancel)
{
    seedProfile();
    showAnd([](ScaleEditor &e) {
        enter(e, 6, "40");
        e.close();
    });
    EXPECT_TRUE(module1().ma420Points[9].isEmpty());
    EXPECT_EQ(module1().profileNotApplied, 1);
}

TEST_P(BipolarEditor, ClearAllEmptiesEveryPointAndKeepsTheUnits)
{
    seedProfile();
    Module1 &m = module1();
    m.ma420Points[20] = "9";
    m.profileName = "/p/plant";
    showAnd([&](ScaleEditor &e) {
        EXPECT_EQ(e.Frame1.caption(), "/p/plant");
        e.Command4.click();
        for (int i = 4; i <= 20; ++i)
            EXPECT_EQ(m.ma420Points[i].toText(), "") << i;
        for (int k = 1; k <= 11; ++k)
            EXPECT_EQ(e.pointBox(k).text(), "");
        EXPECT_EQ(e.Text18.text(), "bar");
        EXPECT_EQ(m.currentUnits, "bar");
        EXPECT_EQ(e.Frame1.caption(), "");
        EXPECT_EQ(e.Label25.caption(), "");
        EXPECT_FALSE(e.Label24.isVisible());
        EXPECT_EQ(m.profileNotApplied, 1);
        e.Command1.click();  // fewer than two points: no question
    });
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.profileName, "/p/plant");
    EXPECT_EQ(m.currentUnits, "bar");
}

TEST_P(BipolarEditor, OpenTakesANewSnapshotSoCancelKeepsTheFileAndOkAsksNothing)
{
    seedProfile();
    writeProfileFile(path("in.420"), "4to20file", "l/min",
                     profileFilePoints({"2", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "34"}));
    Module1 &m = module1();
    ui.queueFileName(path("in.420"));
    showAnd([&](ScaleEditor &e) {
        e.mnuOpen1.click();
        EXPECT_EQ(e.Frame1.caption(), path("in.420"));
        EXPECT_EQ(e.pointBox(1).text(), "2");
        EXPECT_EQ(e.pointBox(11).text(), "");
        EXPECT_EQ(e.Text18.text(), "l/min");
        EXPECT_EQ(m.currentUnits, "l/min");  // the file's units survive the curve it draws
        EXPECT_DOUBLE_EQ(m.ma420ScaleTable[12].toNumber(), 18);
        enter(e, 6, "5");
        e.Command2.click();
    });
    EXPECT_EQ(m.ma420Points[4].toText(), "2");
    EXPECT_TRUE(m.ma420Points[9].isText() && m.ma420Points[9].toText().isEmpty());
    EXPECT_EQ(m.ma420Points[20].toText(), "34");
    EXPECT_EQ(m.profileName, path("in.420"));

    // Opened again, then OK without an edit: nothing differs from the new snapshot.
    ui.queueFileName(path("in.420"));
    showAnd([](ScaleEditor &e) {
        e.mnuOpen1.click();
        e.Command1.click();
    });
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.profileChanged, 1);  // a file was opened
    EXPECT_EQ(ui.fileDialogs[0].options.filter, "4 to 20 files (*.420)|*.420");
}

TEST_P(BipolarEditor, OpenOfAMissingOrWrongFileSaysSoAndChangesNothing)
{
    seedProfile();
    writeProfileFile(path("volts.10V"), "10vfile", "V", QList<Dynamic>(11, Dynamic("5")));
    writeProfileFile(path("caps.420"), "4TO20FILE", "V", profileFilePoints({"1", "2"}));
    ui.queueFileName(path("none.420"));
    ui.queueFileCancel();
    ui.queueFileName(path("volts.10V"));
    ui.queueFileName(path("caps.420"));
    ScaleEditor &e = editor();
    e.mnuOpen1.click();
    EXPECT_EQ(ui.fileDialogs.size(), 2);
    expectMessage(0, GetParam().fileNotFound, 64);
    e.mnuOpen1.click();
    expectMessage(1, GetParam().wrongMagic, 64);
    e.mnuOpen1.click();
    expectMessage(2, GetParam().wrongMagic, 64);
    EXPECT_EQ(module1().currentUnits, "bar");
    EXPECT_TRUE(module1().ma420Points[4].isNumber());
    EXPECT_EQ(e.profileFileLoaded, 0);
}

TEST_P(BipolarEditor, AProfileSavedHereOpensInTheFourToTwentyEditor)
{
    seedProfile();
    module1().ma420Points[20] = 80.0;
    ASSERT_TRUE(test_support::writeFileBytes(path("old.420"), "old"));
    // OK, Yes; the existing file is not replaced (No shows the dialog again, Cancel stops
    // without writing and OK goes on); then a new name.
    ui.queueAnswer(platform::vbYes);
    ui.queueFileName(path("old.420"));
    ui.queueAnswer(platform::vbNo);
    ui.queueFileName(path("old.420"));
    ui.queueAnswer(platform::vbCancel);
    showAnd([](ScaleEditor &e) {
        enter(e, 6, "1.5");
        e.Command1.click();
    });
    expectMessage(1, GetParam().fileExists, 275);
    expectMessage(2, GetParam().fileExists, 275);
    EXPECT_EQ(test_support::fileBytes(path("old.420")), "old");

    ui.queueAnswer(platform::vbYes);
    ui.queueFileName(path("plant"));
    showAnd([](ScaleEditor &e) {
        e.Text18.setText("mbar");
        e.Command1.click();
    });
    EXPECT_EQ(module1().profileName, path("plant"));
    const ProfileReadResult r = readProfileFile(path("plant.420"), "4to20file", 17);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.content.units, "mbar");

    // The 4 to 20 mA editor reads the same 17 points, 15 to 20 included.
    Module1 &m = module1();
    const QList<Dynamic> saved = [&] {
        QList<Dynamic> p;
        for (int i = 4; i <= 20; ++i)
            p << m.ma420Points[i];
        return p;
    }();
    for (int i = 4; i <= 20; ++i)
        m.ma420Points[i] = Dynamic();
    m.currentUnits = "x";
    input420 &e420 = forms().input420();
    ui.queueFileName(path("plant.420"));
    e420.mnuOpen1.click();
    for (int i = 4; i <= 20; ++i) {
        EXPECT_TRUE(m.ma420Points[i].isNumber() == saved[i - 4].isNumber()) << i;
        EXPECT_EQ(m.ma420Points[i].toText(), saved[i - 4].toText()) << i;
    }
    EXPECT_EQ(e420.pointBox(17).text(), "80");
    EXPECT_EQ(e420.pointBox(6).text(), "1.5");
    EXPECT_EQ(m.currentUnits, "mbar");
    EXPECT_EQ(e420.Frame1.caption(), path("plant.420"));
}

TEST_P(BipolarEditor, ShowsTheCurveOverItsSpanOnTheScreen)
{
    // With QUORVANE_SHOTS naming a folder, the window is saved there once a profile is
    // entered (for a look under a real X server: QT_QPA_PLATFORM=xcb in xvfb-run -a).
    showAnd([](ScaleEditor &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        const char *points[] = {"-40", "-35", "-25", "-10", "-4", "0", "4", "10", "25", "35", "40"};
        for (int k = 1; k <= 11; ++k) {
            e.pointBox(k).setFocus();
            e.pointBox(k).selectAll();
            QTest::keyClicks(&e.pointBox(k), points[k - 1]);
            QTest::keyClick(&e.pointBox(k), Qt::Key_Return);
        }
        e.Text18.setFocus();
        QTest::keyClicks(&e.Text18, "deg");
        e.pointBox(1).setFocus();
        QTest::mouseClick(&e.pointBox(1), Qt::LeftButton);  // Text1's click recomputes
        EXPECT_EQ(module1().currentUnits, "deg");
        EXPECT_EQ(e.Label25.caption(), "deg");
        EXPECT_TRUE(e.Label23.isVisible());
        // The eleven points take the left ten segments; the last one runs on to element 20.
        EXPECT_EQ(e.curveLine(1).y1(), 3000);
        EXPECT_EQ(e.curveLine(16).y2(), 1000);
        EXPECT_EQ(e.curveLine(10).x2(), 5200);
        if (const QString folder = qEnvironmentVariable("QUORVANE_SHOTS"); !folder.isEmpty()) {
            QTest::qWait(300);
            e.grab().save(QDir(folder).filePath(QStringLiteral("%1.png").arg(GetParam().name)));
        }
        e.Command2.click();
    });
}

INSTANTIATE_TEST_SUITE_P(Editors, BipolarEditor, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The main window neither creates nor captions them: no command of the program opens them.
class BipolarEditorsAndTheMainWindow : public test_support::MainWindowTest {};

TEST_F(BipolarEditorsAndTheMainWindow, StartUpCreatesNeitherAndTheLanguageLeavesTheirCaptions)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    test_support::stopTimers(w);
    EXPECT_TRUE(platform::formCreated<input420>());
    EXPECT_FALSE(platform::formCreated<inputbipo100mv>());
    EXPECT_FALSE(platform::formCreated<inputbipo10mv>());
    const Module1 &m = module1();
    ASSERT_FALSE(m.langText(120).isEmpty());
    for (ScaleEditor *e : {static_cast<ScaleEditor *>(&forms().inputbipo100mv()),
                           static_cast<ScaleEditor *>(&forms().inputbipo10mv())}) {
        w.applyLanguage();
        EXPECT_EQ(e->Command1.caption(), "OK");
        EXPECT_EQ(e->Command4.caption(), "Clear All");
        EXPECT_EQ(e->mnuOpen1.caption(), "Open");
    }
}

} // namespace
