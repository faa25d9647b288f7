// The 4 to 20 mA scale editor on real widgets: entries and the curve, OK with and without
// the save question, Cancel, Clear All, the File menu (Open, Save, their failures), the
// profile-entry mode on a private working copy, the close box, and the main window's Scale
// and Scaling commands and the settings file around it.
#include "app/forms.h"
#include "core/conversion.h"
#include "core/module1.h"
#include "core/point_text.h"
#include "files/profile_file.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "scale_editors/scale_editor.h"
#include "support/locked_folder.h"
#include "support/main_window_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/started_main_window.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

constexpr int kEnter = 13;

// Language rows the editor's messages use.
constexpr int kRowSorry = 54, kRowWarning = 74, kRowNotFound = 77,
              kRowNot420 = 132, kRowFileExists = 144, kRowProfileNotSaved = 191;

// Fixture for the scale editor. Every test starts from a fresh main-window fixture whose language
// rows read "row N", so a test can tell which row a message or caption came from.
class Input420Window : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Module1 &m = module1();
        // Column 1 is the language the rows below are written into. Rows not listed here, such as
        // 191, keep whatever the fixture holds, and that is how a test sees the English fallback
        // text.
        m.languageIndex = 1;
        for (int row : {54, 74, 77, 119, 120, 126, 127, 132, 144, 153, 154, 155})
            m.languageText[row][1] = QStringLiteral("row %1").arg(row);
    }

    // The single editor that forms() keeps. It is created on first use, so calling this before a
    // showing runs the editor's load against whatever the test has seeded.
    static input420 &editor() { return forms().input420(); }

    // Types a point into box K and presses Enter.
    static void enter(ScaleEditor &e, int k, const QString &text)
    {
        // Sets the text and calls the key handler directly, with no real key events. It works on a
        // hidden editor too. Box k stores into point k+3, so box 1 holds the point at 4 mA and box
        // 17 the point at 20 mA.
        e.pointBox(k).setText(text);
        e.Text_KeyUp(k, kEnter, 0);
    }

    // A usable shared profile as the settings file seeds it: 0 at 4 mA, 100 at 20 mA.
    static void seedDiagonal()
    {
        Module1 &m = module1();
        // With these two points the interpolation gives table[12] = 0 + (12-4)*100/16 = 50 and a
        // slope of 100/16 = 6.25 per mA.
        m.ma420Points[4] = 0.0;
        m.ma420Points[20] = 100.0;
        m.currentUnits = "bar";
    }

    // Shows the editor from the Scale command's side (modally); `whileShown` must end it.
    void showForScaleAnd(const std::function<void(input420 &)> &whileShown)
    {
        bool ran = false;
        // The hook is registered before showForScale, because a modal showing returns only after
        // the window closes. A body that forgets to close it is hidden here, so the test fails
        // instead of hanging.
        whenShownModally<input420>(qApp, [&](input420 &e) {
            ran = true;
            whileShown(e);
            if (e.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                e.hide();
            }
        });
        editor().showForScale();
        // Catches a showing that was never modal, or never happened, so the body's checks did not
        // run.
        EXPECT_TRUE(ran);
    }

    QList<Dynamic> sharedPoints() const
    {
        QList<Dynamic> p;
        // Points 4 to 20: the 17 values a 4 to 20 file holds.
        for (int i = 4; i <= 20; ++i)
            p << module1().ma420Points[i];
        return p;
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // True only when the messages shown match these rows in the same order and number. An extra or
    // a missing message makes it false.
    bool messageRows(std::initializer_list<int> rows) const
    {
        QStringList want;
        for (int r : rows)
            want << QStringLiteral("row %1").arg(r);
        QStringList got;
        for (const platform::MsgBoxCall &c : ui.messages)
            got << c.text;
        return want == got;
    }
};

