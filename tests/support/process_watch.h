#pragma once
// Processes seen from outside, through /proc: whether one has ended, and the children of
// this test program that run a given program.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace test_support {

// The fields of /proc/PID/stat after the program's name: state, parent, ...; empty when
// there is no such process.
inline QList<QByteArray> processStat(qint64 pid, QByteArray *name = nullptr)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    if (name)
        *name = line.mid(open + 1, close - open - 1);
    return line.mid(close + 2).split(' ');
}

// Gone, or ended and not yet reaped by its parent (a zombie).
inline bool processEnded(qint64 pid)
{
    const QList<QByteArray> fields = processStat(pid);
    return fields.isEmpty() || fields[0] == "Z" || fields[0] == "X";
}

// The running children of this process whose program is `name`.
inline QList<qint64> childrenRunning(const QByteArray &name)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QByteArray program;
        const QList<QByteArray> fields = number ? processStat(pid, &program) : QList<QByteArray>();
        if (fields.size() > 1 && program == name && fields[1].toLongLong() == ::getpid() && !processEnded(pid))
            found << pid;
    }
    return found;
}

} // namespace test_support
