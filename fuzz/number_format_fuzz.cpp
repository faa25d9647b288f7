// Number and date patterns and number reading on any input: any double through any
// pattern, any text read as a number, under both decimal separators.
#include "fuzz_input.h"
#include "platform/dynamic.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/regional.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    platform::setDecimalSeparator(in.byte() & 1 ? ',' : '.');
    const double value = in.anyDouble();
    const QString pattern = in.text();
    const QString text = QString::fromUtf8(in.rest());

    (void)platform::formatNumber(value, pattern);
    (void)platform::formatDate(value, pattern);
    try {
        (void)platform::formatValue(platform::Dynamic(text), pattern);
    } catch (const platform::PlatformError &) {
    }
    (void)platform::strText(value);
    double number = 0;
    (void)platform::Dynamic::parseNumber(text, &number);
    (void)platform::Dynamic::parseInvariantNumber(text, &number);
    try {
        const double v = platform::val(text);
        (void)platform::formatNumber(v, pattern);
    } catch (const platform::PlatformError &) {
        // Overflow (6) for a number beyond the double range.
    }
    platform::resetRegionalSettings();
    return 0;
}