TEST_F(Input420Window, PointsTypedInTheBoxesDrawTheCurveAndFillTheSharedTable)
{
    showForScaleAnd([&](input420 &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        EXPECT_EQ(e.caption(), "4 to 20 ma");
        EXPECT_TRUE(e.Command1.isVisible());
        EXPECT_FALSE(e.Command3.isVisible());
        EXPECT_FALSE(e.Label26.isVisible());
        // Keyboard: the text, Enter; the Down arrow moves on to the next box.
        e.pointBox(1).setFocus();
        // Typing goes through real key events here, so the focus moves are the editor's own.
        QTest::keyClicks(&e.pointBox(1), "0");
        QTest::keyClick(&e.pointBox(1), Qt::Key_Return);
        EXPECT_TRUE(e.pointBox(1).hasFocus());
        QTest::keyClick(&e.pointBox(1), Qt::Key_Down);
        EXPECT_TRUE(e.pointBox(2).hasFocus());
        e.pointBox(17).setFocus();
        QTest::keyClicks(&e.pointBox(17), "100");
        QTest::keyClick(&e.pointBox(17), Qt::Key_Up);  // leaving the box accepts its text
        EXPECT_TRUE(e.pointBox(16).hasFocus());
        QTest::keyClicks(&e.Text18, "psi");

        const Module1 &m = module1();
        EXPECT_TRUE(m.ma420Points[4].isText());
        EXPECT_EQ(m.ma420Points[20].toText(), "100");
        // The values here follow from 0 at 4 mA and 100 at 20 mA, the same numbers as the seeded
        // diagonal. The typed points themselves are stored as text, not numbers.
        EXPECT_EQ(m.ma420ScaleTable[12].toNumber(), 50);
        EXPECT_EQ(m.ma420ScaleSlope[20].toNumber(), 6.25);
        EXPECT_EQ(m.profileNotApplied, 0);
        EXPECT_EQ(m.currentUnits, "psi");
        // The first segment starts at the 0 point and the last one ends at the 100 point, and the
        // assertions fix those as 3000 and 1000 in the curve's coordinates.
        EXPECT_EQ(e.curveLine(1).y1(), 3000);
        EXPECT_EQ(e.curveLine(16).y2(), 1000);
        EXPECT_EQ(e.Label24.caption(), platform::formatNumber(100, "####.##"));
        EXPECT_EQ(e.Label25.caption(), "psi");
        EXPECT_TRUE(e.Label23.isVisible());
        e.Command2.click();
    });
}

struct BoxCase {
    const char *typed;
    bool accepted;
};

TEST_F(Input420Window, ABoxAcceptsOnlyNumbersAndRestoresTheStoredPointOtherwise)
{
    // Accepted cases include the empty text and leading zeros. Refused cases cover a comma, an
    // exponent, a bare or leading sign, a second point and a fraction.
    const BoxCase cases[] = {{"-12.5", true}, {"007", true}, {"", true}, {"0", true},
                             {"abc", false}, {"5,0", false}, {"1e3", false}, {"1/2", false},
                             {"-", false}, {"1.2.3", false}, {"+5", false}};
    module1().ma420Points[9] = 12.5;  // seeded number: the box shows it with "." and restores it so
    input420 &e = editor();
    for (const BoxCase &c : cases) {
        // Reset on every pass. An accepted case stores its text in point 9, and without the reset
        // the next refused case would restore that text instead of 12.5.
        module1().ma420Points[9] = 12.5;
        e.pointBox(6).setText(c.typed);
        // Box 6 stores into point 9 (6 + 3).
        e.Text_KeyUp(6, kEnter, 0);
        const Dynamic &p = module1().ma420Points[9];
        if (c.accepted) {
            EXPECT_TRUE(p.isText() && p.toText() == c.typed) << c.typed;
        } else {
            EXPECT_TRUE(p.isNumber()) << c.typed;
            EXPECT_EQ(e.pointBox(6).text(), "12.5") << c.typed;
        }
    }
}

