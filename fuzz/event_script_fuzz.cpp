// Any text read as an event script: the parser must take it or refuse it with a
// ScriptError that names the file and line, without a crash, a hang or an access out
// of bounds.
#include "host/script.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const host::Script script = host::parseScript(text, "FUZZ.TXT");
        for (const host::ScriptCommand& command : script.commands) {
            if (command.line < 1) {
                std::abort(); // a command that names no line of the script
            }
        }
    } catch (const host::ScriptError& error) {
        if (std::strncmp(error.what(), "FUZZ.TXT:", 9) != 0) {
            std::abort(); // a refusal that does not say where
        }
    }
    return 0;
}
