// The serial link as a polled state machine: the timers that send the requests, the
// watchdog that falls back, restarts a stalled transfer and searches the baud rate, the
// status display, and the link commands (Download, update, Port, Time Set, calibration).
// The replies are taken by MSComm1_OnComm (log1_receiver.cpp).
#include "app/forms.h"
#include "core/language_rows.h"
#include "core/software_clock.h"
#include "core/status_header.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/numbers.h"

#include <algorithm>

namespace app {

using platform::beep;
using platform::msgBox;

namespace {

// Unanswered status-header ticks after which the port is given up.
constexpr int kHeaderRetryLimit = 20;

// Sets a flag for as long as it lives; tells whether it was set already.
class ReentryGuard {
public:
    explicit ReentryGuard(bool &flag) : flag_(flag), wasSet_(flag) { flag_ = true; }
    ~ReentryGuard()
    {
        if (!wasSet_)
            flag_ = false;
    }
    bool reentered() const { return wasSet_; }

private:
    bool &flag_;
    bool wasSet_;
};

} // namespace

QString Log1::loggerCaption() const
{
    const Module1 &m = module1();
    return m.langText(kRowLoggerPrefix) + platform::strText(frameLoggerNumber.numberOr(0)) +
           m.langText(kRowLoggerSuffix);
}

void Log1::showPortLabel()
{
    const int port = module1().commPort;
    if (port >= 1 && port <= 4)
        Label13.setCaption("COM " + QString::number(port));
    Label13.setVisible(true);
    Label13.refresh();
}

void Log1::sendRequest(char letter)
{
    // Whatever is still waiting belongs to an earlier reply.
    MSComm1.setRThreshold(1);
    MSComm1.input();
    blockStart.clear();
    MSComm1.output(requestBytes(letter));
    if (!MSComm1.portOpen())
        return;
    int block = kLiveReadingBytes;
    if (letter == kHeaderRequest)
        block = kStatusHeaderBytes;
    else if (letter == kMemoryRequest)
        block = std::clamp(int(expectedBytes.numberOr(0)), 1, kMaxTransferBytes);
    awaitedReply.sent(letter, 1 + block, linkClockMs());
}

void Log1::checkAwaitedReply()
{
    if (!awaitedReply.overdue(linkClockMs()))
        return;
    // A memory block that stopped coming is the watchdog's: it restarts the transfer.
    if (awaitedReply.letter() == kMemoryRequest && transferPhase == 1)
        return;
    endAwaitedReply();
}

void Log1::endAwaitedReply()
{
    // A status header or live reading cut short is dropped, so its request can go out again.
    if (awaitedReply.letter() == kHeaderRequest)
        headerPhase = 0;
    else if (awaitedReply.letter() == kLiveRequest)
        livePhase = 0;
    blockStart.clear();
    awaitedReply.clear();
}

void Log1::useBaud1200()
{
    module1().baudRate = 1200;
    MSComm1.setSettings("1200,N,8,2");
}

void Log1::useBaud4800()
{
    module1().baudRate = 4800;
    MSComm1.setSettings("4800,N,8,2");
}

// Status-header request, with the limit of unanswered requests.
void Log1::Timer1_Timer()
{
    Module1 &m = module1();
    checkAwaitedReply();
    if (m.linkSuspended == 1 || m.linkState != kLinkStatusHeader || headerPhase == 1 || m.portReady == 0)
        return;
    MSComm1.setRThreshold(1);
    // Every tick without the header counts, also one that waits for a slow logger.
    ++headerRetries;
    if (headerRetries >= kHeaderRetryLimit) {
        // The logger does not answer: give up the port. The link is reset before the
        // message box, since the other timers keep running while it is open and must find
        // nothing to send; a download in progress is dropped, so whatever the port dialog
        // ends with, the window is usable.
        headerRetries = 0;
        m.portReady = 0;
        dropLink();
        MSComm1.setPortOpen(false);
        beep();
        msgBox(m.langText(kRowNoAnswer) + "\r" + m.langText(kRowCheckCable) + "\r" + m.langText(kRowChoosePortAgain),
               platform::vbExclamation + platform::vbOKOnly, m.langText(kRowLoggerNotFound));
        forms().frmTimeset().hide();
        forms().frmPort().showModal();
        return;
    }
    // One request at a time: while the logger may still be answering an earlier one, a new
    // request would only have its reply mixed up with that one.
    if (!awaitedReply.waiting())
        sendRequest(kHeaderRequest);
}

// Memory request.
void Log1::Timer2_Timer()
{
    const Module1 &m = module1();
    checkAwaitedReply();
    if (blockHeld()) {
        settleHeldBlock();
        return;
    }
    if (m.linkSuspended != 1 && m.linkState == kLinkDataTransfer && downloadRequested != 0 && m.portReady != 0 &&
        transferPhase != 1 && !awaitedReply.waiting())
        sendRequest(kMemoryRequest);
}

// Transfer progress.
void Log1::Timer3_Timer()
{
    Module1 &m = module1();
    if (m.linkSuspended == 1 || transferPhase == 0 || expectedBytes == 0 || m.dataFromFile == 1)
        return;
    const int waiting = MSComm1.inBufferCount() + int(blockStart.size());
    double progress = transferProgress(waiting, expectedBytes.toNumber());
    // 100 comes with the commit: a whole block still waits for the line to go quiet.
    if (blockHeld())
        progress = std::min(progress, 99.0);
    m.downloadProgress = progress;
    ProgressBar1.setValue(int(progress));
    ProgressBar1.setVisible(true);
    Label14.setCaption(QString::number(int(progress)));
    Label14.setVisible(true);
}

// While a download is requested: the status header until it is read, then the memory.
void Log1::Timer4_Timer()
{
    Module1 &m = module1();
    if (m.linkSuspended != 1 && downloadRequested != 0)
        m.linkState = headerDone == 1 ? kLinkDataTransfer : kLinkStatusHeader;
}

// Starts a live-reading poll while the link is idle.
void Log1::Timer5_Timer()
{
    Module1 &m = module1();
    if (m.scaleEditorOpen != 1 && m.linkSuspended != 1 && m.linkState == kLinkIdle)
        m.linkState = kLinkLiveReading;
}

// Live-reading request.
void Log1::Timer6_Timer()
{
    const Module1 &m = module1();
    checkAwaitedReply();
    if (m.linkSuspended != 1 && m.portConfigured != 0 && m.portReady == 1 && m.linkState == kLinkLiveReading &&
        livePhase != 1 && transferPhase != 1 && !awaitedReply.waiting())
        sendRequest(kLiveRequest);
}

// Watchdog: a tick counts only when the link state was the same at the previous tick.
void Log1::Timer8_Timer()
{
    Module1 &m = module1();
    if (m.baudSwitchShown == 1)
        Label35.setVisible(false);
    m.baudSwitchShown = 0;
    if (m.linkSuspended == 1)
        return;
    if (m.linkState != m.lastLinkState) {
        m.lastLinkState = m.linkState;
        stateTicks = 0;
        return;
    }
    stateTicks = stateTicks + 1;
    const double state = m.linkState.numberOr(-1);
    if (state == kLinkIdle) {
        stateTicks = 0;
    } else if (state == kLinkStatusHeader) {
        // No status header: back to live polling. A header reply cut off after its
        // acknowledge byte is given up too; waiting for its rest would keep Timer1 from ever
        // asking for a header again.
        if (stateTicks >= 3) {
            stateTicks = 0;
            Label15.setVisible(false);
            headerPhase = 0;
            m.linkState = kLinkLiveReading;
        }
    } else if (state == kLinkDataTransfer) {
        // Nothing arrived, or the transfer ran over its time: start the download again.
        if (stateTicks >= 3 && (m.downloadProgress == 0 || stateTicks >= m.transferTimeoutTicks + 5))
            restartTransfer();
    } else if (state == kLinkLiveReading) {
        // No live reading: the logger is gone, or speaks the other rate.
        if (stateTicks >= 2) {
            linkUp = 0;
            if (!(m.baudLocked == 1 && stateTicks < 10)) {
                if (m.baudRate == 4800)
                    useBaud1200();
                else
                    useBaud4800();
                // A reply still awaited at the old rate can no longer be read.
                endAwaitedReply();
                Label35.setVisible(true);
                m.baudSwitchShown = 1;
                m.baudLocked = 0;
                frameCaptionShown = 0;
                headerPhase = 0;
                livePhase = 0;
                m.linkState = kLinkIdle;
                stateTicks = 0;
            }
        }
    }
}

void Log1::clearReceiverPhases()
{
    transferPhase = 0;
    headerDone = 0;
    headerPhase = 0;
    livePhase = 0;
}

void Log1::restartTransfer()
{
    clearReceiverPhases();
    stateTicks = 0;
    module1().autoRestart = 1;
    mnuDownload_Click();
}

void Log1::Timer9_Timer() {}

// Status display: the connected logger, or that none answers, and the present time.
void Log1::Timer10_Timer()
{
    Module1 &m = module1();
    if (linkUp == 1) {
        if (!(frameCaptionShown == 1 && frameLoggerNumber == headerLoggerNumber)) {
            frameLoggerNumber = headerLoggerNumber;
            Frame1.setCaption(loggerCaption());
            frameCaptionShown = 1;
        }
        // Painted at once only when something changed: this runs ten times a second.
        const QString count = platform::formatValue(m.loggerReadingCount, "#,###");
        const bool countChanged = Label22.caption() != count || !Label22.visible() || !Label23.visible();
        Label22.setCaption(count);
        Label22.setVisible(true);
        Label23.setVisible(true);
        if (countChanged) {
            Label22.refresh();
            Label23.refresh();
        }
        if (Label2.caption() != "Label2")
            Label2.setVisible(true);
        if (Label3.caption() != "Label3")
            Label3.setVisible(true);
        for (platform::Label *l : {&Label4, &Label5, &Label6, &Label11})
            l->setVisible(true);
        if (headerLoggerNumber != m.shownLoggerNumber && m.downloadProgress == 100) {
            Label7.setCaption(m.langText(kRowOtherLogger));
            m.otherLoggerWarning = 1;
            Label7.setVisible(true);
        } else {
            Label7.setVisible(false);
            m.otherLoggerWarning = 0;
        }
    } else {
        if (Frame1.caption() != m.langText(kRowNoLogger))
            Frame1.setCaption(m.langText(kRowNoLogger));
        for (platform::Label *l : {&Label22, &Label23, &Label7})
            l->setVisible(false);
        m.otherLoggerWarning = 0;
        for (platform::Label *l : {&Label2, &Label3, &Label4, &Label5, &Label6, &Label11, &Label13, &Label34,
                                   &Label19, &Label21})
            l->setVisible(false);
    }
    Label1.setCaption(platform::formatDate(presentTime(), timeFormat));
    Label1.setVisible(true);
}

void Log1::dropTransfer()
{
    downloadRequested = 0;
    clearReceiverPhases();
    blockStart.clear();
    awaitedReply.clear();
    module1().linkState = kLinkIdle;
    restoreBeforeTransfer();
    Label15.setVisible(false);
    setBusy(false);
}

void Log1::dropLink()
{
    linkUp = 0;
    frameCaptionShown = 0;
    unconvertibleSaidFor_ = Dynamic();
    dropTransfer();
}

void Log1::restoreBeforeTransfer()
{
    Module1 &m = module1();
    if (beforeTransfer_) {
        // The recording on screen is still the one before the transfer.
        m.downloadProgress = beforeTransfer_->downloadProgress;
        const int progress = int(m.downloadProgress.numberOr(0));
        ProgressBar1.setValue(progress);
        Label14.setCaption(QString::number(progress));
        mnuSaveTXT.setEnabled(beforeTransfer_->saveEnabled);
        m.dataSaved = beforeTransfer_->dataSaved;
        Label16.setCaption(beforeTransfer_->savedCaption);
        Label16.setBackColor(beforeTransfer_->savedColor);
        Label16.setVisible(beforeTransfer_->savedShown);
        mnuFunc.setVisible(true);
        showMenusForInputType();
        beforeTransfer_.reset();
    }
}

void Log1::mnuDownload_Click()
{
    // The watchdog may call in while this command waits in its question or the date and
    // time dialog; the waiting command goes on, the second call does nothing. The restart
    // flag the watchdog set for that call is dropped with it: left standing, it would spare
    // the next Download its unsaved-recording question.
    Module1 &m = module1();
    ReentryGuard guard(downloadCommandRunning_);
    if (guard.reentered()) {
        m.autoRestart = 0;
        return;
    }
    if (m.linkSuspended == 1)
        return;
    if (linkUp != 1) {
        // No logger answers: suspend the link until the port dialog selects a port. (The
        // watchdog lands here when a stalled transfer finds the logger gone.)
        m.linkSuspended = 1;
        dropLink();
        MSComm1.setPortOpen(false);
        forms().frmPort().showModal();
        return;
    }
    if (m.functionWithoutUnits == 1 && inputTypeRow(m.inputType).probe) {
        msgBox(m.langText(kRowChooseFunction), platform::vbCritical + platform::vbOKOnly, m.langText(kRowNoFunctionChosen));
        return;
    }
    if (!(m.dataSaved == 1 || m.downloadProgress == 0 || m.autoRestart == 1)) {
        beep();
        if (msgBox(m.langText(kRowDiscardOnDownload), platform::vbOKCancel + platform::vbCritical,
                   m.langText(kRowWarning)) != platform::vbOK)
            return;
    }
    if (m.autoRestart != 1)
        misframedBlocks_ = 0;  // a new download asked for by the user
    m.autoRestart = 0;
    if (m.clockConfirmed == 0)
        forms().frmTimeset().showModal();
    transferPhase = 0;
    m.linkState = kLinkIdle;
    headerDone = 0;
    downloadRequested = m.skipDownloadRequest == 1 ? 0 : 1;
    if (downloadRequested == 1)
        m.dataFromFile = 0;
    m.skipDownloadRequest = 0;
    Command2.setVisible(false);
}

// update: read the status header again.
void Log1::Command1_Click()
{
    Module1 &m = module1();
    if (linkUp != 0 && m.linkState != kLinkDataTransfer) {
        beep();
        m.linkState = kLinkStatusHeader;
    }
}

void Log1::mnuPort_Click()
{
    const Module1 &m = module1();
    if (!(linkUp == 1 && m.portReady == 1))
        forms().frmPort().showModal();
}

void Log1::mnuSetTime_Click()
{
    Module1 &m = module1();
    if (m.linkState == kLinkStatusHeader || m.linkState == kLinkDataTransfer)
        return;
    m.clockFromMenu = 1;
    forms().frmTimeset().showModal();
    if (m.linkSuspended != 1)
        showRecordingTimes();
}

// High Cal and Low Cal: no reply is read and no state changes.
void Log1::Command5_Click()
{
    MSComm1.input();
    MSComm1.output(requestBytes(kHighCalibrationRequest));
}

void Log1::Command6_Click()
{
    MSComm1.input();
    MSComm1.output(requestBytes(kLowCalibrationRequest));
}

// Ctrl+Q on a thermocouple logger shows the calibration commands for good.
void Log1::Form_KeyPress(int keyAscii)
{
    constexpr int kCtrlQ = 17;
    const Module1 &m = module1();
    if (keyAscii == kCtrlQ && inputTypeRow(m.inputType).thermocouple) {
        Command5.setVisible(true);
        Command6.setVisible(true);
    }
}

} // namespace app
