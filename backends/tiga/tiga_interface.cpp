// The TIGA host interface: where the communication driver listens, the opening and
// closing of the interface, and the two request encodings every slot is built from.
#include "backends/tiga/tiga_backend.h"

#include <cctype>
#include <cstring>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

// Used when neither the -i option nor a TIGA variable yields an interrupt.
constexpr int defaultInterrupt = 0x7F;
// The driver's answer to AH = 1, BX = 0: BX = 1234h and its table in DX:AX.
constexpr uint16_t driverSignature = 0x1234;

// A variable that carries driver options names the interrupt after "-i"; a variable
// that is only a number names it directly.
int interruptFromVariable(const char* value) {
    // Each "-i" is tried in turn, and the first one followed by a number wins. Example: "-v -ix
    // -i0x60" passes over "-ix" and gives 0x60. Only when none gives a number is the whole value
    // read as one, so "0x7E" alone gives 0x7E.
    for (const char* option = std::strstr(value, "-i"); option != nullptr;
         option = std::strstr(option + 2, "-i")) {
        const int number = parseInterruptNumber(option + 2);
        if (number >= 0) {
            return number;
        }
    }
    return parseInterruptNumber(value);
}

} // namespace

// Leading blanks are skipped, and reading stops at the first character that is not a digit of the
// base, so "60h" gives 60. A bare "0x" has no digits and gives -1.
int parseInterruptNumber(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    int value = 0;
    int digits = 0;
    for (;; ++text, ++digits) {
        const unsigned char c = static_cast<unsigned char>(*text);
        int digit;
        if (std::isdigit(c)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            // isxdigit passed and isdigit did not, so c is a letter a to f in either case.
            digit = std::tolower(c) - 'a' + 10;
        } else {
            break;
        }
        value = value * base + digit;
        // Testing after every digit stops at once, before value can grow past 0xFF * 16 + 15.
        if (value > 0xFF) {
            return -1; // not an interrupt
        }
    }
    return digits > 0 ? value : -1;
}

// The -i option comes first, then the variable under "TIGA" and under "TIGA " with a trailing
// blank, then 0x7F. A variable that yields no number is passed over rather than treated as an
// error.
int interruptNumber() {
    if (tigaState.interruptOption >= 0) {
        return tigaState.interruptOption;
    }
    for (const char* name : {"TIGA", "TIGA "}) {
        const char* value =
            tigaState.environmentValue != nullptr ? tigaState.environmentValue(name) : nullptr;
        if (value != nullptr) {
            const int number = interruptFromVariable(value);
            if (number >= 0) {
                return number;
            }
        }
    }
    return defaultInterrupt;
}

// AH = 1 and BX = 0 ask the driver at that interrupt for its table. Carry is set beforehand, so a
// handler that does not clear it counts as failure.
bool openInterface() {
    // Cleared first, so a failed attempt leaves every request refused.
    tigaState.interfaceOpen = false;
    pc::Regs regs;
    regs.ax = 0x0100;
    regs.bx = 0;
    regs.carry = true;
    pc::intr(interruptNumber(), regs);
    if (regs.carry || regs.bx != driverSignature) {
        return false;
    }
    tigaState.tableSegment = regs.dx;
    tigaState.tableOffset = regs.ax;
    // Must be true before entry 2 is called, because callEntry refuses every entry while it is
    // false. A negative reply clears it again.
    tigaState.interfaceOpen = true;
    if (int16_t(callEntry(entryOpenClose, {pc::farWord(1)})) < 0) {
        tigaState.interfaceOpen = false;
    }
    return tigaState.interfaceOpen;
}

// Does nothing while the interface is closed, so a second call sends nothing.
void closeInterface() {
    if (tigaState.interfaceOpen) {
        callEntry(entryOpenClose, {pc::farWord(0)});
        tigaState.interfaceOpen = false;
    }
}

// Each table slot is 4 bytes, the offset word and then the segment word, at tableOffset + 4 *
// entry. Example: entry 17 reads its slot at tableOffset + 68.
uint32_t callEntry(int entry, const pc::FarArgument* arguments, int count) {
    // Without a driver there is no table to call through: every request fails.
    if (!tigaState.interfaceOpen) {
        return 0;
    }
    const auto* slot = static_cast<const uint8_t*>(
        pc::farPointer(tigaState.tableSegment, uint16_t(tigaState.tableOffset + 4 * entry)));
    uint16_t offset, segment;
    std::memcpy(&offset, slot, 2);
    std::memcpy(&segment, slot + 2, 2);
    return pc::farCall(segment, offset, arguments, count);
}

