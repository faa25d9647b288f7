// The date and time dialog on the download road, with the main window on the in-memory port
// and its timers stopped: Download asks for the time while it is not confirmed and its
// Cancel stops the download; the Time Set menu's Cancel never stops a later one; a time
// confirmed from the menu moves the connected logger's recording times.
#include "app/forms.h"
#include "core/module1.h"
#include "core/status_header.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace app;
using test_support::whenShownModally;

namespace {

// A one-byte-layout status header: type 18, logger 513, 100 readings, one day elapsed.
const QByteArray kHeader = QByteArray::fromHex("00 0102 ffff ffff ffff ffff 008001 00 00 12 6300 0000 00");

class DialogsDownloadRoad : public test_support::MainWindowTest {
protected:
    // The main window with a logger answering (link up) and its timers stopped, so the
    // handlers run only when a test calls them.
    Log1 &start()
    {
        Log1 &w = test_support::startMainWindowOnPort(1);
        test_support::stopTimers(w);
        w.linkUp = 1;
        return w;
    }

    // Answers the time dialog, once it is up, with one hour taken off its clock and then OK
    // or Cancel; counts the showings.
    void answerTimeDialog(Log1 &w, bool ok)
    {
        whenShownModally<frmTimeset>(&w, [this, ok](frmTimeset &d) {
            ++timeDialogs;
            d.UpDown4.downButton()->click();
            (ok ? d.Command2 : d.Command3).click();
        });
    }

    int timeDialogs = 0;
};

} // namespace

TEST_F(DialogsDownloadRoad, DownloadAsksForTheTimeUntilItIsConfirmed)
{
    Log1 &w = start();
    Module1 &m = module1();
    ASSERT_EQ(m.clockConfirmed, 0);
    answerTimeDialog(w, true);
    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(m.clockConfirmed, 1);
    EXPECT_NEAR(m.clockOffset.toNumber(), 1.0 / 24, 1e-9);
    EXPECT_EQ(w.downloadRequested, 1);
    EXPECT_EQ(m.skipDownloadRequest, 0);
    EXPECT_EQ(m.dataFromFile, 0);

    // Confirmed once in this run: the next Download goes straight on.
    w.downloadRequested = 0;
    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(w.downloadRequested, 1);
}

TEST_F(DialogsDownloadRoad, CancellingTheTimeStopsTheDownload)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.dataFromFile = 1;
    w.Command2.setVisible(true);
    answerTimeDialog(w, false);
    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(w.downloadRequested, 0);
    EXPECT_EQ(m.skipDownloadRequest, 0);  // used up by this Download
    EXPECT_EQ(m.clockConfirmed, 0);
    EXPECT_TRUE(m.clockOffset.isEmpty());
    EXPECT_EQ(m.dataFromFile, 1);
    EXPECT_EQ(m.linkState, 0);
    EXPECT_FALSE(w.Command2.visible());

    // Still not confirmed: the next Download asks again, and OK lets it go ahead.
    answerTimeDialog(w, true);
    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 2);
    EXPECT_EQ(w.downloadRequested, 1);
}

TEST_F(DialogsDownloadRoad, CancelFromTheTimeSetMenuDoesNotStopALaterDownload)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.clockConfirmed = 1;
    m.clockOffset = 0.5;
    answerTimeDialog(w, false);
    w.mnuSetTime_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(m.clockFromMenu, 0);
    EXPECT_EQ(m.skipDownloadRequest, 0);
    EXPECT_EQ(m.clockOffset.toNumber(), 0.5);

    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(w.downloadRequested, 1);
}

TEST_F(DialogsDownloadRoad, TimeConfirmedFromTheMenuMovesTheRecordingTimes)
{
    Log1 &w = start();
    Module1 &m = module1();
    m.linkState = 1;
    w.Timer1_Timer();
    port->push(QByteArray(1, char(kAcknowledge)) + kHeader);
    ASSERT_EQ(w.headerDone, 1);
    const double startBefore = w.recordingStart.toNumber();
    const QString labelBefore = w.Label2.caption();

    answerTimeDialog(w, true);
    w.mnuSetTime_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_EQ(m.clockConfirmed, 1);
    EXPECT_NEAR(w.recordingStart.toNumber(), startBefore - 1.0 / 24, 1e-9);
    EXPECT_NE(w.Label2.caption(), labelBefore);
}

TEST_F(DialogsDownloadRoad, HeaderRequestLimitHidesTheTimeDialogAndOpensThePortDialog)
{
    Log1 &w = start();
    Module1 &m = module1();
    bool portDialog = false;
    whenShownModally<frmTimeset>(&w, [&](frmTimeset &) {
        ++timeDialogs;
        // The logger stops answering while the dialog is up: the 20th header tick gives up.
        m.linkState = 1;
        w.headerRetries = 19;
        whenShownModally<frmPort>(&w, [&](frmPort &d) {
            portDialog = true;
            EXPECT_FALSE(forms().frmTimeset().isVisible());
            d.Command2.click();
        });
        w.Timer1_Timer();
    });
    w.mnuDownload_Click();
    EXPECT_EQ(timeDialogs, 1);
    EXPECT_TRUE(portDialog);
    EXPECT_EQ(ui.messages.size(), 1);
    // Neither OK nor Cancel: the time stays unconfirmed and nothing marks the download as
    // cancelled, so it stays requested until a port is chosen.
    EXPECT_EQ(m.clockConfirmed, 0);
    EXPECT_EQ(w.downloadRequested, 1);
    EXPECT_EQ(m.portReady, 0);
    EXPECT_FALSE(w.MSComm1.portOpen());
}
