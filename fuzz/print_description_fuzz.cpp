// Fuzz target: the printed description's line breaks on arbitrary texts (as a recording file
// can bring them): the loop ends, every line holds something, no line ends inside a
// character, and the lines put together give the text back (line breaks as blanks).
#include "core/print_layout.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text =
        platform::StatementReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList lines = app::descriptionLines(text);
    for (const QString &line : lines)
        if (line.isEmpty() || (line.back().isHighSurrogate() && &line != &lines.back()))
            __builtin_trap();
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (lines.join(QString()) != text)
        __builtin_trap();
    return 0;
}