TEST_F(Input420Window, LeavingABoxWithARefusedTextKeepsTheFocusThere)
{
    showForScaleAnd([&](input420 &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 20000));
        // Box 3 stores into point 6, which the fixture leaves empty. The refused "x" is therefore
        // replaced by "".
        e.pointBox(3).setFocus();
        QTest::keyClicks(&e.pointBox(3), "x");
        QTest::keyClick(&e.pointBox(3), Qt::Key_Down);
        EXPECT_TRUE(e.pointBox(3).hasFocus());
        EXPECT_EQ(e.pointBox(3).text(), "");
        e.Command2.click();
    });
}

TEST_F(Input420Window, OkWithoutAnEditAsksNothingAndLeavesTheProfileApplied)
{
    seedDiagonal();
    // Nothing was edited, so OK applies the seeded profile without asking. The seeded units reach
    // the name table under input type 29.
    showForScaleAnd([](input420 &e) { e.Command1.click(); });
    const Module1 &m = module1();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.profileChanged, 0);
    EXPECT_EQ(m.profileNotApplied, 0);
    EXPECT_EQ(m.unitNames[29], "bar");
}

TEST_F(Input420Window, OkAfterAnEditAsksToSaveAndNoAppliesWithoutSaving)
{
    seedDiagonal();
    // The answer to the save question. No still applies the edited profile (profileNotApplied is
    // 0) and opens no file dialog.
    ui.queueAnswer(platform::vbNo);
    showForScaleAnd([](input420 &e) {
        enter(e, 9, "40");
        e.Command1.click();
    });
    const Module1 &m = module1();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "row 126");
    EXPECT_EQ(ui.messages[0].title, "row 127");
    EXPECT_EQ(ui.messages[0].style, 36);
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    EXPECT_EQ(m.profileChanged, 1);
    EXPECT_EQ(m.profileNotApplied, 0);
}

TEST_F(Input420Window, OkYesSavesAFileWithTheExtension)
{
    seedDiagonal();
    ui.queueAnswer(platform::vbYes);
    // Named without the extension. The file is written as plant.420, while profileName keeps the
    // name as typed.
    ui.queueFileName(path("plant"));
    showForScaleAnd([](input420 &e) {
        // Changing only the units counts as an edit: the question is asked and answered Yes.
        e.Text18.setText("mbar");
        e.Command1.click();
    });
    const Module1 &m = module1();
    ASSERT_EQ(ui.fileDialogs.size(), 1);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].options.filter, "4 to 20 files (*.420)|*.420");
    const ProfileReadResult r = readProfileFile(path("plant.420"), "4to20file", 17);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.content.units, "mbar");
    EXPECT_EQ(r.content.points[0].toNumber(), 0);  // the seeded number stays bare
    EXPECT_EQ(m.profileName, path("plant"));
    EXPECT_EQ(m.unitNames[29], "mbar");
    EXPECT_EQ(m.profileChanged, 1);
}

TEST_F(Input420Window, OkYesWithTheSaveDialogCancelledKeepsTheWindowOpen)
{
    seedDiagonal();
    ui.queueAnswer(platform::vbYes);
    // Yes, then a cancelled file dialog. OK stops with the window open and the flag set, and the
    // Cancel that follows restores point 9 to empty, since the seed sets only points 4 and 20.
    ui.queueFileCancel();
    showForScaleAnd([](input420 &e) {
        enter(e, 9, "40");
        e.Command1.click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.dialogCancelled, 1);
        e.Command2.click();
    });
    EXPECT_EQ(module1().profileNotApplied, 1);
    EXPECT_EQ(module1().ma420Points[9].isEmpty(), true);  // Cancel restored the snapshot
}

TEST_F(Input420Window, OkWithAnEmptyUnitsBoxMakesTheUnitsTwoBlanks)
{
    seedDiagonal();
    ui.queueAnswer(platform::vbNo);
    showForScaleAnd([](input420 &e) {
        // An empty units box is stored as two blanks, both in the current units and in the name
        // table.
        e.Text18.setText("");
        e.Command1.click();
    });
    EXPECT_EQ(module1().currentUnits, "  ");
    EXPECT_EQ(module1().unitNames[29], "  ");
}

