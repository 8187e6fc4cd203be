// The communication driver: the software interrupt through which the program finds
// it, the function table of far pointers in conventional memory, and the entries
// behind those pointers, by the table of entries. Each entry is a routine of the PC at
// its own address of the driver's segment; entries this board does not know answer 0
// and do nothing.

#include "machine/pc_state.h"

namespace machine::tiga {

namespace {

constexpr uint16_t functionTableOffset = 0x0000;
constexpr uint16_t entryRoutinesOffset = 0x0200; // entry n's code at this offset + n
constexpr uint16_t interruptHandlerOffset = 0x0300;
constexpr uint16_t vendorNameOffset = 0x0310;
constexpr uint16_t vendorNameBytes = 0x00F0; // up to the segment's end, zero included

// Negative results travel sign-extended, so that DX:AX read as a long is negative too.
uint32_t failure(int16_t code) {
    return uint32_t(int32_t(code));
}

void findDriver(pc::Regs& regs) {
    if (regs.ah() != 1 || regs.bx != 0) {
        return;
    }
    regs.carry = false;
    regs.bx = driverSignature;
    regs.dx = layout::tigaDriverSegment;
    regs.ax = functionTableOffset;
}

void driverInterrupt(pc::Regs& regs) {
    const pc::Regs before = regs;
    findDriver(regs);
    traceInterrupt(board().interruptNumber, before, regs);
}

uint32_t openHostInterface(const ArgumentWords& words) {
    uint16_t mode = 0;
    if (!words.word(0, mode) || mode > 1) {
        return failure(-1);
    }
    board().hostInterfaceOpen = mode == 1;
    return 0;
}

uint32_t moveCursor(const ArgumentWords& words) {
    int x = 0;
    int y = 0;
    if (words.signedWord(0, x) && words.signedWord(1, y)) {
        board().cursor.x = x;
        board().cursor.y = y;
    }
    return 0;
}

uint32_t videoMode(const ArgumentWords& words) {
    uint16_t mode = 0;
    uint16_t style = 0;
    if (!words.word(0, mode) || !words.word(1, style)) {
        return 0;
    }
    return setVideoMode(mode, style);
}

uint32_t configuration(const ArgumentWords& words) {
    uint16_t index = 0;
    if (!words.word(0, index)) {
        return 0;
    }
    return selectConfiguration(index) ? 1 : 0;
}

uint32_t hostMemoryToBoard(const ArgumentWords& words) {
    const auto* host = static_cast<const uint8_t*>(words.pointer(0));
    uint32_t address = 0;
    uint16_t bytes = 0;
    if (host != nullptr && words.longValue(2, address) && words.word(4, bytes)) {
        hostToBoard(host, address, bytes);
    }
    return 0;
}

uint32_t boardMemoryToHost(const ArgumentWords& words) {
    uint32_t address = 0;
    auto* host = static_cast<uint8_t*>(words.pointer(2));
    uint16_t bytes = 0;
    if (host != nullptr && words.longValue(0, address) && words.word(4, bytes)) {
        boardToHost(address, host, bytes);
    }
    return 0;
}

uint32_t loadExtension(const ArgumentWords& words) {
    std::string name;
    if (!words.text(0, name)) {
        return failure(-1);
    }
    return failure(loadModule(name));
}

uint32_t vendorName(const ArgumentWords&) {
    return uint32_t(layout::tigaDriverSegment) << 16 | vendorNameOffset;
}

uint32_t nothingToDo(const ArgumentWords&) {
    return 0;
}

const DriverEntry entries[] = {
    {1, "plain request", traced::plainRequest, plainRequest},
    {2, "host interface", traced::oneWord, openHostInterface},
    {11, "typed request", traced::typedRequest, typedRequest}, // reply ignored
    {12, "typed request", traced::typedRequest, typedRequest}, // 32-bit reply
    {13, "typed request", traced::typedRequest, typedRequest}, // reply in buffers
    {17, "host to board", traced::hostToBoard, hostMemoryToBoard},
    {18, "board to host", traced::boardToHost, boardMemoryToHost},
    // Every request has ended when its call returns: there is nothing to wait for.
    {21, "wait", traced::noArguments, nothingToDo},
    {24, "move cursor", traced::twoWords, moveCursor},
    {27, "set video mode", traced::twoWords, videoMode},
    {28, "video mode", traced::noArguments,
     [](const ArgumentWords&) { return uint32_t(currentVideoMode()); }},
    {29, "set configuration", traced::twoWords, configuration},
    {31, "write block", traced::writeBlock, writePixelBlock},
    {32, "read block", traced::readBlock, readPixelBlock},
    // The drawing primitives are in the board's own code from power-up.
    {35, "install primitives", traced::noArguments, nothingToDo},
    {37, "load module", traced::text, loadExtension},
    {42, "cursor set-up", traced::twoWords,
     [](const ArgumentWords&) {
         resetCursor();
         return uint32_t(0);
     }},
    {67, "vendor name", traced::threeWords, vendorName},
    {73, "typed request", traced::typedRequest, typedRequest}, // the palette's
    {74, "typed request", traced::typedRequest, typedRequest},
    {75, "typed request", traced::typedRequest, typedRequest},
    {76, "plain request", traced::plainRequest, plainRequest}, // the palette's
};

void writeVendorName() {
    std::string name = board().vendor.substr(0, vendorNameBytes - 1);
    name.push_back('\0');
    writeConventional(layout::tigaDriverSegment, vendorNameOffset, name.data(),
                      uint32_t(name.size()));
}

} // namespace

const DriverEntry* findEntry(int entry) {
    for (const DriverEntry& row : entries) {
        if (row.entry == entry) {
            return &row;
        }
    }
    return nullptr;
}

std::span<const DriverEntry> driverEntries() {
    return entries;
}

void installDriver() {
    for (int entry = 0; entry < functionTableEntries; ++entry) {
        const uint16_t routine = uint16_t(entryRoutinesOffset + entry);
        const uint16_t slot = uint16_t(functionTableOffset + entry * 4);
        writeConventionalWord(layout::tigaDriverSegment, slot, routine);
        writeConventionalWord(layout::tigaDriverSegment, uint16_t(slot + 2),
                              layout::tigaDriverSegment);
        installFarRoutine(layout::tigaDriverSegment, routine,
                          [entry](const pc::FarArgument* arguments, int count) {
                              const ArgumentWords words(arguments, count);
                              const DriverEntry* row = findEntry(entry);
                              const uint32_t answer = row != nullptr ? row->serve(words) : 0;
                              traceEntry(entry, row, words, answer);
                              return answer;
                          });
    }
    writeVendorName();
    installInterrupt(board().interruptNumber, driverInterrupt, layout::tigaDriverSegment,
                     interruptHandlerOffset);
}

} // namespace machine::tiga
