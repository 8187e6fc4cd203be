// Typed requests: a function code, the number of arguments, then per argument a kind
// word, a size word in bytes and the value. Kinds 0 and 2 carry an immediate of 2 or 4
// bytes; 41h a far pointer to a zero-terminated string; 1 a far pointer to `size`
// bytes of host data sent to the board; 81h a far pointer to a host buffer of `size`
// bytes for the reply. A list that breaks these rules is dropped whole; the board
// reads no more host data and writes no more reply than the sizes declare.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::tiga {

namespace {

// A list whose count word exceeds this is refused whole, before any kind, size or value is read.
constexpr int maximumArguments = 16;

} // namespace

// Walks the word stream from word 1, since word 0 is the function code: the count, then per
// argument a kind word, a size word and its value. A size-2 immediate takes one word, a size-4
// immediate two, and a pointer kind the two slots of a far pointer. An unreadable word, an unknown
// kind, any other immediate size or a missing pointer returns false. Arguments already pushed stay
// in the vector, so callers treat false as the whole list dropped. Example: count 1, kind 0, size
// 4 reads words 2 and 3, then the value from words 4 and 5.
bool parseTypedArguments(const ArgumentWords& words, std::vector<TypedArgument>& arguments) {
    uint16_t count = 0;
    if (!words.word(1, count) || count > maximumArguments) {
        return false;
    }
    int position = 2;
    for (int index = 0; index < count; ++index) {
        TypedArgument argument;
        if (!words.word(position, argument.kind) || !words.word(position + 1, argument.size)) {
            return false;
        }
        position += 2;
        // Records where the value starts, just after kind and size; a string argument is read
        // again from this slot when a routine asks for its text.
        argument.wordIndex = position;
        switch (argument.kind) {
        case kindImmediate:
        case kindSignedImmediate:
            if (argument.size == 2) {
                uint16_t value = 0;
                if (!words.word(position, value)) {
                    return false;
                }
                // Kind 2 sign-extends a word, so FFFEh becomes FFFFFFFEh, while kind 0 keeps
                // 0000FFFEh. A size-4 value is kept as it is for both kinds.
                argument.value = argument.kind == kindSignedImmediate
                                     ? uint32_t(int32_t(int16_t(value)))
                                     : value;
                position += 1;
            } else if (argument.size == 4) {
                if (!words.longValue(position, argument.value)) {
                    return false;
                }
                position += 2;
            } else {
                return false;
            }
            break;
        case kindString:
        case kindHostData:
        case kindReply:
            // ArgumentWords::pointer gives nullptr unless a far pointer starts at this slot, so a
            // plain word where a pointer belongs drops the list. The size word is kept as the byte
            // limit for host data and replies.
            argument.pointer = words.pointer(position);
            if (argument.pointer == nullptr) {
                return false;
            }
            position += 2;
            break;
        default:
            return false;
        }
        arguments.push_back(argument);
    }
    return true;
}

// Index-based access to a parsed list. Each accessor fails when the index lies past the list or
// the argument has another kind, so a routine can test all its arguments in one condition. It
// holds references to the word stream and the list; typedRequest builds it as a temporary for a
// single execute call.
class TypedArguments {
  public:
    TypedArguments(const ArgumentWords& words, const std::vector<TypedArgument>& list)
        : words(words), list(list) {}
    int count() const { return int(list.size()); }
    bool immediate(int index, uint32_t& value) const {
        if (index >= count() || (list[size_t(index)].kind != kindImmediate &&
                                 list[size_t(index)].kind != kindSignedImmediate)) {
            return false;
        }
        value = list[size_t(index)].value;
        return true;
    }
    // Reads the low word as signed when the declared size is 2. Example: kind 0, size 2, word
    // FFFFh is stored as 0000FFFFh and still comes out as -1 here.
    bool signedImmediate(int index, int& value) const {
        uint32_t raw = 0;
        if (!immediate(index, raw)) {
            return false;
        }
        value = list[size_t(index)].size == 2 ? int(int16_t(raw)) : int(int32_t(raw));
        return true;
    }
    // Returns the argument only when its kind matches, so the caller gets the host pointer and its
    // declared byte size together.
    const TypedArgument* buffer(int index, uint16_t kind) const {
        if (index >= count() || list[size_t(index)].kind != kind) {
            return nullptr;
        }
        return &list[size_t(index)];
    }
    bool text(int index, std::string& value) const {
        const TypedArgument* argument = buffer(index, kindString);
        return argument != nullptr && words.text(argument->wordIndex, value);
    }