TEST_F(Input420Window, CancelPutsTheSnapshotBack)
{
    seedDiagonal();
    editor();  // created: its load computes the seeded profile
    Module1 &m = module1();
    // Read after the load and before the showing, so they are the values that Cancel must put
    // back.
    const Dynamic table12 = m.ma420ScaleTable[12], slope7 = m.ma420ScaleSlope[7];
    showForScaleAnd([](input420 &e) {
        enter(e, 1, "50");
        e.Text18.setText("kPa");
        // Units change live while the editor is open, and Cancel undoes them as well.
        EXPECT_EQ(module1().currentUnits, "kPa");
        e.Command2.click();
    });
    EXPECT_TRUE(m.ma420Points[4].isNumber());
    EXPECT_EQ(m.ma420ScaleTable[12].toNumber(), table12.toNumber());
    EXPECT_EQ(m.ma420ScaleSlope[7].toNumber(), slope7.toNumber());
    EXPECT_EQ(m.currentUnits, "bar");
    EXPECT_EQ(m.unitNames[29], "bar");
    EXPECT_EQ(m.profileNotApplied, 1);
}

TEST_F(Input420Window, ClearAllEmptiesEveryPointAndTheUnitsButKeepsTheName)
{
    seedDiagonal();
    module1().profileName = "/p/plant";
    showForScaleAnd([](input420 &e) {
        EXPECT_EQ(e.Frame1.caption(), "/p/plant");
        // Clear All empties every point and makes the table entries text. It clears the frame
        // caption but keeps profileName, which is still "/p/plant" after OK.
        e.Command4.click();
        const Module1 &m = module1();
        for (int i = 4; i <= 20; ++i)
            EXPECT_EQ(m.ma420Points[i].toText(), "");
        EXPECT_TRUE(m.ma420ScaleTable[12].isText());
        EXPECT_EQ(m.currentUnits, "");
        EXPECT_EQ(e.Frame1.caption(), "");
        EXPECT_FALSE(e.Label24.isVisible());
        EXPECT_EQ(m.profileNotApplied, 1);
        e.Command1.click();  // fewer than two points: no question, nothing applied
    });
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(module1().profileNotApplied, 1);
    EXPECT_EQ(module1().profileName, "/p/plant");
}

TEST_F(Input420Window, TheCloseBoxAndEscapeOfTheModalShowingAreCancel)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        seedDiagonal();
        showForScaleAnd([escape](input420 &e) {
            enter(e, 9, "40");
            if (escape)
                QTest::keyClick(&e.pointBox(9), Qt::Key_Escape);
            else
                e.close();
            EXPECT_FALSE(e.isVisible());
        });
        // Point 9 is empty again, as after Cancel, in both cases.
        EXPECT_TRUE(module1().ma420Points[9].isEmpty());
        EXPECT_EQ(module1().profileNotApplied, 1);
    }
}

TEST_F(Input420Window, OpenReadsAProfileAndOkCountsItAsChanged)
{
    QList<Dynamic> points;
    for (int i = 4; i <= 20; ++i)
        points << Dynamic(i == 4 ? QString("2") : i == 20 ? QString("34") : QString());
    writeProfileFile(path("in.420"), "4to20file", "l/min", points);
    ui.queueFileName(path("in.420"));
    // An opened file counts as an edit even with nothing typed. OK therefore asks, and this No
    // answers the question.
    ui.queueAnswer(platform::vbNo);
    showForScaleAnd([&](input420 &e) {
        e.mnuOpen1.click();
        EXPECT_EQ(e.Frame1.caption(), path("in.420"));
        EXPECT_EQ(e.pointBox(1).text(), "2");
        EXPECT_EQ(e.Text18.text(), "l/min");
        EXPECT_EQ(module1().currentUnits, "l/min");
        EXPECT_EQ(module1().ma420ScaleTable[12].toNumber(), 18);
        EXPECT_EQ(e.profileFileLoaded, 1);
        e.Command1.click();
    });
    EXPECT_EQ(ui.fileDialogs[0].options.filter, "4 to 20 files (*.420)|*.420");
    EXPECT_FALSE(ui.fileDialogs[0].save);
    EXPECT_EQ(module1().profileChanged, 1);
    EXPECT_EQ(module1().profileName, path("in.420"));
}

