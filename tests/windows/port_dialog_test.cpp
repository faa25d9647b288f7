// The port selection dialog on real widgets, driving the main window's serial port on the
// in-memory device: the option of the stored port, OK with a port or "No Logger", a missing
// or refused device, and Cancel.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/frmPort/frmPort.h"
#include "main_window/log1.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QFile>
#include <QTest>

using namespace app;
using platform::Dynamic;

namespace {

// The fixture supplies the in-memory port and the recorded message boxes (ui) that the tests read.
class DialogsPortWindow : public test_support::MainWindowTest {
protected:
    // The main window started with the stored port `storedPort`, its port open.
    Log1 &startMainWindow(int storedPort)
    {
        Log1 &w = test_support::startMainWindowOnPort(storedPort);
        // Checked here so that later checks on reopening or closing the port start from an open
        // port.
        EXPECT_TRUE(w.MSComm1.portOpen());
        return w;
    }

    // Shows the port dialog modally; once it is active, checks `option` and clicks OK, then
    // runs `afterOk` while the dialog may still be up; a dialog still shown is cancelled.
    void chooseInDialog(platform::OptionButton frmPort::*option,
                        const std::function<void(frmPort &)> &afterOk = {})
    {
        frmPort &d = forms().frmPort();
        // The single shot fires only after showModal has entered its event loop, so every click
        // happens while the dialog is up and modal.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
            (d.*option).click();
            d.Command1.click();
            if (afterOk)
                afterOk(d);
            // When OK leaves the dialog up, as a missing device does, Cancel closes it so that
            // showModal returns and the test does not hang.
            if (d.isVisible())
                d.Command2.click();
        });
        d.showModal();
        EXPECT_FALSE(d.isVisible());
    }
};

} // namespace

TEST_F(DialogsPortWindow, LoadChecksTheOptionOfTheStoredPort)
{
    struct Case {
        Int16 commPort;
        int checked;  // 1..5, 0 = none
    };
    // Stored ports 1, 2 and 4 check their own option, 0 checks the fifth ("No Logger"), and 7 and
    // -1 match no option, so all stay unchecked.
    const Case cases[] = {{1, 1}, {2, 2}, {4, 4}, {0, 5}, {7, 0}, {-1, 0}};
    for (const Case &c : cases) {
        module1().commPort = c.commPort;
        // The first touch loads the form, and loading reads the stored port, so commPort must be
        // set before this call.
        frmPort &d = forms().frmPort();
        const platform::OptionButton *options[] = {&d.Option1, &d.Option2, &d.Option3, &d.Option4,
                                                   &d.Option5};
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(options[k - 1]->value(), k == c.checked)
                << "commPort " << c.commPort << ", option " << k;
        EXPECT_FALSE(d.isVisible());
        // The next case then loads a new form that reads the new commPort.
        platform::destroyAllForms();
    }
}

TEST_F(DialogsPortWindow, OkWithAPortReopensItAndAsksForAStatusHeader)
{
    Log1 &w = startMainWindow(1);
    Module1 &m = module1();
    // Starting suspended and not ready lets the test show that OK clears the suspension and marks
    // the port ready.
    m.linkSuspended = 1;
    m.portReady = 0;
    chooseInDialog(&frmPort::Option3);
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(w.MSComm1.commPort(), 3);
    // The last device opened is COM 3's path, which shows the port was really opened again and not
    // only renumbered.
    EXPECT_EQ(port->openedDevices().last(), platform::CommPort::devicePath(3));
    EXPECT_EQ(m.commPort, 3);
    EXPECT_EQ(m.portReady, Dynamic(1));
    EXPECT_EQ(m.linkState, Dynamic(1));
    EXPECT_EQ(m.linkSuspended, Dynamic(0));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DialogsPortWindow, OkWithTheSamePortClosesAndOpensItAgain)
{
    Log1 &w = startMainWindow(2);
    // Counted after start-up, so exactly one more open means OK closed and reopened the same port
    // instead of leaving it alone.
    const int opens = port->openedDevices().size();
    // Cleared so that the 1 checked afterwards can only come from OK.
    module1().linkState = 0;
    chooseInDialog(&frmPort::Option2);
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(port->openedDevices().size(), opens + 1);
    EXPECT_EQ(module1().linkState, Dynamic(1));
}

TEST_F(DialogsPortWindow, NoLoggerSuspendsTheLinkAndKeepsTheStoredPort)
{
    // "No Logger" checked, or no option at all (a stored port the dialog does not offer).
    for (const bool noneChecked : {false, true}) {
        Log1 &w = startMainWindow(2);
        Module1 &m = module1();
        // A nonzero value, so the reset to 0 is visible.
        m.inputType = 16;
        if (noneChecked) {
            frmPort &d = forms().frmPort();
            // With every option cleared, the OK handler is called directly, without showing the
            // dialog.
            for (platform::OptionButton *o : {&d.Option1, &d.Option2, &d.Option3, &d.Option4, &d.Option5})
                o->setValue(false);
            d.Command1_Click();
            EXPECT_FALSE(d.isVisible());
        } else {
            chooseInDialog(&frmPort::Option5);
        }
        EXPECT_FALSE(w.MSComm1.portOpen()) << noneChecked;
        EXPECT_EQ(m.linkSuspended, Dynamic(1)) << noneChecked;
        EXPECT_EQ(m.portReady, Dynamic(0)) << noneChecked;
        EXPECT_EQ(m.inputType, Dynamic(0)) << noneChecked;
        // No Logger leaves the stored port as it was.
        EXPECT_EQ(m.commPort, 2) << noneChecked;
        // Each pass starts a new main window, so forms, loglang.txt and Module1 are cleared first.
        platform::destroyAllForms();
        QFile::remove("loglang.txt");
        resetModule1();
    }
}

