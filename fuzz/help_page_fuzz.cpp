// Fuzz target: a help page read for the help viewer, as an HTML page and as a text file.
// Whatever the bytes, the page is read whole (it is far below the size limit) and decoded
// the same way under either name; only the name decides whether it is shown as text.
#include "fuzz_input.h"
#include "platform/help_page.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const platform::HelpPage html = platform::readHelpPage(fuzz::fileWith(data, size, "page.html"));
    const platform::HelpPage text = platform::readHelpPage(fuzz::fileWith(data, size, "page.txt"));
    if (html.status != platform::HelpPageStatus::Read || text.status != platform::HelpPageStatus::Read)
        __builtin_trap();
    if (html.plainText || !text.plainText || html.text != text.text)
        __builtin_trap();
    if (size > 0 && html.text.isEmpty())
        __builtin_trap();
    return 0;
}
