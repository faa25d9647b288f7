#pragma once
// Helpers shared by the fuzz targets: the input taken apart into numbers and texts, and a
// file holding bytes for the readers that read files by name.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

// Takes values from the front of a fuzz input; past its end every value is 0 or empty.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::size_t left() const { return size_ - pos_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t word() { return std::uint16_t(byte() | byte() << 8); }
    // Eight bytes as a double, so every bit pattern (infinities, NaNs, denormals) is tried.
    double anyDouble()
    {
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= std::uint64_t(byte()) << (8 * k);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // The next `n` bytes (fewer at the end).
    QByteArray bytes(std::size_t n)
    {
        n = std::min(n, left());
        QByteArray out(reinterpret_cast<const char *>(data_ + pos_), qsizetype(n));
        pos_ += n;
        return out;
    }
    // A length byte, then that many bytes decoded as UTF-8.
    QString text() { return QString::fromUtf8(bytes(byte())); }
    QByteArray rest() { return bytes(left()); }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A file in a private temporary folder, rewritten with each input.
inline QString fileWith(const std::uint8_t *data, std::size_t size, const QString &name)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace fuzz
