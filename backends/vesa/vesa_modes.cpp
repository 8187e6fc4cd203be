// Which modes the VESA back-end offers: the 256-colour packed-pixel modes of the
// BIOS list, and on Tseng boards with a HiColor DAC two 15-bit modes of its own.
// Also the verbose dump of the controller and of every listed mode.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "backends/vesa/vesa_state.h"

namespace vesa {

namespace {

// A list without its FFFFh end stops here.
constexpr int listedModeLimit = 512;

// Splits the far address into a segment (high word) and an offset (low word), then adds `index` to
// the offset in 16 bits, so reads wrap inside the segment: 0xC0000000 with index 3 reads
// C000h:0003h. A null host pointer reads as 0.
uint8_t farByte(uint32_t farAddress, uint32_t index) {
    const auto segment = uint16_t(farAddress >> 16);
    const auto offset = uint16_t(farAddress + index);
    const auto* byte = static_cast<const uint8_t*>(pc::farPointer(segment, offset));
    return byte != nullptr ? *byte : 0;
}

// Asks VBE function 01h for the mode number in CX, into `block`. The call's result is not checked:
// a refused mode leaves zeros, which fail every acceptance test because memory model 0 is not
// packed pixel and a zero resolution fails modeFitsTables.
void queryModeInformation(uint16_t modeNumber, VbeModeInfo& block) {
    // A refused query must not leave the previous mode's fields behind.
    std::memset(&block, 0, sizeof block);
    pc::Regs regs;
    regs.cx = modeNumber;
    regs.buffer = &block;
    vbeCall(0x01, regs);
}

// What the scan-line table, its 8-bit banks and 16-bit offsets can describe: at
// most 1024 rows, a row never longer than the window (so it spans at most two
// banks), a window of at most 64 KB that is a whole number of granules, and the
// bank after the last one still below 256.
bool modeFitsTables(const VbeModeInfo& block, int bytesPerPixel) {
    // For example, 640x480 at one byte per pixel, pitch 640, in a 64 KB window: the last byte is
    // 479*640+639 = 307199, which lies in bank 4, so it fits.
    const uint32_t windowBytes = uint32_t(block.winSize) * 1024;
    if (block.xResolution == 0 || block.yResolution == 0 || block.yResolution > scanLineTableRows)
        return false;
    if (block.winSize == 0 || block.winSize > 64 || block.winGranularity == 0 ||
        block.winSize % block.winGranularity != 0)
        return false;
    // A row longer than the window could cross more than one bank boundary, which a scan-line
    // entry cannot describe.
    if (uint32_t(block.xResolution) * bytesPerPixel > windowBytes)
        return false;
    const uint32_t lastByte = uint32_t(block.yResolution - 1) * block.bytesPerScanLine +
                              uint32_t(block.xResolution) * bytesPerPixel - 1;
    return lastByte / windowBytes < 255;
}

// Adds one row to the driver's mode table. Its palette fields are the same for every mode, 16-bit
// ones included. Returns false when the table is full.
bool appendModeTableRow(const VbeModeInfo& block, int16_t bitsPerPixel) {
    if (modeCount >= modeTableCapacity)
        return false;
    VideoModeEntry& row = modeTable[modeCount];
    row.width = int16_t(block.xResolution);
    row.height = int16_t(block.yResolution);
    row.bitsPerPixel = bitsPerPixel;
    row.linePitch = block.bytesPerScanLine;
    row.paletteBits = 8;
    row.pages = 1;
    row.paletteSize = 256;
    ++modeCount;
    return true;
}

// Builds a mode-information block that the BIOS never supplied, in the next free slot, taking
// every window field from slot 0, the first accepted 256-colour mode. If the block fails
// modeFitsTables, the count is not advanced, so the slot stays free for reuse.
void appendHiColorMode(uint16_t biosMode, uint16_t width, uint16_t height, uint16_t pitch) {
    if (vesaState.modeEntryCount >= vesaModeCapacity || modeCount >= modeTableCapacity)
        return;
    const VbeModeInfo& first = vesaState.modeInformation[0];
    VbeModeInfo& block = vesaState.modeInformation[vesaState.modeEntryCount];
    block = VbeModeInfo{};
    block.modeAttributes = attributeColour | attributeGraphics;
    block.winAAttributes = first.winAAttributes;
    block.winBAttributes = first.winBAttributes;
    block.winGranularity = first.winGranularity;
    block.winSize = first.winSize;
    block.winASegment = first.winASegment;
    block.winBSegment = first.winBSegment;
    block.winFuncPtr = first.winFuncPtr;
    block.bytesPerScanLine = pitch;
    block.xResolution = width;
    block.yResolution = height;
    block.numberOfPlanes = 1;
    block.bitsPerPixel = 16;
    block.numberOfBanks = 1;
    block.memoryModel = memoryModelPackedPixel;
    block.bankSize = 0;
    block.numberOfImagePages = 1;
    // 640 pixels at two bytes make 1280, the given pitch; the last byte, 479*1280+1279 = 614399,
    // lies in bank 9 of a 64 KB window.
    if (!modeFitsTables(block, 2))
        return;
    // The entry keeps the BIOS mode number, not a VBE one, and two bytes per pixel.
    vesaState.modes[vesaState.modeEntryCount] = {biosMode, &block, 2};
    ++vesaState.modeEntryCount;
    appendModeTableRow(block, 16);
}

// Names VBE memory-model codes 0 to 5 for the dump; any other code is reported as unknown.
const char* memoryModelName(uint8_t model) {
    switch (model) {
    case 0:
        return "text";
    case 1:
        return "graphics";
    case 2:
        return "Hercules graphics";
    case 3:
        return "4 plane planar";
    case 4:
        return "packed pixel";
    case 5:
        return "non-chain 4, 256 color";
    default:
        return "unknown type!";
    }
}

// The readable and writeable bits are printed only when the window-exists bit is set.
void printWindowAttributes(const char* name, uint8_t attributes) {
    std::printf("%s: ", name);
    if (attributes & windowExists) {
        std::printf("supported, ");
        std::printf((attributes & windowReadable) ? "readable, " : "not readable, ");
        std::printf((attributes & windowWriteable) ? "writeable, " : "not writeable, ");
    } else {
        std::printf("not supported ");
    }
    std::printf("\n");
}

void printModeInformation(const VbeModeInfo& block) {
    const uint16_t attributes = block.modeAttributes;
    std::printf("Mode Attributes: ");
    std::printf((attributes & 0x01) ? "supported, " : "not supported, ");
    std::printf((attributes & 0x02) ? "extended info avail, " : "no extended info, ");
    std::printf((attributes & 0x04) ? "bios support, " : "no bios support, ");
    std::printf((attributes & attributeColour) ? "color, " : "monochrome, ");
    std::printf((attributes & attributeGraphics) ? "graphics " : "text ");
    std::printf("\n");
    printWindowAttributes("Window A", block.winAAttributes);
    printWindowAttributes("Window B", block.winBAttributes);
    std::printf("Window Granularity: %dK\n", block.winGranularity);
    std::printf("Window Size: %dK\n", block.winSize);
    std::printf("Window Segments (A,B) : 0x%04X, 0x%04X\n", block.winASegment, block.winBSegment);
    std::printf("Pitch: %d\n", block.bytesPerScanLine);
    std::printf("Resolution (X,Y): %dx%d\n", block.xResolution, block.yResolution);
    std::printf("Char Size (X,Y) : %dx%d\n", block.xCharSize, block.yCharSize);
    std::printf("Number of Planes: %d\n", block.numberOfPlanes);
    std::printf("Bits per Pixel  : %d\n", block.bitsPerPixel);
    std::printf("Number of Banks : %d\n", block.numberOfBanks);
    std::printf("Memory Model    : %d (%s)\n", block.memoryModel,
                memoryModelName(block.memoryModel));
    std::printf("Bank Size       : %d\n", block.bankSize);
    std::printf("Number of Pages : %d\n", block.numberOfImagePages);
}

} // namespace

// Joins the two bytes of entry `index` low byte first: entry 3 is bytes 6 and 7. Indexes past
// listedModeLimit answer FFFFh, so an unterminated list still ends.
uint16_t listedMode(int index) {
    if (index < 0 || index >= listedModeLimit)
        return 0xFFFF;
    const uint32_t list = vesaState.controllerInfo.videoModePtr;
    return uint16_t(farByte(list, 2 * index) | farByte(list, 2 * index + 1) << 8);
}

// Looks for "TSENG", in any letter case, at each of the first 256 start offsets of segment C000h.
// The result is left in vesaState.tseng, which fillRect reads to choose the planar fill. Only on a
// match is the DAC type asked through INT 10h; the test passes when AX comes back as 0010h or BL
// as 1.
bool hiColorTest() {
    static const char letters[] = "TSENG";
    vesaState.tseng = false;
    for (uint32_t start = 0; start < 256 && !vesaState.tseng; ++start) {
        int matched = 0;
        while (matched < 5 &&
               std::toupper(farByte(0xC0000000u, start + matched)) == letters[matched])
            ++matched;
        vesaState.tseng = matched == 5;
    }
    if (!vesaState.tseng)
        return false;
    pc::Regs regs;
    regs.ax = 0x10F1; // DAC type
    pc::intr(0x10, regs);
    return regs.ax == 0x0010 || regs.bl() == 1;
}

// Resets both the driver's mode table and the back-end's list, then queries each listed mode into
// the next free information slot. A rejected mode leaves its slot to be overwritten by the next
// query. The walk ends at FFFFh or once vesaModeCapacity modes are accepted. Returns the number
// accepted, HiColor modes included.
int16_t enumerateModes() {
    modeCount = 0;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    vesaState.modeEntryCount = 0;

    for (int i = 0; vesaState.modeEntryCount < vesaModeCapacity; ++i) {
        const uint16_t modeNumber = listedMode(i);
        if (modeNumber == 0xFFFF)
            break;
        VbeModeInfo& block = vesaState.modeInformation[vesaState.modeEntryCount];
        queryModeInformation(modeNumber, block);
        // Attribute bit 0 (supported) is not looked at, as the BIOSes of the day
        // did not all set it.
        const bool accepted = block.memoryModel == memoryModelPackedPixel &&
                              block.numberOfPlanes == 1 && block.bitsPerPixel == 8 &&
                              (modeNumber >> 8) != 0 && (block.modeAttributes & attributeColour) &&
                              (block.modeAttributes & attributeGraphics) &&
                              modeFitsTables(block, 1) && modeCount < modeTableCapacity;
        if (!accepted)
            continue;
        vesaState.modes[vesaState.modeEntryCount] = {modeNumber, &block, 1};
        ++vesaState.modeEntryCount;
        appendModeTableRow(block, 8);
    }

    // The HiColor modes borrow their window layout from the first 256-colour mode;
    // without one there is nothing to borrow from.
    if (hiColorTest() && vesaState.modeEntryCount > 0) {
        appendHiColorMode(hiColorMode640, 640, 480, 1280);
        appendHiColorMode(hiColorMode800, 800, 600, 1600);
    }
    return vesaState.modeEntryCount;
}

// Prints the controller block and every listed mode, accepted or not. The modes are queried into a
// local block so that the stored information slots are left untouched.
void printControllerDump() {
    const VbeControllerInfo& info = vesaState.controllerInfo;
    char oemString[256];
    size_t length = 0;
    // Stops at 255 bytes, leaving room for the terminator, or earlier at a zero byte.
    while (length + 1 < sizeof oemString) {
        const uint8_t byte = farByte(info.oemStringPtr, uint32_t(length));
        if (byte == 0)
            break;
        oemString[length++] = char(byte);
    }
    oemString[length] = '\0';

    std::printf("Signature: %c%c%c%c\n", info.vbeSignature[0], info.vbeSignature[1],
                info.vbeSignature[2], info.vbeSignature[3]);
    std::printf("Version: %d\n", info.vbeVersion);
    std::printf("OEM String: %s\n", oemString);
    std::printf("Capabilities: %x %x %x %x\n", info.capabilities[0], info.capabilities[1],
                info.capabilities[2], info.capabilities[3]);
    std::printf("Total Memory: %d\n", info.totalMemory);
    std::printf("Video Modes:\n");
    int listed = 0;
    VbeModeInfo block;
    for (uint16_t modeNumber; (modeNumber = listedMode(listed)) != 0xFFFF; ++listed) {
        std::printf("\nMode %x:\n", modeNumber);
        queryModeInformation(modeNumber, block);
        printModeInformation(block);
    }
    std::printf("%d modes\n", listed);
}

} // namespace vesa