TEST_F(Input420Window, ARefusedFileChangesNothingNotEvenTheUnits)
{
    seedDiagonal();
    // Eleven points under another file tag: the wrong kind of profile for this editor.
    QList<Dynamic> eleven(11, Dynamic("5"));
    writeProfileFile(path("volts.10V"), "10vfile", "V", eleven);
    // The right tag but only one point, which is the second file queued.
    test_support::writeFileBytes(path("short.420"), "\"4to20file\",\"rev01\",\"short\"\r\n\"1\"\r\n");
    ui.queueFileName(path("volts.10V"));
    ui.queueFileName(path("short.420"));
    input420 &e = editor();
    const QList<Dynamic> before = sharedPoints();
    e.mnuOpen1.click();
    // The wrong-tag file is reported with the row 132 text under the row 54 title. The short file
    // that follows is refused silently.
    EXPECT_TRUE(messageRows({kRowNot420}));
    EXPECT_EQ(ui.messages[0].title, "row 54");
    e.mnuOpen1.click();  // a short file: no message
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(module1().currentUnits, "bar");
    EXPECT_EQ(e.profileFileLoaded, 0);
    EXPECT_EQ(sharedPoints().size(), before.size());
    EXPECT_TRUE(module1().ma420Points[4].isNumber());
}

TEST_F(Input420Window, OpenOfAMissingFileSaysSoAndAsksAgainUntilCancelled)
{
    ui.queueFileName(path("none.420"));
    ui.queueFileName(path("none.420"));
    // Each missing file gives a message and a new dialog. Only the cancel ends the loop, so the
    // result is three dialogs and two messages.
    ui.queueFileCancel();
    editor().mnuOpen1.click();
    EXPECT_EQ(ui.fileDialogs.size(), 3);
    EXPECT_TRUE(messageRows({kRowNotFound, kRowNotFound}));
}

TEST_F(Input420Window, SaveWithFewerThanTwoPointsShowsNoDialog)
{
    // One point only; saving needs at least two. The reply is a fixed English text, double space
    // included, rather than a language row.
    module1().ma420Points[5] = "3";
    editor().mnuSave1.click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "No data to save.  Enter some values.");
    EXPECT_EQ(ui.messages[0].title, "row 54");
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
}

TEST_F(Input420Window, SaveOntoAnExistingFileAsksAndNoShowsTheDialogAgain)
{
    seedDiagonal();
    ASSERT_TRUE(test_support::writeFileBytes(path("old.420"), "old"));
    ui.queueFileName(path("old.420"));
    // No to replacing shows the dialog again. The Cancel answer to the second question ends the
    // save without writing, so the file still holds "old".
    ui.queueAnswer(platform::vbNo);
    ui.queueFileName(path("old.420"));
    ui.queueAnswer(platform::vbCancel);
    editor().mnuSave1.click();
    EXPECT_EQ(ui.fileDialogs.size(), 2);
    EXPECT_TRUE(messageRows({kRowFileExists, kRowFileExists}));
    EXPECT_EQ(ui.messages[0].style, 275);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("row %1").arg(kRowWarning));
    EXPECT_EQ(test_support::fileBytes(path("old.420")), "old");

    ui.queueFileName(path("old.420"));
    // Yes replaces the file. profileName is set without the .420 extension.
    ui.queueAnswer(platform::vbYes);
    editor().mnuSave1.click();
    EXPECT_TRUE(readProfileFile(path("old.420"), "4to20file", 17).ok());
    EXPECT_EQ(module1().profileName, path("old"));
}

