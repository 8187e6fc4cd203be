// A far call's arguments as the driver reads them off the stack: one word per word,
// two per 32-bit value (low word first), two per far pointer. A routine that reads a
// word where a pointer lies, or past the last argument, is told so and drops the
// request, so a short or mistyped argument list never makes the board read beyond it.

#include "machine/tiga/tiga_board.h"

namespace machine::tiga {

ArgumentWords::ArgumentWords(const pc::FarArgument* arguments, int count) {
    if (arguments == nullptr || count <= 0) {
        return;
    }
    slots.reserve(size_t(count) * 2);
    for (int index = 0; index < count; ++index) {
        const pc::FarArgument& argument = arguments[index];
        switch (argument.kind) {
        case pc::FarArgument::Kind::Word:
            slots.push_back({uint16_t(argument.value), nullptr, false, false});
            break;
        case pc::FarArgument::Kind::Long:
            slots.push_back({uint16_t(argument.value), nullptr, false, false});
            slots.push_back({uint16_t(argument.value >> 16), nullptr, false, false});
            break;
        case pc::FarArgument::Kind::Pointer:
            slots.push_back({0, argument.pointer, true, false});
            slots.push_back({0, argument.pointer, false, true});
            break;
        }
    }
}

bool ArgumentWords::word(int index, uint16_t& value) const {
    if (index < 0 || index >= size()) {
        return false;
    }
    const Slot& slot = slots[size_t(index)];
    if (slot.pointerStart || slot.pointerEnd) {
        return false;
    }
    value = slot.word;
    return true;
}

bool ArgumentWords::signedWord(int index, int& value) const {
    uint16_t raw = 0;
    if (!word(index, raw)) {
        return false;
    }
    value = int16_t(raw);
    return true;
}

bool ArgumentWords::longValue(int index, uint32_t& value) const {
    uint16_t low = 0;
    uint16_t high = 0;
    if (!word(index, low) || !word(index + 1, high)) {
        return false;
    }
    value = uint32_t(low) | uint32_t(high) << 16;
    return true;
}

void* ArgumentWords::pointer(int index) const {
    if (index < 0 || index + 1 >= size() || !slots[size_t(index)].pointerStart) {
        return nullptr;
    }
    return slots[size_t(index)].pointer;
}

bool ArgumentWords::text(int index, std::string& value) const {
    const auto* bytes = static_cast<const char*>(pointer(index));
    if (bytes == nullptr) {
        return false;
    }
    value.clear();
    while (value.size() < maximumTextBytes && bytes[value.size()] != '\0') {
        value.push_back(bytes[value.size()]);
    }
    return true;
}

} // namespace machine::tiga
