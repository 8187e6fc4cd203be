#include "app/environment.h"

#include "machine/pc.h"

#include <cstdint>
#include <cstring>

namespace {

// An environment segment holds at most 32 KB.
constexpr size_t environmentLimit = 32768;

} // namespace

const char* environmentValue(const char* name) {
    pc::Regs regs;
    regs.ax = 0x6200; // PSP segment
    pc::intr(0x21, regs);
    const uint16_t environment = *static_cast<const uint16_t*>(pc::farPointer(regs.bx, 0x2C));
    const auto* block = static_cast<const char*>(pc::farPointer(environment, 0));
    const size_t nameLength = std::strlen(name);
    size_t offset = 0;
    // Strings up to an empty one; a string without its zero ends the search.
    while (offset < environmentLimit && block[offset] != '\0') {
        const size_t length = strnlen(block + offset, environmentLimit - offset);
        if (offset + length >= environmentLimit) {
            break;
        }
        const char* entry = block + offset;
        if (length > nameLength && std::strncmp(entry, name, nameLength) == 0 &&
            entry[nameLength] == '=') {
            return entry + nameLength + 1;
        }
        offset += length + 1;
    }
    return nullptr;
}
