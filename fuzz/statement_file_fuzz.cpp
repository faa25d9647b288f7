// The field reader of the program's text files on any bytes, read field by field, text by
// text or line by line in an order the input chooses, up to the end-of-file error.
#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/statement_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t order = in.byte();
    auto reader = platform::StatementReader::fromBytes(in.rest());
    try {
        for (int k = 0; !reader.atEnd(); ++k) {
            switch ((order >> (2 * (k % 4))) & 3) {
            case 0: (void)reader.readField().toText(); break;
            case 1: (void)reader.readText(); break;
            case 2: (void)reader.readLine(); break;
            default: (void)reader.readField(); break;
            }
        }
        (void)reader.readField();  // at the end: raises 62
    } catch (const platform::PlatformError &) {
    }
    return 0;
}