TEST_F(Input420Window, AFailedSaveIsReportedOnceAndKeepsTheWindowOpen)
{
    seedDiagonal();
    ui.queueAnswer(platform::vbYes);
    // The folder does not exist under the test folder, so writing fails after Yes.
    ui.queueFileName(path("no/such/folder/p"));
    showForScaleAnd([&](input420 &e) {
        enter(e, 9, "40");
        e.Command1.click();
        EXPECT_TRUE(e.isVisible());
        e.Command2.click();
    });
    ASSERT_EQ(ui.messages.size(), 2);  // the save question, then the failure
    // The language file has no row for it here: the English text stands in. The file is
    // named once, the system's reason after it.
    EXPECT_TRUE(ui.messages[1].text.startsWith("The profile could not be saved.\n\n" +
                                               QDir::toNativeSeparators(path("no/such/folder/p.420")) + "\n\n"))
        << ui.messages[1].text.toStdString();
    EXPECT_EQ(ui.messages[1].text.count("no/such/folder"), 1) << ui.messages[1].text.toStdString();
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("row %1").arg(kRowSorry));
    EXPECT_EQ(module1().profileName, "");

    // With the row, its text.
    module1().languageText[kRowProfileNotSaved][1] = QStringLiteral("row 191");
    ui.messages.clear();
    ui.queueAnswer(platform::vbYes);
    ui.queueFileName(path("no/such/folder/p"));
    showForScaleAnd([&](input420 &e) {
        enter(e, 9, "41");
        e.Command1.click();
        e.Command2.click();
    });
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].text.startsWith("row 191\n\n")) << ui.messages[1].text.toStdString();
}

TEST_F(Input420Window, SaveInAFolderWhereNoFileCanBeCreatedNamesItAndKeepsTheOldFile)
{
    seedDiagonal();
    test_support::LockedFolder locked;
    const QString file = locked.path("old.420");
    ASSERT_TRUE(test_support::writeFileBytes(file, "old"));
    // Some systems cannot lock a folder against file creation, and on those the test is skipped.
    if (!locked.lock())
        GTEST_SKIP() << locked.why();
    ui.queueFileName(file);
    ui.queueAnswer(platform::vbYes);  // replace it
    editor().mnuSave1.click();
    // Unlocked before the assertions. A failing ASSERT returns at once and would otherwise leave
    // the temporary folder locked.
    locked.unlock();

    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].text.startsWith("The profile could not be saved."));
    EXPECT_TRUE(ui.messages[1].text.contains(QDir::toNativeSeparators(locked.folder()))) << ui.messages[1].text.toStdString();
    EXPECT_EQ(test_support::fileBytes(file), "old");
    EXPECT_EQ(module1().profileName, "");
}

TEST_F(Input420Window, EntryModeEditsAPrivateCopyAndCloseDropsIt)
{
    seedDiagonal();
    input420 &e = editor();
    Module1 &m = module1();
    const ConversionInputs before = ConversionInputs::from(m);
    // A reading converted through the shared profile. Comparing it before and after shows that
    // entry mode never touched the live conversion.
    const auto live = [&] { return convertReadingValue(1000, 29, 1, ConversionInputs::from(m)); };
    const std::optional<double> liveBefore = live();

    // Entry mode shows Close (Command3) and its labels instead of OK and Cancel, and the editor
    // works on a private copy.
    e.showForEntry();
    EXPECT_TRUE(e.Command3.isVisible());
    EXPECT_TRUE(e.Label26.isVisible());
    EXPECT_TRUE(e.Label27.isVisible());
    EXPECT_FALSE(e.Command1.isVisible());
    EXPECT_FALSE(e.Command2.isVisible());
    enter(e, 1, "500");
    e.Text18.setText("ft");
    EXPECT_EQ(e.Label25.caption(), "ft");
    ui.queueFileName(path("entered"));
    // Saving in entry mode writes the private copy to disk. It sets neither the shared profile nor
    // profileName.
    e.mnuSave1.click();
    EXPECT_TRUE(readProfileFile(path("entered.420"), "4to20file", 17).ok());
    // The shared profile, units and name, and so the live reading, are untouched.
    EXPECT_TRUE(m.ma420Points[4].isNumber());
    EXPECT_EQ(m.currentUnits, "bar");
    EXPECT_EQ(m.profileName, "");
    EXPECT_EQ(live(), liveBefore);

    e.Command3.click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.inEntryMode());
    // Closing drops the copy. The conversion inputs equal those taken before entry mode began.
    EXPECT_EQ(ConversionInputs::from(m).ma420.value, before.ma420.value);

    // The next showing from the Scale command has OK and Cancel and the shared profile.
    showForScaleAnd([](input420 &e) {
        EXPECT_TRUE(e.Command1.isVisible());
        EXPECT_FALSE(e.Command3.isVisible());
        EXPECT_EQ(e.pointBox(1).text(), "0");
        e.Command2.click();
    });
}

