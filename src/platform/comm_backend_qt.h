#pragma once
// The serial control's device on a real port or a pseudo-terminal, through Qt SerialPort.
#include "platform/comm_port.h"

#include <memory>

class QSerialPort;

namespace platform {

class QtSerialBackend : public CommBackend {
public:
    QtSerialBackend();
    ~QtSerialBackend() override;

    void open(const QString &device, const LineSettings &settings, bool rts) override;
    void close() override;
    bool isOpen() const override;
    void applyLineSettings(const LineSettings &settings) override;
    void setRts(bool on) override;
    QByteArray readAvailable() override;
    void write(const QByteArray &bytes) override;

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace platform