  private:
    const ArgumentWords& words;
    const std::vector<TypedArgument>& list;
};

namespace {

// Copies as much of the reply as the host buffer declares room for.
void reply(const TypedArgument* buffer, const void* bytes, size_t count) {
    // The copy is cut at the buffer's declared size. Example: the 110-byte record sent into a
    // buffer declaring 64 bytes writes 64, and host bytes past the reply are left as they were.
    std::memcpy(buffer->pointer, bytes, std::min<size_t>(count, buffer->size));
}

uint32_t configurationRecordRequest(const TypedArguments& arguments) {
    if (const TypedArgument* buffer = arguments.buffer(0, kindReply)) {
        const auto record = configurationRecord();
        reply(buffer, record.data(), record.size());
    }
    return 0;
}

// Arguments 1 to 4 each receive one byte of the entry, in the order R, G, B, fourth, and any that
// is not a reply buffer is skipped. An index above 255 writes nothing.
uint32_t readPaletteEntry(const TypedArguments& arguments) {
    uint32_t index = 0;
    if (!arguments.immediate(0, index) || index > 255) {
        return 0;
    }
    const uint8_t* entry = board().palette.data() + index * 4;
    for (int component = 0; component < 4; ++component) {
        if (const TypedArgument* buffer = arguments.buffer(1 + component, kindReply)) {
            reply(buffer, entry + component, 1);
        }
    }
    return 0;
}

uint32_t writePaletteEntries(const TypedArguments& arguments) {
    uint32_t count = 0;
    uint32_t start = 0;
    const TypedArgument* data = arguments.buffer(2, kindHostData);
    if (arguments.immediate(0, count) && arguments.immediate(1, start) && data != nullptr) {
        writePalette(start, count, static_cast<const uint8_t*>(data->pointer), data->size);
    }
    return 0;
}

// The entry count is clamped to 256 before it is multiplied by 4, so at most the whole 1024-byte
// palette goes out. The reply buffer's size can cut the copy further.
uint32_t readPalette(const TypedArguments& arguments) {
    uint32_t entries = 0;
    const TypedArgument* buffer = arguments.buffer(1, kindReply);
    if (arguments.immediate(0, entries) && buffer != nullptr) {
        reply(buffer, board().palette.data(), std::min<size_t>(entries, 256) * 4);
    }
    return 0;
}

// Only selector 1 gives the real-time service's handle; any other selector gives FFFFh. The word
// goes out low byte first.
uint32_t realTimeServiceHandleRequest(const TypedArguments& arguments) {
    uint32_t which = 0;
    const TypedArgument* buffer = arguments.buffer(1, kindReply);
    if (arguments.immediate(0, which) && buffer != nullptr) {
        const uint16_t handle = which == 1 ? realTimeServiceHandle() : 0xFFFF;
        const uint8_t bytes[2] = {uint8_t(handle), uint8_t(handle >> 8)};
        reply(buffer, bytes, sizeof bytes);
    }
    return 0;
}

// The first immediate must be present, but its value is not used. The answer is 1 when
// setRealTimeService accepts the handle.
uint32_t realTimeService(const TypedArguments& arguments) {
    uint32_t handle = 0;
    uint32_t running = 0;
    uint32_t ignored = 0;
    if (!arguments.immediate(0, ignored) || !arguments.immediate(1, handle) ||
        !arguments.immediate(2, running)) {
        return 0;
    }
    return setRealTimeService(uint16_t(handle), running != 0) ? 1 : 0;
}

uint32_t textRequest(const TypedArguments& arguments) {
    int x = 0;
    int y = 0;
    std::string text;
    if (arguments.signedImmediate(0, x) && arguments.signedImmediate(1, y) &&
        arguments.text(2, text)) {
        drawText(x, y, text);
    }
    return 0;
}

// A negative font number stands for the current font. The answer is 1 only when the record was
// produced and copied into the reply buffer.
uint32_t fontInfoRequest(const TypedArguments& arguments) {
    int number = 0;
    const TypedArgument* buffer = arguments.buffer(1, kindReply);
    std::array<uint8_t, fontInfoBytes> record{};
    if (!arguments.signedImmediate(0, number) || buffer == nullptr ||
        !fontInfo(number < 0 ? board().currentFont : number, record)) {
        return 0;
    }
    reply(buffer, record.data(), record.size());
    return 1;
}

// The three immediates become the subfunction and its two values, in that order. If any of them is
// missing or not an immediate, nothing is done.
uint32_t moduleRequestWith(const TypedArguments& arguments) {
    std::array<int, 3> v{};
    for (int index = 0; index < 3; ++index) {
        if (!arguments.signedImmediate(index, v[size_t(index)])) {
            return 0;
        }
    }
    moduleRequest(v[0], v[1], v[2]);
    return 0;
}

uint32_t installFontRequest(const TypedArguments& arguments) {
    uint32_t address = 0;
    return arguments.immediate(0, address) ? installFont(address) : 0;
}

uint32_t selectFontRequest(const TypedArguments& arguments) {
    int number = 0;
    return arguments.signedImmediate(0, number) && selectFont(number) ? 1 : 0;
}

uint32_t textWidthRequest(const TypedArguments& arguments) {
    std::string text;
    return arguments.text(0, text) ? textWidth(text) : 0;
}

uint32_t allocateRequest(const TypedArguments& arguments) {
    uint32_t bytes = 0;
    return arguments.immediate(0, bytes) ? allocate(bytes) : 0;
}

// After a mode selection; the board has nothing left to do then.
uint32_t modeSelected(const TypedArguments&) {
    return 0;
}

template <bool transparent> uint32_t transparency(const TypedArguments&) {
    board().draw.transparent = transparent;
    return 0;
}

// findTypedRequest searches these rows in order, and the first row with a matching code wins.
const TypedRequest requests[] = {
    {0x7C32, "install font", installFontRequest},
    {0x7C33, "select font", selectFontRequest},
    {0x7C37, "text width", textWidthRequest},
    {0x7E04, "configuration", configurationRecordRequest},
    {0x7E08, "read palette entry", readPaletteEntry},
    {0x7E0F, "allocate", allocateRequest},
    {0x7E10, "mode selected", modeSelected},
    {0x7E16, "write palette", writePaletteEntries},
    {0x7E17, "transparency off", transparency<false>},
    {0x7E18, "transparency on", transparency<true>},
    {0x7E1D, "read palette", readPalette},
    {0x7E28, "real-time service", realTimeService},
    {0x7E33, "service handle", realTimeServiceHandleRequest},
    {0x7E40, "text", textRequest},
    {0x7E41, "font information", fontInfoRequest},
};

// Every code of the loaded module's range.
const TypedRequest moduleRequests{0, "tigafbit", moduleRequestWith};

} // namespace

const TypedRequest* findTypedRequest(uint16_t code) {
    for (const TypedRequest& request : requests) {
        if (request.code == code) {
            return &request;
        }
    }
    // A code not in the table falls to the module's shared row only when isModuleRequest accepts
    // it, so the loaded module decides its range; any other code gives nullptr.
    return isModuleRequest(code) ? &moduleRequests : nullptr;
}

std::span<const TypedRequest> typedRequests() {
    return requests;
}

// The whole list is parsed before any routine runs, so a broken list never runs half a request. An
// unreadable code, a broken list or an unknown code all answer 0.
uint32_t typedRequest(const ArgumentWords& words) {
    uint16_t code = 0;
    std::vector<TypedArgument> list;
    if (!words.word(0, code) || !parseTypedArguments(words, list)) {
        return 0;
    }
    const TypedRequest* request = findTypedRequest(code);
    return request != nullptr ? request->execute(TypedArguments(words, list)) : 0;
}

} // namespace machine::tiga
