/*
 * CommPort drives a CommBackend, made by the installed factory if there is one and otherwise a
 * QtSerialBackend. Incoming bytes flow from the backend's dataReady callback through
 * pullFromBackend into buffer_. That buffer is capped at inBufferSize_, and any excess is counted
 * in overrun_. dispatchReceive then calls onComm once the buffer reaches rThreshold_, and input()
 * drains the buffer. Settings text is parsed into LineSettings, which are passed to the backend
 * when the port opens or while it is open.
 */
#include "platform/comm_port.h"

#include "platform/comm_backend_qt.h"

#include <QStringList>
#include <QtGlobal>
#include <exception>

namespace platform {

namespace {

// The function-local static exists at first use whatever the initialization order; it stays empty
// until setBackendFactory is called.
CommPort::BackendFactory &backendFactory()
{
    static CommPort::BackendFactory factory;
    return factory;
}

[[noreturn]] void invalidValue(const QString &what)
{
    throw PlatformError(ErrInvalidPropertyValue, what);
}

} // namespace

// For example, "9600,n,8,1.5" gives baud 9600, parity 'N', 8 data bits and stop bits 2. Each part
// is trimmed first.
LineSettings parseLineSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        invalidValue("settings \"" + text + "\"");
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        invalidValue("baud rate \"" + parts[0] + "\"");
    const QString parity = parts[1].trimmed().toUpper();
    // The size check also rejects an empty parity, which contains() would accept.
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity))
        invalidValue("parity \"" + parts[1] + "\"");
    s.parity = parity[0].toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        invalidValue("data bits \"" + parts[2] + "\"");
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = 1;
    else if (stop == QLatin1String("2") || stop == QLatin1String("1.5"))
        s.stopBits = 2;
    else
        invalidValue("stop bits \"" + parts[3] + "\"");
    return s;
}

CommPort::CommPort()
    : CommPort(backendFactory() ? backendFactory()() : std::make_unique<QtSerialBackend>())
{
}

CommPort::CommPort(std::unique_ptr<CommBackend> backend) : backend_(std::move(backend))
{
    // The default text is parsed here, so line_ matches settingsText_ from the start.
    line_ = parseLineSettings(settingsText_);
    backend_->dataReady = [this] { pullFromBackend(); };
    backend_->deviceLost = [this] { buffer_.clear(); };
}

CommPort::~CommPort()
{
    // The callbacks are cleared first, so no callback reaches this port while the backend closes.
    backend_->dataReady = nullptr;
    backend_->deviceLost = nullptr;
    if (backend_->isOpen())
        backend_->close();
}

void CommPort::setBackendFactory(BackendFactory factory) { backendFactory() = std::move(factory); }

// For ports 1 to 4, the variables LOGGER_COM1 to LOGGER_COM4 can name the device. Otherwise port n
// maps to /dev/ttyS(n-1), so port 3 is /dev/ttyS2.
QString CommPort::devicePath(int port)
{
    if (port >= 1 && port <= 4) {
        const QString fromEnv = qEnvironmentVariable(qPrintable("LOGGER_COM" + QString::number(port)));
        if (!fromEnv.isEmpty())
            return fromEnv;
    }
    return "/dev/ttyS" + QString::number(port - 1);
}

void CommPort::setCommPort(int port)
{
    if (port < 1 || port > 16)
        throw PlatformError(ErrInvalidPortNumber, "port number " + QString::number(port));
    if (portOpen())
        throw PlatformError(ErrPortAlreadyOpen, "port already open");
    commPort_ = port;
}

void CommPort::setSettings(const QString &text)
{
    // Parsing comes first, so invalid text leaves both the stored text and line_ unchanged.
    const LineSettings parsed = parseLineSettings(text);
    settingsText_ = text;
    line_ = parsed;
    if (portOpen())
        backend_->applyLineSettings(line_);
}

bool CommPort::portOpen() const { return backend_->isOpen(); }

void CommPort::setPortOpen(bool open)
{
    if (open == portOpen())
        return;
    // The buffer is cleared on both open and close, but the overrun count is reset only on open.
    // If open() throws, the port stays closed.
    buffer_.clear();
    if (open) {
        overrun_ = 0;
        backend_->open(devicePath(commPort_), line_, rts_);
    } else {
        backend_->close();
    }
}

void CommPort::setInputLen(int n)
{
    if (n < 0)
        invalidValue("input length " + QString::number(n));
    inputLen_ = n;
}

void CommPort::setInBufferSize(int n)
{
    if (n <= 0)
        invalidValue("buffer size " + QString::number(n));
    inBufferSize_ = n;
    // Shrinking the buffer drops the newest bytes beyond the new size.
    if (buffer_.size() > n)
        buffer_.truncate(n);
}

int CommPort::inBufferCount() const { return portOpen() ? int(buffer_.size()) : 0; }

void CommPort::setInBufferCount(int n)
{
    // Only zero is accepted, and setting it empties the buffer.
    if (n != 0)
        invalidValue("buffer count " + QString::number(n));
    buffer_.clear();
}

void CommPort::setRThreshold(int n)
{
    if (n < 0)
        invalidValue("receive threshold " + QString::number(n));
    rThreshold_ = n;
}

void CommPort::setRtsEnable(bool on)
{
    rts_ = on;
    if (portOpen())
        backend_->setRts(on);
}

QByteArray CommPort::input()
{
    if (!portOpen())
        return QByteArray();
    // Anything the device holds but has not reported yet belongs to this read too.
    absorb();
    QByteArray out;
    // An inputLen_ of 0 takes everything. For example, with 10 bytes buffered and inputLen_ 4, the
    // first 4 are returned and 6 remain.
    if (inputLen_ == 0 || inputLen_ >= buffer_.size()) {
        out.swap(buffer_);
    } else {
        out = buffer_.left(inputLen_);
        buffer_.remove(0, inputLen_);
    }
    return out;
}

void CommPort::output(const QByteArray &bytes)
{
    if (!portOpen() || bytes.isEmpty())
        return;
    backend_->write(bytes);
}

bool CommPort::absorb()
{
    if (!portOpen())
        return false;
    QByteArray data = backend_->readAvailable();
    if (data.isEmpty())
        return false;
    // room is never negative. For example, with a size of 1024, 1000 bytes held and 50 arriving,
    // 24 bytes are kept and overrun_ grows by 26.
    const qsizetype room = qMax<qsizetype>(0, inBufferSize_ - buffer_.size());
    if (data.size() > room) {
        overrun_ += data.size() - room;
        data.truncate(room);
    }
    buffer_ += data;
    return true;
}

void CommPort::pullFromBackend()
{
    if (absorb())
        dispatchReceive();
}

void CommPort::dispatchReceive()
{
    // If more data arrives while onComm runs, the event is not nested; the loop runs again after
    // onComm returns.
    if (dispatching_) {
        dispatchAgain_ = true;
        return;
    }
    dispatching_ = true;
    do {
        dispatchAgain_ = false;
        // The condition is checked again on every pass. A threshold of 0 disables the event, and
        // the loop stops once the buffer falls below the threshold.
        if (!onComm || !portOpen() || rThreshold_ <= 0 || buffer_.size() < rThreshold_)
            break;
        commEvent_ = comEvReceive;
        try {
            onComm();
        } catch (const std::exception &e) {
            // An error escaping the receive event must not unwind through the event loop.
            qWarning("serial receive event failed: %s", e.what());
        }
    } while (dispatchAgain_);
    dispatching_ = false;
}

} // namespace platform