TEST_F(Input420Window, TheCloseBoxAndEscapeInEntryModeAreClose)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        seedDiagonal();
        input420 &e = editor();
        e.showForEntry();
        enter(e, 1, "500");
        // In entry mode both ways out behave as Close: the typed 500 never reaches the shared
        // point 4.
        if (escape)
            QTest::keyClick(&e.pointBox(1), Qt::Key_Escape);
        else
            e.close();
        EXPECT_FALSE(e.isVisible());
        EXPECT_FALSE(e.inEntryMode());
        EXPECT_TRUE(module1().ma420Points[4].isNumber());
    }
}

TEST_F(Input420Window, PrintPutsTheWindowOnTheDefaultPrinterOrAsksForOne)
{
    input420 &e = editor();
    // An accepted print with no dialog stands for a default printer. The PDF's size shows that
    // something was printed.
    ui.queuePrintAccept(path("editor.pdf"));  // a default printer
    e.mnuPrint.click();
    EXPECT_EQ(ui.printDialogs, 0);
    EXPECT_GT(test_support::fileBytes(path("editor.pdf")).size(), 1000);

    // No default printer: the print dialog, here printing to a PDF file.
    ui.queuePrintCancel();
    ui.queuePrintAccept(path("chosen.pdf"));
    e.mnuPrint.click();
    EXPECT_EQ(ui.printDialogs, 1);
    EXPECT_GT(test_support::fileBytes(path("chosen.pdf")).size(), 1000);

    // ... and the dialog cancelled: nothing printed, nothing said.
    e.mnuPrint.click();
    EXPECT_EQ(ui.printDialogs, 2);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// --- The main window around it ---

class Input420Commands : public Input420Window {
protected:
    // Starts the main window with its timers stopped, so no polling changes the module state
    // during a test.
    Log1 &start()
    {
        Log1 &w = test_support::startMainWindowOnPort(1);
        test_support::stopTimers(w);
        return w;
    }

    // A downloaded recording of a 4 to 20 mA logger on screen, the same logger connected.
    static void downloaded(Log1 &w, int recordingType = 29)
    {
        Module1 &m = module1();
        // Input type 29, whose name-table entry the editor's units go to. The recording's own type
        // can be set apart from it.
        m.inputType = 29;
        m.dataFromFile = 0;
        m.downloadProgress = 100;
        // Marked saved and shown in "old" units, so a test can see whether Scale converted the
        // recording and marked it unsaved.
        m.dataSaved = 1;
        w.recordingInputType = recordingType;
        m.displayUnits = "old";
    }
};

TEST_F(Input420Commands, ScaleAppliesAChangedProfileToTheRecordingAndMarksItUnsaved)
{
    Log1 &w = start();
    seedDiagonal();
    downloaded(w);
    ui.queueAnswer(platform::vbNo);
    whenShownModally<input420>(qApp, [](input420 &e) {
        // The open flag is 1 only while the modal showing lasts.
        EXPECT_EQ(module1().scaleEditorOpen, 1);
        enter(e, 9, "40");
        e.Command1.click();
    });
    w.mnuScale_Click();
    const Module1 &m = module1();
    EXPECT_EQ(m.scaleEditorOpen, 0);
    EXPECT_EQ(m.dataSaved.numberOr(-1), 0);
    // The row 67 text stands in Label16 once the recording has been converted and left unsaved.
    EXPECT_EQ(w.Label16.caption(), m.langText(67));
    EXPECT_EQ(m.displayUnits, "bar");
}

TEST_F(Input420Commands, ScaleLeavesARecordingOfAnotherInputTypeAlone)
{
    Log1 &w = start();
    seedDiagonal();
    // A recording of another type: the changed profile neither converts it nor marks it unsaved.
    downloaded(w, 22);
    ui.queueAnswer(platform::vbNo);
    whenShownModally<input420>(qApp, [](input420 &e) {
        enter(e, 9, "40");
        e.Command1.click();
    });
    w.mnuScale_Click();
    EXPECT_EQ(module1().displayUnits, "old");
    EXPECT_EQ(module1().dataSaved.numberOr(-1), 1);
}

TEST_F(Input420Commands, ScalingShowsTheEditorInEntryModeAndScaleThenOnlyBringsItToTheFront)
{
    Log1 &w = start();
    seedDiagonal();
    downloaded(w);
    // The Scaling command shows the editor without blocking, in entry mode, and sets
    // profileEntryMode until Close.
    w.mnu420sca.click();
    input420 &e = editor();
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(e.inEntryMode());
    EXPECT_FALSE(e.shownModally());
    EXPECT_EQ(module1().profileEntryMode, 1);
    enter(e, 9, "40");
    // With the editor already open in entry mode, Scale neither opens a modal showing nor sets the
    // open flag.
    w.mnuScale_Click();  // returns at once: no modal showing, nothing converted
    EXPECT_TRUE(e.inEntryMode());
    EXPECT_EQ(module1().scaleEditorOpen, 0);
    EXPECT_EQ(module1().displayUnits, "old");
    e.Command3.click();
    EXPECT_EQ(module1().profileEntryMode, 0);
}

TEST_F(Input420Commands, TheProfileIsKeptInTheSettingsFileAcrossARestart)
{
    Log1 &w = start();
    EXPECT_EQ(w.mnu420sca.caption(), module1().langText(27));
    EXPECT_EQ(editor().Command4.caption(), module1().langText(154));
    module1().inputType = 29;
    ui.queueAnswer(platform::vbNo);
    whenShownModally<input420>(qApp, [](input420 &e) {
        enter(e, 1, "4");
        // Points of 4 at 4 mA and 20.5 at 20 mA, so after the restart the slope at 4 mA is
        // (20.5-4)/16 = 16.5/16.
        enter(e, 17, "20.5");
        e.Text18.setText("degC");
        e.Command1.click();
    });
    w.mnuScale_Click();
    // Exit writes the settings file. The code list shows that the program ended once, with 0.
    w.mnuExit_Click();
    ASSERT_EQ(endCodes, QList<int>{0});

    platform::destroyAllForms();
    // Forms and module state are cleared, so every value checked below comes from the settings
    // file that was read again.
    resetModule1();
    forms().Log1();  // the settings file written at exit is read again
    const Module1 &m = module1();
    EXPECT_EQ(m.profileNotApplied, 0);
    EXPECT_EQ(m.unitNames[29], "degC");
    EXPECT_EQ(m.ma420ScaleTable[20].toNumber(), 20.5);
    EXPECT_DOUBLE_EQ(m.ma420ScaleSlope[4].toNumber(), 16.5 / 16);
    // Every box the start-up filled can be left again.
    input420 &e = editor();
    // Every box that the restart filled from the settings must pass the same check a typed entry
    // passes, or leaving it would be refused.
    for (int k = 1; k <= 17; ++k)
        EXPECT_TRUE(scale::pointTextAccepted(e.pointBox(k).text())) << e.pointBox(k).text().toStdString();
}

} // namespace
