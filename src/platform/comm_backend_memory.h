#pragma once
// An in-memory serial device for tests: the test pushes the bytes the port receives, reads
// what the program wrote, and can make opening fail with a chosen error number.
#include "platform/comm_port.h"

#include <QStringList>

namespace platform {

class MemoryCommBackend : public CommBackend {
public:
    void open(const QString &device, const LineSettings &settings, bool rts) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void applyLineSettings(const LineSettings &settings) override { line_ = settings; }
    void setRts(bool on) override { rts_ = on; }
    QByteArray readAvailable() override;
    void write(const QByteArray &bytes) override { written_ += bytes; }

    // Bytes arriving from the device: reported at once, as the device would report them.
    // Ignored while closed, as a closed port receives nothing.
    void push(const QByteArray &bytes);
    // Everything written since the last takeWritten().
    QByteArray takeWritten();
    const QByteArray &written() const { return written_; }
    // Every later open() raises this error number (0: opening succeeds).
    void setOpenError(int number) { openError_ = number; }
    // The device fails while open (unplugged).
    void loseDevice();

    const LineSettings &lineSettings() const { return line_; }
    bool rts() const { return rts_; }
    // Devices opened so far, in order.
    const QStringList &openedDevices() const { return opened_; }

private:
    bool open_ = false;
    bool rts_ = false;
    int openError_ = 0;
    LineSettings line_;
    QByteArray pending_;
    QByteArray written_;
    QStringList opened_;
};

} // namespace platform