TEST_F(DialogsPortWindow, MissingDeviceIsReportedAndTheDialogStays)
{
    Log1 &w = startMainWindow(1);
    Module1 &m = module1();
    // Every open fails with this error until it is set back to 0.
    port->setOpenError(platform::ErrDeviceUnavailable);
    bool stayedUp = false;
    // Records whether the dialog is still up right after OK; chooseInDialog then cancels it.
    chooseInDialog(&frmPort::Option3, [&](frmPort &d) { stayedUp = d.isVisible(); });
    EXPECT_TRUE(stayedUp);
    ASSERT_EQ(ui.messages.size(), 1);
    // The port is named by the number of the checked option, here COM 3.
    EXPECT_EQ(ui.messages[0].text, "COM 3 is not available.");
    EXPECT_EQ(ui.messages[0].icon, platform::vbExclamation);
    EXPECT_EQ(ui.messages[0].buttons, platform::vbOKOnly);
    // Checking that text 54 is not empty keeps this equality from passing as empty against empty.
    EXPECT_EQ(ui.messages[0].title, m.langText(54));
    EXPECT_FALSE(m.langText(54).isEmpty());
    EXPECT_FALSE(w.MSComm1.portOpen());
    EXPECT_EQ(m.portReady, Dynamic(0));
    // The chosen port is stored even though it failed to open.
    EXPECT_EQ(m.commPort, 3);
    EXPECT_EQ(m.linkState, Dynamic(1));
}

TEST_F(DialogsPortWindow, MissingDeviceThenAnotherPortThatWorks)
{
    Log1 &w = startMainWindow(1);
    port->setOpenError(platform::ErrDeviceUnavailable);
    // Runs after the failed OK: the error is cleared, COM 2 is chosen and OK is clicked again, and
    // this time the dialog closes.
    chooseInDialog(&frmPort::Option4, [&](frmPort &d) {
        port->setOpenError(0);
        d.Option2.click();
        d.Command1.click();
    });
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(w.MSComm1.commPort(), 2);
    EXPECT_EQ(module1().portReady, Dynamic(1));
    // Only the first failure produced a message.
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(DialogsPortWindow, RefusedOrFailingDeviceClosesTheDialogWithoutMessage)
{
    struct Case {
        const char *what;
        int error;
    };
    // Both errors differ from an unavailable device, and both close the dialog without a message.
    const Case cases[] = {{"refused", platform::ErrPermissionDenied},
                          {"other failure", platform::ErrPathFileAccess}};
    for (const Case &c : cases) {
        Log1 &w = startMainWindow(1);
        Module1 &m = module1();
        m.linkSuspended = 1;
        m.linkState = 0;
        port->setOpenError(c.error);
        chooseInDialog(&frmPort::Option2);
        EXPECT_TRUE(ui.messages.isEmpty()) << c.what;
        EXPECT_FALSE(w.MSComm1.portOpen()) << c.what;
        // A port that did not open is not marked ready.
        EXPECT_EQ(m.portReady, Dynamic(0)) << c.what;
        // The chosen port is stored although it did not open.
        EXPECT_EQ(m.commPort, 2) << c.what;
        // The status header is asked for again; the link stays as it was.
        EXPECT_EQ(m.linkState, Dynamic(1)) << c.what;
        EXPECT_EQ(m.linkSuspended, Dynamic(1)) << c.what;
        platform::destroyAllForms();
        QFile::remove("loglang.txt");
        resetModule1();
    }
}

TEST_F(DialogsPortWindow, CancelChangesNothingButTheClickedOptionStays)
{
    Log1 &w = startMainWindow(1);
    Module1 &m = module1();
    m.linkState = 0;
    frmPort &d = forms().frmPort();
    // Same pattern as chooseInDialog, but Cancel is clicked instead of OK.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
        d.Option4.click();
        d.Command2.click();
    });
    d.showModal();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(w.MSComm1.portOpen());
    EXPECT_EQ(w.MSComm1.commPort(), 1);
    EXPECT_EQ(m.commPort, 1);
    EXPECT_EQ(m.linkState, Dynamic(0));
    // No activate handler: the next showing still has COM 4 checked.
    bool option4 = false;
    // The second showing reads Option4 before cancelling, which shows the earlier click was kept.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
        option4 = d.Option4.value();
        d.Command2.click();
    });
    d.showModal();
    EXPECT_TRUE(option4);
}
