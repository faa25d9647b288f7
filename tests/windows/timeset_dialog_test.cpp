// The date and time dialog on real widgets: reading the clock, the tick, the arrows, OK's
// clock offset and Cancel's effect on a pending download.
#include "core/module1.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "platform/date_serial.h"
#include "platform/form_registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using app::frmTimeset;
using app::module1;
using platform::makeDateSerial;

namespace {

// These are installed as language texts 102 to 113 in column 1, the column languageIndex 1 picks,
// so the dialog's month names are these; monthNames() counts from 1, with January at 1.
const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

class DialogsTimesetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a reset Module1, a PC clock that reads pcTime, and the English
        // month texts. It ends by destroying the dialog, so the next test's dialog() builds and
        // loads a new one.
        app::resetModule1();
        // Two seconds before midnight on 28 February of a leap year: two ticks carry the dialog's
        // clock over midnight into 29 February, which several tests below rely on.
        pcTime = makeDateSerial(2024, 2, 28, 23, 59, 58);
        // The lambda reads pcTime through this at each call, so a test that changes pcTime later
        // moves the clock the code sees.
        platform::setClockForTests([this] { return pcTime; });
        module1().languageIndex = 1;
        // Row 102 + k, column 1: month k + 1 in the language chosen above.
        for (int k = 0; k < 12; ++k)
            module1().languageText[102 + k][1] = kMonths[k];
    }
    void TearDown() override
    {
        platform::destroyAllForms();
        platform::resetClock();
        app::resetModule1();
    }

    // The single dialog of the form registry; as the first test shows, creating it fills the boxes
    // from the present time without showing it.
    frmTimeset &dialog() { return platform::form<frmTimeset>(); }

    // Box values in the order month, day, year, hour, minute, second.
    QStringList boxes()
    {
        frmTimeset &d = dialog();
        return {d.Text1.text(), d.Text2.text(), d.Text3.text(),
                d.Text4.text(), d.Text5.text(), d.Text6.text()};
    }

    // Shows the dialog modally and runs `whileShown` inside the modal loop, once the window
    // is active, as a user would.
    void showModalAnd(const std::function<void(frmTimeset &)> &whileShown)
    {
        frmTimeset &d = dialog();
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, so the lambda runs inside the
        // loop that showModal starts, not before the dialog is up.
        QTimer::singleShot(0, [&] {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
            whileShown(d);
            if (d.isVisible())  // a step that did not close it: leave the loop anyway
                d.hide();
        });
        // Blocks until the dialog is hidden, by the callback's own step or by the hide above.
        d.showModal();
        // ran proves the callback was reached; the next check proves the modal loop ended with the
        // dialog hidden.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(d.isVisible());
    }

    // The PC time as a date serial in days, so 30.0 / 86400 is thirty seconds and 1.0 / 1440 is a
    // minute.
    double pcTime = 0;
};

} // namespace

TEST_F(DialogsTimesetWindow, LoadReadsPresentTimeAndStartsOneSecondClock)
{
    // With an offset of 1.0 the present time is pcTime minus one day: 28 February 23:59:58 becomes
    // 27 February 23:59:58, which the boxes and clockDay show.
    module1().clockOffset = 1.0;  // the program's present time is a day behind the PC's
    frmTimeset &d = dialog();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(boxes(), QStringList({"2", "27", "2024", "23", "59", "58"}));
    EXPECT_EQ(module1().clockDay, 27);
    // The date and time lines stay empty until the first tick.
    EXPECT_EQ(d.Label7.caption(), "");
    EXPECT_EQ(d.Label8.caption(), "");
    EXPECT_EQ(d.Timer1.interval(), 1000);
    EXPECT_EQ(d.monthNames()[1], "January");
    EXPECT_EQ(d.monthNames()[12], "December");
    // 29 because the shown year, 2024, is a leap year.
    EXPECT_EQ(d.daysInMonth()[2], 29);
}

