// The main window's serial receiver fed any byte stream in chunks of any size: the status
// header, the memory block and the live reading, as they arrive on an in-memory port. Each
// input starts from the same state: a fixed header has been received, the link is idle;
// its first byte picks what the link waits for, the next ones the block length and sample
// width announced, the rest are chunks (a length byte, then the bytes).
#include "app/forms.h"
#include "app/module1.h"
#include "files/settings_file.h"
#include "fuzz_input.h"
#include "main_window/log1.h"
#include "main_window/status_header.h"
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
    app::Module1 &m = app::module1();
    fuzz::Input in(data, size);

    // The same starting point for every input: a header received, nothing pending.
    w.MSComm1.input();
    w.blockStart.clear();
    w.headerPhase = 0;
    w.transferPhase = 0;
    w.livePhase = 0;
    w.MSComm1.setRThreshold(1);
    m.linkState = 1;
    pushReply(kHeader);
    w.MSComm1.input();

    m.linkState = 1 + in.byte() % 3;  // 1 header, 2 memory block, 3 live reading
    w.expectedBytes = double(in.word());
    m.loggerBytesPerSample = double(in.byte() % 4);
    w.MSComm1.setRThreshold(1);
    while (in.left() > 0)
        port->push(in.bytes(1 + in.byte() % 64));
    return 0;
}
