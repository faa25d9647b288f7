// The main window's serial receiver fed any byte stream in chunks of any size: the status
// header, the memory block and the live reading, as they arrive on an in-memory port. Each
// input starts from the same state: a fixed header has been received. Its first bytes set
// the block length and sample width announced; then each control byte either sends a
// request as the link timers do (0xC0..0xEF), forgets the request that is out as an
// overdue reply does (0xF0..0xFF), or is followed by a chunk of 1..64 bytes.
#include "app/forms.h"
#include "core/module1.h"
#include "core/status_header.h"
#include "files/settings_file.h"
#include "fuzz_input.h"
#include "main_window/log1.h"
#include "platform/comm_backend_memory.h"
#include "platform/date_serial.h"
#include "platform/process_end.h"
#include "platform/scripted_interaction.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// A one-byte-layout status header: type 18, logger 513, 100 readings, one day elapsed.
const QByteArray kHeader = QByteArray::fromHex("00 0102 ffff ffff ffff ffff 008001 00 00 12 6300 0000 00");

platform::MemoryCommBackend *port = nullptr;
app::Log1 *window = nullptr;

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

    auto stored = std::make_unique<app::Module1>();
    stored->commPort = 1;
    stored->languageIndex = 1;
    stored->baudRate = 1200;
    app::writeSettingsFile(app::kSettingsFileName, *stored);
    window = &app::forms().Log1();
    // The timers stay still: only the bytes pushed here drive the receiver.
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

    // The same starting point for every input: a header received, nothing awaited.
    forgetRequest(w);
    request(w, 1);
    pushReply(kHeader);
    w.expectedBytes = double(in.word());
    app::module1().loggerBytesPerSample = double(in.byte() % 4);
    while (in.left() > 0) {
        const std::uint8_t c = in.byte();
        if (c >= 0xF0)
            forgetRequest(w);  // as when a reply is overdue
        else if (c >= 0xC0)
            request(w, 1 + c % 3);
        else
            port->push(in.bytes(1 + c % 64));
    }
    // Whatever the receiver left for the event loop (a message shown after the receive event).
    QCoreApplication::processEvents();
    return 0;
}