TEST_F(DialogsTimesetWindow, TickShowsFieldsDateLineAndTimeLine)
{
    frmTimeset &d = dialog();
    // Each tick adds one second to the dialog's own fields, not to pcTime, which stays at
    // 23:59:58.
    d.Timer1_Timer();
    EXPECT_EQ(boxes(), QStringList({"2", "28", "2024", "23", "59", "59"}));
    EXPECT_EQ(d.Label7.caption(), " 28 February  2024");  // European order when not 1
    EXPECT_EQ(d.Label8.caption(), " 23:59:59");
    EXPECT_EQ(module1().clockTimeText, " 23:59:59");

    // From here the date line puts the month first.
    module1().usDateFormat = 1;
    d.Timer1_Timer();  // leap year: 29 February
    EXPECT_EQ(boxes(), QStringList({"2", "29", "2024", "0", "0", "0"}));
    EXPECT_EQ(d.Label7.caption(), "February  29,  2024");
    // The hour has no leading zero; minutes and seconds have two digits.
    EXPECT_EQ(d.Label8.caption(), " 0:00:00");
}

TEST_F(DialogsTimesetWindow, WithoutLanguageTextsTheMonthNameIsEmpty)
{
    // With languageIndex set to Dynamic() the month name comes out empty, leaving the date line as
    // day, blank name and year.
    module1().languageIndex = platform::Dynamic();
    pcTime = makeDateSerial(2005, 1, 5, 9, 5, 6);
    frmTimeset &d = dialog();
    d.Timer1_Timer();
    EXPECT_EQ(d.Label7.caption(), " 5   2005");
    // The tick adds one second to 9:05:06.
    EXPECT_EQ(d.Label8.caption(), " 9:05:07");
}

TEST_F(DialogsTimesetWindow, ClockRunsWhileHidden)
{
    frmTimeset &d = dialog();
    // Waits up to 10 s, handling events, for Timer1's own tick to fill the time line while the
    // dialog is never shown.
    const QDeadlineTimer deadline(10000);
    while (d.Label8.caption().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(d.Label8.caption().isEmpty());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogsTimesetWindow, ArrowButtonsChangeTheirFieldAndBox)
{
    frmTimeset &d = dialog();
    d.UpDown1.upButton()->click();
    EXPECT_EQ(d.Text1.text(), "3");
    d.UpDown2.downButton()->click();
    EXPECT_EQ(d.Text2.text(), "27");
    d.UpDown4.upButton()->click();  // 23 wraps to 0
    EXPECT_EQ(d.Text4.text(), "0");
    d.UpDown5.upButton()->click();
    EXPECT_EQ(d.Text5.text(), "0");
    d.UpDown6.downButton()->click();
    EXPECT_EQ(d.Text6.text(), "57");
    d.UpDown3.upButton()->click();
    EXPECT_EQ(d.Text3.text(), "2025");
    // The year arrow also stores the year in Module1.
    EXPECT_EQ(module1().clockYear, 2025);
    // The day keeps 31 when the month changes under it until the next tick cuts it back.
    pcTime = makeDateSerial(2024, 1, 31, 12, 0, 0);
    // Destroying the form makes the next dialog() load again from the new pcTime, 31 January
    // 12:00:00.
    platform::destroyAllForms();
    frmTimeset &e = dialog();
    e.UpDown1.upButton()->click();
    EXPECT_EQ(e.Text2.text(), "31");
    e.Timer1_Timer();
    EXPECT_EQ(e.Text1.text(), "2");
    // After the tick the day is cut to 29, the length of February 2024.
    EXPECT_EQ(e.Text2.text(), "29");
}

TEST_F(DialogsTimesetWindow, FieldsOnScreenShowTheClockThatRanWhileHidden)
{
    frmTimeset &d = dialog();
    d.Timer1.setEnabled(false);  // ticked by hand here
    // What the boxes show, not what they keep for their showing.
    const auto onScreen = [&d] {
        QStringList out;
        for (const QLineEdit *box : {&d.Text1, &d.Text2, &d.Text3, &d.Text4, &d.Text5, &d.Text6})
            out << box->text();
        return out;
    };
    // Two rounds with a different day each, so a showing that reused values left by the first
    // round would fail the second.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        d.Timer1_Timer();  // hidden ticks
        d.Timer1_Timer();
        // Two ticks from 28 February 23:59:58 land on 29 February 0:00:00 while the dialog is
        // hidden.
        EXPECT_EQ(boxes(), QStringList({"2", "29", "2024", "0", "0", "0"}));
        EXPECT_EQ(d.Label8.caption(), " 0:00:00");
        // A different present time for this showing: 1 or 2 March, 8:30:15.
        pcTime = makeDateSerial(2024, 3, showing, 8, 30, 15);
        // Set before each showing because Cancel resets the flag to 0, as the Cancel test checks.
        module1().clockFromMenu = 1;
        showModalAnd([&](frmTimeset &) {
            const QString day = QString::number(showing);
            // The showing replaces the hidden clock's values with the present time.
            EXPECT_EQ(onScreen(), QStringList({"3", day, "2024", "8", "30", "15"}));
            d.Timer1_Timer();
            EXPECT_EQ(onScreen(), QStringList({"3", day, "2024", "8", "30", "16"}));
            EXPECT_EQ(d.Label8.caption(), " 8:30:16");
            d.UpDown6.upButton()->click();
            d.UpDown1.downButton()->click();
            // Second 16 goes up to 17 and month 3 down to 2; the other fields stay as they were.
            EXPECT_EQ(onScreen(), QStringList({"2", day, "2024", "8", "30", "17"}));
            d.Command3.click();
        });
        // Back to the clock the hidden ticks start from.
        pcTime = makeDateSerial(2024, 2, 28, 23, 59, 58);
        // Form_Activate reloads the fields from the restored pcTime, so the next round's two
        // hidden ticks again end on 29 February 0:00:00.
        d.Form_Activate();
    }
}

