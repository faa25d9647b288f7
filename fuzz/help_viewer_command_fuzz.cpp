// Fuzz target: the help viewer's command reader. The bytes arrive on its standard input in
// pieces of any size; every command read back is one the program could have written, and
// writing it again gives the same line.
#include "fuzz_input.h"
#include "platform/help_viewer_protocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    platform::HelpViewerLines lines;
    while (in.left() > 0) {
        lines.add(in.bytes(in.byte() + 1));
        while (const std::optional<QByteArray> line = lines.next()) {
            if (line->size() > platform::kMaxHelpViewerLine || line->contains('\n'))
                __builtin_trap();
            const std::optional<platform::HelpViewerCommand> command = platform::parseHelpViewerCommand(*line);
            if (!command)
                continue;
            if (!command->file.startsWith('/') || command->file.contains(QChar(0)))
                __builtin_trap();
            const QByteArray again = platform::helpViewerCommandLine(*command);
            if (platform::parseHelpViewerCommand(again.chopped(1)) != command)
                __builtin_trap();
            if (platform::parseHelpViewerReply(*line))
                __builtin_trap();  // a command is never taken for a reply
        }
    }
    return 0;
}
