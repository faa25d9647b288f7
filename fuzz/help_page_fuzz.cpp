// Fuzz target: a help page laid out apart before the help window shows it. Whatever the page,
// the layout program ends within its budget; a page it laid out is laid out here too, as the
// help window would, and must end as well (libFuzzer's time-out) without a sanitizer report.
#include "platform/help_layout.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The sanitizers' allocator makes the layout program's start take about a second of
    // processor time; a larger budget keeps pages that fit from being refused for it.
    platform::setHelpLayoutLimitsForTests(std::chrono::seconds(4), std::chrono::seconds(30));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        platform::StatementReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const bool plainText = size > 0 && data[0] == 'T';  // some inputs as a .txt file
    const platform::HelpLayoutSizes sizes = platform::helpLayoutSizes();
    if (platform::helpPageLaysOut(text, plainText, sizes))
        platform::layOutHelpPageHere(text, plainText, sizes);
    return 0;
}