TEST_F(DialogsTimesetWindow, OkStoresOffsetOfTheConfirmedTime)
{
    showModalAnd([&](frmTimeset &d) {
        // One hour back on the dialog's clock, while the PC clock moves on 30 seconds.
        d.UpDown4.downButton()->click();
        pcTime += 30.0 / 86400;
        d.Command2.click();
    });
    const app::Module1 &m = module1();
    EXPECT_EQ(m.clockConfirmed, 1);
    EXPECT_EQ(m.skipDownloadRequest, 0);
    // The hour arrow took 23:59:58 to 22:59:58 on 28 February.
    const double confirmed = makeDateSerial(2024, 2, 28, 22, 59, 58);
    // OK measures the offset against the PC clock at the moment of OK: (23:59:58 + 30 s) -
    // 22:59:58 = 1 h 30 s, or 3630 / 86400 days, so presentTime(), pcTime minus the offset, is
    // exactly the confirmed time.
    EXPECT_NEAR(m.clockOffset.toNumber(), pcTime - confirmed, 1e-9);
    EXPECT_NEAR(app::presentTime(), confirmed, 1e-9);
}

TEST_F(DialogsTimesetWindow, OkRightAwayConfirmsWithZeroOffset)
{
    // OK clears a pending request to skip the download.
    module1().skipDownloadRequest = 1;
    showModalAnd([](frmTimeset &d) { d.Command2.click(); });
    // Unchanged fields confirm the present time, so the offset is 0.
    EXPECT_NEAR(module1().clockOffset.toNumber(), 0.0, 1e-9);
    EXPECT_EQ(module1().clockConfirmed, 1);
    EXPECT_EQ(module1().skipDownloadRequest, 0);
}

TEST_F(DialogsTimesetWindow, LeapDayOfACommonYearConfirmsFirstOfMarch)
{
    pcTime = makeDateSerial(2024, 2, 29, 10, 0, 0);
    showModalAnd([](frmTimeset &d) {
        d.UpDown3.downButton()->click();  // 2023, February keeps 29 days
        d.Command2.click();
    });
    // 29 February 2023 does not exist; the confirmed date serial rolls over to 1 March 2023 with
    // the time kept.
    EXPECT_NEAR(app::presentTime(), makeDateSerial(2023, 3, 1, 10, 0, 0), 1e-9);
}