// Slots 0 and 1 are filled only after the loop, once the words are counted. Example: two longWords
// and two words make 6 words in 4 arguments. Arguments past the 14 that fit are dropped.
void plainRequest(uint16_t code, std::initializer_list<PlainArgument> arguments, int entry) {
    constexpr int capacity = 16;
    pc::FarArgument list[capacity];
    int count = 2;
    int words = 0;
    for (const PlainArgument& argument : arguments) {
        if (count == capacity) {
            break;
        }
        list[count++] =
            argument.isLong ? pc::farLong(argument.value) : pc::farWord(uint16_t(argument.value));
        words += argument.isLong ? 2 : 1;
    }
    list[0] = pc::farWord(code);
    list[1] = pc::farWord(uint16_t(words));
    callEntry(entry, list, count);
}

// count starts at 2 because slot 1 is kept for the argument count, which send fills in.
TypedRequest::TypedRequest(uint16_t code) {
    arguments[0] = pc::farWord(code);
}

TypedRequest& TypedRequest::add(uint16_t kind, uint16_t size, pc::FarArgument value) {
    // An argument that does not fit is dropped whole; six fit.
    if (count + 3 <= capacity) {
        arguments[count++] = pc::farWord(kind);
        arguments[count++] = pc::farWord(size);
        arguments[count++] = value;
    }
    return *this;
}

TypedRequest& TypedRequest::immediate16(int16_t value) {
    return add(kindImmediate, 2, pc::farWord(uint16_t(value)));
}

TypedRequest& TypedRequest::immediate32(uint32_t value) {
    return add(kindImmediate, 4, pc::farLong(value));
}

TypedRequest& TypedRequest::signed16(int16_t value) {
    return add(kindSignedImmediate, 2, pc::farWord(uint16_t(value)));
}

TypedRequest& TypedRequest::string(const char* text) {
    return add(kindString, 0, pc::farBuffer(const_cast<char*>(text)));
}

TypedRequest& TypedRequest::data(const void* bytes, uint16_t size) {
    return add(kindData, size, pc::farBuffer(const_cast<void*>(bytes)));
}

TypedRequest& TypedRequest::reply(void* buffer, uint16_t size) {
    return add(kindReply, size, pc::farBuffer(buffer));
}

uint32_t TypedRequest::send(int entry) {
    // Each argument took three slots after the two header slots, so count 11 gives 3 arguments.
    arguments[1] = pc::farWord(uint16_t((count - 2) / 3));
    return callEntry(entry, arguments, count);
}

uint32_t allocateBoardMemory(uint32_t bytes) {
    return TypedRequest(codeAllocate).immediate32(bytes).send(entryTypedLongReply);
}

// Entry 17 takes the byte count as one word; longer spans go through writeSpanToBoard.
void hostToBoard(const void* source, uint32_t boardAddress, uint16_t bytes) {
    callEntry(entryHostToBoard, {pc::farBuffer(const_cast<void*>(source)),
                                 pc::farLong(boardAddress), pc::farWord(bytes), pc::farWord(0)});
}

void boardToHost(uint32_t boardAddress, void* destination, uint16_t bytes) {
    callEntry(entryBoardToHost, {pc::farLong(boardAddress), pc::farBuffer(destination),
                                 pc::farWord(bytes), pc::farWord(0)});
}

} // namespace tiga

// The interrupt number is read here, so the -i option and the environment lookup must be taken
// before this call.
bool tigaPresent() {
    return tiga::openInterface();
}

// Text that is not a number of 0 to 255 leaves -1, so the variable and then 0x7F decide.
void takeTigaInterruptOption(const char* number) {
    tiga::tigaState.interruptOption = tiga::parseInterruptNumber(number);
}

// Only the lookup is stored; the variable is read each time the interrupt number is needed.
void takeTigaEnvironment(EnvironmentLookup lookup) {
    tiga::tigaState.environmentValue = lookup;
}
