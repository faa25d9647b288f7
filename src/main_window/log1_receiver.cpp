// The receiver of the logger protocol: MSComm1_OnComm takes each reply in two phases (the
// acknowledge byte, then the block) for the live reading, the status header and the memory
// block; the status header fills the connected-logger display, and a complete block is
// committed as the recording on screen.
#include "core/conversion.h"
#include "core/graph_axes.h"
#include "core/language_rows.h"
#include "core/software_clock.h"
#include "core/status_header.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <span>

namespace app {

namespace {

const QColor kTeal(0, 192, 192);
const QColor kYellow(255, 255, 0);

// The temperature unit's text; a stored unit flag outside the table gives the empty text.
QString degreeUnits(const Module1 &m)
{
    // The flag is checked against the table before it becomes an int.
    const double f = m.fahrenheit.numberOr(0);
    using Names = decltype(m.degreeUnitNames);
    if (!(f >= Names::lower && f <= Names::upper) || f != std::floor(f))
        return QString();
    return m.degreeUnitNames[int(f)];
}

QString unitsFor(const Module1 &m, const InputType &info)
{
    switch (info.units) {
    case UnitsSource::UnitNames: return m.unitNames[info.code];
    case UnitsSource::DegreeUnits: return degreeUnits(m);
    case UnitsSource::None: break;
    }
    return QString();
}

} // namespace

void Log1::MSComm1_OnComm()
{
    if (MSComm1.commEvent() != platform::CommPort::comEvReceive)
        return;
    // Whatever comes while a whole memory block waits for the line to go quiet is beyond it.
    if (blockHeld()) {
        receiveBlock();
        return;
    }
    const Dynamic &state = module1().linkState;
    const char due = state == kLinkStatusHeader   ? kHeaderRequest
                     : state == kLinkDataTransfer ? kMemoryRequest
                     : state == kLinkLiveReading  ? kLiveRequest
                                                  : 0;
    if (!awaitedReply.waiting() || awaitedReply.letter() != due) {
        dropStrayBytes();
        return;
    }
    if (state == kLinkStatusHeader)
        receiveHeader();
    else if (state == kLinkDataTransfer)
        receiveBlock();
    else if (state == kLinkLiveReading)
        receiveLive();
}

void Log1::dropStrayBytes()
{
    // A reply to a request sent before the link moved on is read to its end and dropped;
    // bytes that answer no request at all are dropped as they come.
    const QByteArray got = MSComm1.input();
    MSComm1.setRThreshold(1);
    if (awaitedReply.take(got, linkClockMs()) && awaitedReply.complete())
        endAwaitedReply();
}

QByteArray Log1::readReply()
{
    const QByteArray got = MSComm1.input();
    awaitedReply.take(got, linkClockMs());
    return got;
}

bool Log1::takeAcknowledge()
{
    const QByteArray got = readReply();
    if (got.isEmpty() || static_cast<unsigned char>(got[0]) != kAcknowledge)
        return false;
    // Replies arrive batched: what came with the acknowledge byte is the start of the block.
    blockStart = got.mid(1);
    return true;
}

bool Log1::awaitBlock(int length)
{
    const int missing = length - int(blockStart.size());
    if (missing <= 0)
        return true;
    MSComm1.setRThreshold(missing);
    return false;
}

QByteArray Log1::takeBlock()
{
    QByteArray block = blockStart + readReply();
    blockStart.clear();
    awaitedReply.clear();
    return block;
}

// --- Live reading ---

void Log1::receiveLive()
{
    if (livePhase != 1) {
        if (!takeAcknowledge())
            return;
        livePhase = 1;
        if (!awaitBlock(kLiveReadingBytes))
            return;
    }
    liveReadingComplete();
}

void Log1::liveReadingComplete()
{
    Module1 &m = module1();
    livePhase = 0;
    const QByteArray bytes = takeBlock();
    const int width = int(m.loggerBytesPerSample.numberOr(0));
    // Before any status header the width is unknown and the reading is not decoded.
    if (const auto live = decodeLiveReading(bytes, width)) {
        liveRaw = live->raw;
        if (live->rangeByte) {
            m.rangeCode = *live->rangeByte;
            if (inputTypeRow(m.inputType).liveRangeHalves())
                m.rangeCode = rangeFactorOf(*live->rangeByte);
        } else {
            m.rangeCode = 1;
            m.currentUnits = degreeUnits(m);
        }
    }
    const Dynamic value = convertReading(liveRaw, m.inputType, m.rangeCode);
    Label19.setCaption(platform::formatValue(value, "###0.00"));
    Label21.setCaption(m.currentUnits);
    if (liveRaw == 255) {
        Label19.setCaption("OL");
        Label21.setVisible(false);
    } else {
        Label21.setVisible(true);
    }
    Label19.refresh();
    Label21.refresh();
    Label19.setVisible(!Label21.caption().isEmpty());
    Label19.refresh();
    Label1.refresh();
    m.linkState = kLinkIdle;
    // The header retry count goes on: a logger that answers its live readings but cuts
    // every status header short must still come to the no-answer message.
    if (linkUp != 1) {
        // The first answer since the link came up: read the status header next.
        linkUp = 1;
        m.baudLocked = 1;
        showPortLabel();
        m.linkState = kLinkStatusHeader;
    }
}

// --- Status header ---

void Log1::receiveHeader()
{
    if (headerPhase != 1) {
        if (!takeAcknowledge())
            return;
        headerPhase = 1;
        Label15.setCaption(module1().langText(kRowReadingStatus));
        Label15.setBackColor(kTeal);
        Label15.setVisible(true);
        Label15.refresh();
        if (!awaitBlock(kStatusHeaderBytes))
            return;
    }
    headerComplete();
}

void Log1::headerComplete()
{
    Module1 &m = module1();
    headerPhase = 0;
    const QByteArray bytes = takeBlock();
    HeaderProblem problem = HeaderProblem::None;
    const auto header = decodeStatusHeader(bytes, &problem);
    if (problem == HeaderProblem::UnsupportedWidth) {
        unconvertibleHeader(bytes);
        return;
    }
    // A short header is dropped: the link stays in the header state and the request is
    // repeated.
    if (!header)
        return;
    const StatusHeader &h = *header;
    unconvertibleSaidFor_ = Dynamic();

    m.loggerBytesPerSample = h.bytesPerSample;
    m.bytesPerSample = h.bytesPerSample;
    pendingCapacity = h.capacity;
    if (h.positionBytes) {
        for (int j = 0; j < 8; ++j)
            positionBytes[4 + j] = int((*h.positionBytes)[std::size_t(j)]);
    }
    m.hdrElapsed0 = h.elapsed0;
    m.hdrElapsed1 = h.elapsed1;
    m.hdrElapsed2 = h.elapsed2;
    m.hdrElapsed3 = Int16(h.elapsed3);
    m.hdrCount0 = h.count0;
    m.hdrCount1 = h.count1;
    if (h.rangeCode)
        m.rangeCode = *h.rangeCode;
    m.inputType = h.inputType;
    if (h.bytesPerSample == 2) {
        // The two-byte logger may send more after its header; it is of no use.
        MSComm1.input();
    }
    headerLoggerNumber = h.loggerNumber;
    for (int j = 0; j <= 7; ++j)
        headerFlagBits[j] = Int16(h.flagBit(j));
    elapsedDays = h.elapsedDays;
    sampleCounter = double(h.sampleCounter);
    pendingRescaleCount = h.rescaleCount;
    pendingStartAddress = double(h.startAddress);
    pendingReadings = double(h.readings);
    // Limited to what the receive buffer holds.
    expectedBytes = double(h.expectedBytes);
    m.loggerReadingCount = pendingReadings;

    mnuFunc.setVisible(true);
    showTemperatureUnitChecks();

    const InputType &info = inputTypeRow(h.inputType);
    if (info.caption)
        Label34.setCaption(QString::fromLatin1(info.caption));
    m.currentUnits = unitsFor(m, info);
    if (info.showsCaption) {
        Label34.setVisible(true);
        Label34.refresh();
    }
    if (info.probe)
        loadProbeTables();
    if (info.multiplier)
        m.selectedMultiplier = *info.multiplier;
    showMenusForInputType();
    if (info.headerRange == HeaderRangeRule::PowerOfHalf && h.rangeCode)
        m.rangeCode = rangeFactorOf(*h.rangeCode);
    else if (info.headerRange == HeaderRangeRule::NotRead)
        m.rangeCode = 1;  // as a live reading of a two-byte logger sets it

    std::array<std::uint8_t, 8> kept{};
    for (int j = 0; j < 8; ++j)
        kept[std::size_t(j)] = std::uint8_t(positionBytes[4 + j].numberOr(0));
    const std::array<int, 4> positions = app::rescalePositions(kept);
    for (int j = 1; j <= 4; ++j)
        pendingPositions[j] = positions[std::size_t(j - 1)];
    pendingPositions[5] = 0;

    m.transferTimeoutTicks = transferTimeoutTicks(double(h.expectedBytes), m.baudRate.numberOr(0));
    headerDone = 1;
    loggerAnsweredHeader();
    showRecordingTimes();

    // Shown once this handler has returned: the receive event must go on taking the replies
    // while the message is open.
    if (h.warnsOfManyRescalings())
        QTimer::singleShot(0, this, [this] { showManyRescalingsWarning(); });
}

void Log1::loggerAnsweredHeader()
{
    Module1 &m = module1();
    m.linkState = kLinkIdle;
    headerRetries = 0;
    m.portConfigured = 1;
    linkUp = 1;
    m.baudLocked = 1;
    showPortLabel();
}

void Log1::showManyRescalingsWarning()
{
    // A header read while the message is open does not stack a second one on it.
    if (manyRescalingsShown_)
        return;
    manyRescalingsShown_ = true;
    platform::msgBox("More than four re-scalings.\rEarly data may be inaccurate.",
                     platform::vbInformation + platform::vbOKOnly, "Be Careful");
    manyRescalingsShown_ = false;
}

void Log1::unconvertibleHeader(const QByteArray &bytes)
{
    // A sample width of 3 or 4 bytes, which neither header layout describes: the logger is
    // connected and answers, but nothing it records can be converted. The link settles down
    // to live polling; a download asked for is dropped.
    Module1 &m = module1();
    const int code = static_cast<unsigned char>(bytes[16]);
    const bool downloadWanted = downloadRequested != 0;
    headerLoggerNumber = static_cast<unsigned char>(bytes[1]) + 256 * static_cast<unsigned char>(bytes[2]);
    m.inputType = code;
    m.loggerBytesPerSample = bytesPerSampleOf(code);  // the live readings are not decoded
    m.currentUnits = QString();
    liveRaw = Dynamic();
    m.loggerReadingCount = 0;
    expectedBytes = 0;
    Label34.setCaption(QString());
    for (platform::Label *l : {&Label2, &Label3, &Label4})
        l->setCaption(QString());
    headerDone = 0;
    downloadRequested = 0;
    restoreBeforeTransfer();  // a transfer restarted after a stall ends here
    loggerAnsweredHeader();
    Label15.setVisible(false);
    setBusy(false);
    // Said once while this logger stays connected, and again for each download asked for.
    if (downloadWanted || unconvertibleSaidFor_ != headerLoggerNumber) {
        unconvertibleSaidFor_ = headerLoggerNumber;
        const Module1 &m = module1();
        const QString text = m.langTextOr(kRowUnknownInputType, "The logger reports input type %1.").arg(code) +
                             QLatin1Char('\r') +
                             m.langTextOr(kRowCannotConvert, "This program cannot convert its readings.");
        QTimer::singleShot(0, this, [text] {
            platform::msgBox(text, platform::vbExclamation + platform::vbOKOnly, module1().langText(kRowSorry));
        });
    }
}

void Log1::showRecordingTimes()
{
    Module1 &m = module1();
    if (m.dataFromFile == 1)
        Label15.setVisible(false);
    const RecordingTimes t = recordingTimes(presentTime(), elapsedDays.numberOr(0), int(pendingRescaleCount.numberOr(0)),
                                            m.loggerReadingCount.numberOr(0));
    recordingStart = t.start;
    pendingInterval = t.interval;
    pendingEndTime = t.end;

    Label15.setVisible(false);
    setBusy(false);
    Label2.setCaption(platform::formatDate(t.start, fullDateTimeFormat));
    Label3.setCaption(platform::formatDate(t.end, fullDateTimeFormat));
    Label6.setCaption(m.langText(t.perHour ? kRowPerHour : kRowPerDay));
    Label4.setCaption(platform::formatNumber(t.rate, "#,###"));
    for (platform::Label *l : {&Label2, &Label3, &Label4, &Label5, &Label6})
        l->setVisible(true);
    Frame1.setCaption(loggerCaption());
    Label11.setVisible(true);
    for (platform::Label *l : {&Label2, &Label3, &Label4, &Label5, &Label6})
        l->refresh();
}

// --- Memory block ---

void Log1::receiveBlock()
{
    if (transferPhase != 1) {
        if (!takeAcknowledge())
            return;
        Module1 &m = module1();
        if (expectedBytes > kMaxTransferBytes)
            expectedBytes = kMaxTransferBytes;
        if (!beforeTransfer_)  // a restarted transfer keeps what the first attempt found
            beforeTransfer_ = BeforeTransfer{m.downloadProgress, mnuSaveTXT.enabled(), m.dataSaved,
                                             Label16.caption(), Label16.backColor(), Label16.visible()};
        Label15.setBackColor(kYellow);
        Label15.setCaption(m.langText(kRowTransferring));
        showSavedState(false);
        for (platform::Label *l : {&Label16, &Label17, &Label15})
            l->setVisible(true);
        headerRetries = 0;
        m.dataSaved = 0;
        mnuSaveTXT.setEnabled(true);
        setBusy(true);
        mnuFunc.setVisible(false);
        mnuScale.setVisible(false);
        transferPhase = 1;
    } else {
        blockStart += readReply();
    }
    quietTicks_ = 0;
    blockArrived();
}

int Log1::transferLength() const
{
    return int(std::clamp(expectedBytes.numberOr(0), 1.0, double(kMaxTransferBytes)));
}

bool Log1::blockHeld() const { return transferPhase == 1 && blockStart.size() >= transferLength(); }

void Log1::blockArrived()
{
    const int length = transferLength();
    if (!awaitBlock(length))
        return;
    // A memory larger than the receive buffer goes on coming after the part taken.
    if (expectedBytes >= kMaxTransferBytes) {
        blockComplete();
        return;
    }
    // One byte beyond the block is enough to know it is mis-framed.
    if (blockStart.size() > length)
        blockStart.truncate(length + 1);
    MSComm1.setRThreshold(1);  // every byte beyond the block is seen as it comes
}

void Log1::settleHeldBlock()
{
    if (MSComm1.inBufferCount() > 0) {  // come, but not yet taken
        blockStart += readReply();
        blockArrived();
        quietTicks_ = 0;
    }
    // The tick that finds the block whole, then one whole tick without a byte.
    if (++quietTicks_ < 2 || !blockHeld())
        return;
    if (blockStart.size() == transferLength())
        blockComplete();
    else
        misframedBlock();
}

void Log1::misframedBlock()
{
    blockStart.clear();
    awaitedReply.clear();
    MSComm1.setRThreshold(1);
    // Asked for again as after a stall; a logger whose block keeps coming mis-framed is given
    // up, and the recording on screen stays.
    constexpr int kMisframedBlockLimit = 3;
    if (++misframedBlocks_ < kMisframedBlockLimit) {
        restartTransfer();
        return;
    }
    misframedBlocks_ = 0;
    dropTransfer();
    // Only a complete recording from before the download is on screen to be kept.
    const bool recordingKept = module1().downloadProgress == 100;
    QTimer::singleShot(0, this, [recordingKept] {
        const Module1 &m = module1();
        QString text =
            m.langTextOr(kRowDownloadFailed, "The download failed: the logger's memory did not arrive intact.") +
            QLatin1Char('\r');
        if (recordingKept)
            text += m.langTextOr(kRowDownloadRecordingKept, "The recording on screen is kept.") + QLatin1Char(' ');
        text += m.langTextOr(kRowTryDownloadAgain, "Try Download again.");
        platform::msgBox(text, platform::vbExclamation + platform::vbOKOnly, m.langText(kRowSorry));
    });
}

void Log1::blockComplete()
{
    Module1 &m = module1();
    Label14.setCaption("100");
    m.downloadProgress = 100;
    ProgressBar1.setValue(100);
    Command3.setVisible(true);
    Label14.refresh();

    rawData = takeBlock() + "  ";
    Label26.setCaption(QString::number(rawData.size()));

    misframedBlocks_ = 0;
    m.dataFromFile = 0;
    beforeTransfer_.reset();
    downloadRequested = 0;
    transferPhase = 0;
    headerDone = 0;
    m.linkState = kLinkIdle;
    headerRetries = 0;

    // The header values become the recording's.
    recordingEndTime = pendingEndTime;
    recordedReadings = pendingReadings;
    startAddress = pendingStartAddress;
    rescaleCount = pendingRescaleCount;
    recordingCapacity = pendingCapacity;
    recordingInputType = m.inputType;
    for (int j = 1; j <= 5; ++j)
        rescalePositions[j] = pendingPositions[j];
    m.baseRangeFactor = m.rangeCode;
    // The arrays hold at most kMaxReadings; the rebuild keeps the newest of a larger memory.
    const double readings = std::min<double>(m.loggerReadingCount.numberOr(0), kMaxReadings);
    m.shownCount = readings;
    m.readingCount = readings;
    m.loggerNumber = headerLoggerNumber;
    recordingInterval = pendingInterval;

    m.graphTitle.clear();
    m.graphIdent.clear();
    m.graphDescription.clear();
    m.descriptionLine4.clear();
    m.graphLocation.clear();
    m.descriptionLine6.clear();
    m.statisticsLine.clear();

    rebuildReadings();

    Label40.setCaption(m.shownCount.toText());
    Label40.setVisible(true);
    Label40.refresh();

    m.displayUnitCode = m.inputType;
    m.dataMultiplier = m.selectedMultiplier;
    m.displayUnits = m.currentUnits;

    computeRecordStatistics();

    redrawGraph();

    for (platform::MenuItem *menu : {&mnuSaveTXT, &mnuPGraph, &mnuPData, &mnuGClip})
        menu->setEnabled(true);
}

} // namespace app