TEST_F(DialogsTimesetWindow, EachShowingStartsFromThePresentTime)
{
    module1().clockFromMenu = 1;
    showModalAnd([](frmTimeset &d) {
        d.UpDown3.upButton()->click();
        d.Command3.click();  // changes dropped
    });
    // The arrow wrote 2025 into Module1, and Cancel leaves it there.
    EXPECT_EQ(module1().clockYear, 2025);
    // Cancel set clockFromMenu back to 0, so it is set again for the second showing.
    module1().clockFromMenu = 1;
    showModalAnd([this](frmTimeset &) {
        // The second showing starts from pcTime, not from the kept 2025.
        EXPECT_EQ(boxes(), QStringList({"2", "28", "2024", "23", "59", "58"}));
    });
}

TEST_F(DialogsTimesetWindow, CancelStopsTheDownloadOnlyWhenNotOpenedFromTheMenu)
{
    // what names the case in failure messages; fromMenu is the flag before showing, and skipAfter
    // is the skipDownloadRequest expected after Cancel.
    struct Case {
        const char *what;
        app::Flag fromMenu;
        app::Flag skipAfter;
    };
    // Cancel after opening from Download asks to skip the download; opened from the menu, it
    // leaves the request at 0.
    const Case cases[] = {{"from Download", 0, 1}, {"from the Time Set menu", 1, 0}};
    for (const Case &c : cases) {
        // Module1 is not reset between the cases, so each case sets every flag it checks.
        app::Module1 &m = module1();
        // A non-zero offset, a quarter day, so that Cancel overwriting it would show.
        m.clockOffset = 0.25;
        m.clockConfirmed = 0;
        m.skipDownloadRequest = 0;
        m.clockFromMenu = c.fromMenu;
        showModalAnd([](frmTimeset &d) {
            d.UpDown3.upButton()->click();
            d.Command3.click();
        });
        EXPECT_EQ(m.skipDownloadRequest, c.skipAfter) << c.what;
        EXPECT_EQ(m.clockFromMenu, 0) << c.what;
        EXPECT_EQ(m.clockConfirmed, 0) << c.what;
        // The raised year is not stored as an offset.
        EXPECT_EQ(m.clockOffset.toNumber(), 0.25) << c.what;
    }
}

TEST_F(DialogsTimesetWindow, CloseBoxCountsAsCancel)
{
    module1().clockFromMenu = 0;
    // Closing counts as Cancel: with clockFromMenu 0 the download is to be skipped.
    showModalAnd([](frmTimeset &d) { d.close(); });
    EXPECT_EQ(module1().skipDownloadRequest, 1);
    EXPECT_EQ(module1().clockConfirmed, 0);
}

TEST_F(DialogsTimesetWindow, HidingFromOutsideLeavesTheFlags)
{
    module1().skipDownloadRequest = 0;
    // hide() alone runs neither OK nor Cancel: no flag changes and no offset is stored.
    showModalAnd([](frmTimeset &d) { d.hide(); });
    EXPECT_EQ(module1().skipDownloadRequest, 0);
    EXPECT_EQ(module1().clockConfirmed, 0);
    EXPECT_TRUE(module1().clockOffset.isEmpty());
}

TEST_F(DialogsTimesetWindow, UnconfirmedStoreKeepsTheTimeUnconfirmed)
{
    module1().clockConfirmed = 1;
    module1().skipDownloadRequest = 1;
    frmTimeset &d = dialog();
    // Minute 59 down to 58 puts the dialog one minute behind pcTime, at 23:58:58.
    d.UpDown5.downButton()->click();
    d.storeClockOffsetUnconfirmed();
    // The offset is pcTime minus the dialog time, one minute, which is 1 / 1440 day.
    EXPECT_NEAR(module1().clockOffset.toNumber(), 1.0 / 1440, 1e-9);
    // Both flags are cleared even though each was 1 before.
    EXPECT_EQ(module1().clockConfirmed, 0);
    EXPECT_EQ(module1().skipDownloadRequest, 0);
}
