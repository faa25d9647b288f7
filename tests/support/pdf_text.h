#pragma once
// The text of a PDF file as pdftotext (poppler-utils) reads it, keeping the layout; pages end
// with a form feed. Empty when the file cannot be read.
#include <QProcess>
#include <QString>

namespace test_support {

inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString &text) { return int(text.count(QLatin1Char('\f'))); }

} // namespace test_support
