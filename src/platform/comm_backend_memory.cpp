/*
 * Implements the in-memory serial device. Opening records the device name and line settings, or
 * throws the chosen error. Pushed bytes queue until they are read and fire dataReady, and losing
 * the device closes it before firing deviceLost.
 */
#include "platform/comm_backend_memory.h"

namespace platform {

void MemoryCommBackend::open(const QString &device, const LineSettings &settings, bool rts)
{
    if (openError_ != 0)
        throw PlatformError(openError_, device);
    open_ = true;
    line_ = settings;
    rts_ = rts;
    pending_.clear();
    opened_ << device;
}

void MemoryCommBackend::close()
{
    open_ = false;
    pending_.clear();
}

QByteArray MemoryCommBackend::readAvailable()
{
    QByteArray out;
    // The swap hands the queue to the caller and leaves it empty.
    out.swap(pending_);
    return out;
}

void MemoryCommBackend::push(const QByteArray &bytes)
{
    if (!open_ || bytes.isEmpty())
        return;
    pending_ += bytes;
    if (dataReady)
        dataReady();
}

QByteArray MemoryCommBackend::takeWritten()
{
    QByteArray out;
    out.swap(written_);
    return out;
}

void MemoryCommBackend::loseDevice()
{
    if (!open_)
        return;
    close();
    if (deviceLost)
        deviceLost();
}

} // namespace platform
