#pragma once
// Lines compared with a file of expected lines under tests/fixtures: a test that records
// what the program answers for many inputs keeps those answers in a file, one line each,
// and a change shows as the first lines that differ. With QUORVANE_WRITE_GOLDEN=1 in the
// environment the file is written from the lines instead (to record answers on purpose).
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace test_support {

inline void expectGoldenLines(const QString &fixture, const QStringList &lines)
{
    const QString path = QStringLiteral(FIXTURES_DIR "/") + fixture;
    if (qEnvironmentVariableIntValue("QUORVANE_WRITE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int shown = 0;
    for (qsizetype i = 0; i < std::max(expected.size(), lines.size()) && shown < 10; ++i) {
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        const QString got = i < lines.size() ? lines[i] : QStringLiteral("(none)");
        if (want != got) {
            ++shown;
            ADD_FAILURE() << fixture.toStdString() << " line " << i + 1 << "\n  expected: " << want.toStdString()
                          << "\n  actual:   " << got.toStdString();
        }
    }
}

} // namespace test_support
