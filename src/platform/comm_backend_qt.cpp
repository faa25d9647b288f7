#include "platform/comm_backend_qt.h"

#include <QFileInfo>
#include <QSerialPort>

namespace platform {

QtSerialBackend::QtSerialBackend() : port_(std::make_unique<QSerialPort>())
{
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(), [this] {
        if (dataReady)
            dataReady();
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(),
                     [this](QSerialPort::SerialPortError error) {
                         // A device that fails while open is closed, so nothing more is
                         // written to it; the link notices by its silence. An unplugged
                         // adapter reports a resource error, a hung-up terminal a read error
                         // (and would report it again at every turn of the event loop).
                         const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
                         if (lost && port_->isOpen()) {
                             port_->close();
                             if (deviceLost)
                                 deviceLost();
                         }
                     });
}

QtSerialBackend::~QtSerialBackend()
{
    port_->disconnect();
    if (port_->isOpen())
        port_->close();
}

void QtSerialBackend::open(const QString &device, const LineSettings &settings, bool rts)
{
    // A missing device is unavailable whatever its lock file says.
    if (!QFileInfo::exists(device))
        throw PlatformError(ErrDeviceUnavailable, device + ": no such device");
    port_->setPortName(device);
    if (!port_->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_->error();
        const QString detail = device + ": " + port_->errorString();
        port_->clearError();
        // Refused (no permission, in use elsewhere) is 70; missing or unusable is 68.
        if (error == QSerialPort::PermissionError ||
            (error == QSerialPort::OpenError && QFileInfo::exists(device)))
            throw PlatformError(ErrPermissionDenied, detail);
        throw PlatformError(ErrDeviceUnavailable, detail);
    }
    port_->setFlowControl(QSerialPort::NoFlowControl);
    applyLineSettings(settings);
    setRts(rts);
    port_->clearError();
}

void QtSerialBackend::close()
{
    if (port_->isOpen())
        port_->close();
}

bool QtSerialBackend::isOpen() const { return port_->isOpen(); }

void QtSerialBackend::applyLineSettings(const LineSettings &s)
{
    port_->setBaudRate(s.baud);
    port_->setDataBits(QSerialPort::DataBits(s.dataBits));
    switch (s.parity) {
    case 'E': port_->setParity(QSerialPort::EvenParity); break;
    case 'O': port_->setParity(QSerialPort::OddParity); break;
    case 'M': port_->setParity(QSerialPort::MarkParity); break;
    case 'S': port_->setParity(QSerialPort::SpaceParity); break;
    default: port_->setParity(QSerialPort::NoParity); break;
    }
    port_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->clearError();
}

void QtSerialBackend::setRts(bool on)
{
    // A pseudo-terminal has no modem lines; the failure is of no consequence there.
    port_->setRequestToSend(on);
    port_->clearError();
}

QByteArray QtSerialBackend::readAvailable() { return port_->readAll(); }

void QtSerialBackend::write(const QByteArray &bytes)
{
    port_->write(bytes);
    port_->flush();
}

} // namespace platform
