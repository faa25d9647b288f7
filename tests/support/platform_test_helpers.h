#pragma once
// Small helpers shared by the tests: the error number a call raises, and whole-file bytes.
#include "platform/errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

namespace test_support {

// The number of the PlatformError that f raises, or 0 when it raises none.
inline int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const platform::PlatformError &e) {
        return e.number();
    }
    return 0;
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes bytes as a file's whole content; false when the file cannot be written.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace test_support
