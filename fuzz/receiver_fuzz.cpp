// The main window's serial receiver fed any byte stream in chunks of any size: the status
// header, the memory block and the live reading, as they arrive on an in-memory port. Each
// input starts from the same state: a fixed header has been received. Its first bytes set
// the block length and sample width announced; then each control byte either sends a
// request as the link timers do (0xC0..0xCF), fires one of the link timers now (0xD0..0xDF:
// the header retries and their give-up, the watchdog's transfer restart and baud search,
// the progress and status displays), moves the link's clock on by 0.25 to 4 s so awaited
// replies run late (0xE0..0xEF), forgets the request that is out (0xF0..0xFF), or is
// followed by a chunk of 1..64 bytes. The timers never tick by themselves.
// The files in fuzz/seeds/receiver/ announce blocks of a few bytes and complete them (a
// memory request, the acknowledge, the block, two Timer2 ticks), so the commit of a block is
// fuzzed from the start; the shared seeds announce blocks of tens of kilobytes.
#include "app/forms.h"
#include "core/awaited_reply.h"
#include "core/module1.h"
#include "core/status_header.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "files/settings_file.h"
#include "fuzz_input.h"
#include "main_window/log1.h"
#include "platform/comm_backend_memory.h"
#include "platform/date_serial.h"
#include "platform/process_end.h"
#include "platform/scripted_interaction.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <iterator>
#include <memory>

namespace {

// A one-byte-layout status header: type 18, logger 513, 100 readings, one day elapsed.
const QByteArray kHeader = QByteArray::fromHex("00 0102 ffff ffff ffff ffff 008001 00 00 12 6300 0000 00");

platform::MemoryCommBackend *port = nullptr;
app::Log1 *window = nullptr;
qint64 linkMs = 0;  // the link's clock, moved on only by the input

// The link timers' handlers, in the order the control bytes 0xD0.. name them.
using TimerHandler = void (app::Log1::*)();
constexpr TimerHandler kTimerHandlers[] = {
    &app::Log1::Timer1_Timer, &app::Log1::Timer2_Timer, &app::Log1::Timer3_Timer,
    &app::Log1::Timer4_Timer, &app::Log1::Timer5_Timer, &app::Log1::Timer6_Timer,
    &app::Log1::Timer8_Timer, &app::Log1::Timer9_Timer, &app::Log1::Timer10_Timer};
constexpr std::size_t kTimerCount = std::size(kTimerHandlers);

void pushReply(const QByteArray &bytes)
{
    port->push(QByteArray(1, char(app::kAcknowledge)) + bytes);
}

// Drops the request that is out and whatever has arrived for it.
void forgetRequest(app::Log1 &w)
{
    w.MSComm1.input();
    w.blockStart.clear();
    w.awaitedReply.clear();
    w.headerPhase = 0;
    w.transferPhase = 0;
    w.livePhase = 0;
    w.MSComm1.setRThreshold(1);
}

// Sends the request of link state `state` (1 header, 2 memory block, 3 live reading) the way
// the link timers do, with the port ready and a download asked for.
void request(app::Log1 &w, int state)
{
    app::Module1 &m = app::module1();
    m.linkSuspended = 0;
    m.portReady = 1;
    m.portConfigured = 1;
    m.linkState = state;
    w.downloadRequested = 1;
    w.headerRetries = 0;
    if (state == 1)
        w.Timer1_Timer();
    else if (state == 2)
        w.Timer2_Timer();
    else
        w.Timer6_Timer();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    static QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    if (!QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"))
        std::abort();
    new platform::ScriptedInteraction;  // every message box gets its default button
    platform::CommPort::setBackendFactory([] {
        auto b = std::make_unique<platform::MemoryCommBackend>();
        port = b.get();
        return std::unique_ptr<platform::CommBackend>(std::move(b));
    });
    platform::setProcessEndHandler([](int) {});
    platform::setClockForTests([] { return platform::makeDateSerial(2024, 3, 5, 14, 7, 9); });
    app::setLinkClockForTests([] { return linkMs; });
    // The port dialog that a give-up shows, and the date and time dialog of a restarted
    // download, are closed as soon as they are up (their modal loop runs this timer).
    auto *closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
        if (platform::formCreated<app::frmPort>() && app::forms().frmPort().shownModally())
            app::forms().frmPort().hide();
        if (platform::formCreated<app::frmTimeset>() && app::forms().frmTimeset().shownModally())
            app::forms().frmTimeset().hide();
    });
    closer->start(0);

    auto stored = std::make_unique<app::Module1>();
    stored->commPort = 1;
    stored->languageIndex = 1;
    stored->baudRate = 1200;
    app::writeSettingsFile(app::kSettingsFileName, *stored);
    window = &app::forms().Log1();
    // The timers stay still: the input fires them.
    for (platform::Timer *t : {&window->Timer1, &window->Timer2, &window->Timer3, &window->Timer4,
                               &window->Timer5, &window->Timer6, &window->Timer8, &window->Timer9,
                               &window->Timer10})
        t->setInterval(0);
    if (!port || !window->MSComm1.portOpen()) {
        std::fprintf(stderr, "the main window did not open its port\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    app::Log1 &w = *window;
    fuzz::Input in(data, size);

    // The same starting point for every input: the port open at 1200 baud, the time
    // confirmed, a header received, nothing awaited.
    app::Module1 &m = app::module1();
    linkMs = 0;
    forgetRequest(w);
    if (!w.MSComm1.portOpen())
        w.MSComm1.setPortOpen(true);  // a give-up closed it
    m.baudRate = 1200;
    m.baudLocked = 0;
    w.MSComm1.setSettings("1200,N,8,2");
    m.clockConfirmed = 1;
    m.lastLinkState = 0;
    w.stateTicks = 0;
    request(w, 1);
    pushReply(kHeader);
    w.expectedBytes = double(in.word());
    m.loggerBytesPerSample = double(in.byte() % 4);
    while (in.left() > 0) {
        const std::uint8_t c = in.byte();
        if (c >= 0xF0)
            forgetRequest(w);
        else if (c >= 0xE0)
            linkMs += 250 * (c - 0xDF);
        else if (c >= 0xD0)
            (w.*kTimerHandlers[(c - 0xD0) % kTimerCount])();
        else if (c >= 0xC0)
            request(w, 1 + c % 3);
        else
            port->push(in.bytes(1 + c % 64));
    }
    // Whatever the receiver left for the event loop (a message shown after the receive event).
    QCoreApplication::processEvents();
    return 0;
}
