// The TIGA back-end's fill of the driver table, its initialisation and leaving, and
// the attribute slots.
#include "backends/tiga/tiga_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "backends/tiga/tiga_state.h"
#include "gfx/configuration_file.h"
#include "gfx/palette.h"

namespace tiga {

TigaState tigaState{};

namespace {

// Entry 67 answers a far reference to a zero-terminated name; a name without its
// zero is cut rather than read past the end of real-mode memory.
constexpr size_t vendorNameLimit = 256;
constexpr uint32_t realModeEnd = 0x10FFF0;

void printVendor() {
    const uint32_t reply =
        callEntry(entryVendorName, {pc::farWord(0), pc::farWord(0), pc::farWord(0)});
    const uint16_t segment = uint16_t(reply >> 16), offset = uint16_t(reply);
    const uint32_t linear = uint32_t(segment) * 16 + offset;
    const size_t limit =
        linear < realModeEnd ? std::min<size_t>(vendorNameLimit, realModeEnd - linear) : 0;
    const auto* name = static_cast<const char*>(pc::farPointer(segment, offset));
    const int length = int(limit > 0 ? strnlen(name, limit) : 0);
    std::printf("Tiga Board Vendor: %.*s\n", length, name);
    const std::string_view vendor(name, size_t(length));
    for (const char* spelling : {"ELITE", "elite", "Elite"}) {
        if (vendor.find(spelling) != std::string_view::npos) {
            tigaState.elite = true;
        }
    }
    if (tigaState.elite) {
        std::printf("This is a VMI Elite card!\n");
    }
}

// The line buffer of stretched copies holds one screen row of the widest mode in the
// table, counted in 32 bits: a 16-bit count wraps to a few bytes in a wide 32-bit mode,
// and a row of the first mode alone is too short for a wider mode chosen later.
uint32_t lineBufferBytes() {
    uint32_t widest = 0;
    for (int row = 0; row < modeCount && row < modeTableCapacity; ++row) {
        const VideoModeEntry& entry = modeTable[row];
        const int32_t size = int32_t(entry.bitsPerPixel) * int32_t(entry.width);
        if (size > 0) {
            widest = std::max(widest, uint32_t(size) / 8);
        }
    }
    return widest;
}

void setFillMode(int16_t mode) {
    tigaState.kept.fillMode = mode;
}

} // namespace

int16_t initialise(DisplayInfo* info) {
    tigaState.info = info != nullptr ? info : &noDisplayInfo;
    tigaState.savedVideoMode = int16_t(callEntry(entryGetVideoMode, {}));
    if (int16_t(callEntry(entrySetVideoMode, {pc::farWord(uint16_t(tigaVideoMode)),
                                              pc::farWord(videoModeFlags)})) == 0) {
        std::printf("can't set video mode, return code %d\n", 0);
        return -1;
    }
    const int16_t installed = installPrimitives();
    if (installed < 0) {
        std::printf("can't install tiga primitives, return code %d\n", installed);
        return -1;
    }
    tigaState.elite = false;
    printVendor();

    ConfigurationRecord configuration{};
    readConfiguration(configuration);
    FontInformation font{};
    readFontInformation(-1, font);
    tigaState.paletteEntries = std::min<int>(configuration.paletteEntries(), paletteCapacity);

    tigaState.boardModeCount = int16_t(std::min<int>(configuration.modeCount(), modeTableCapacity));
    modeCount = tigaState.boardModeCount;
    screenMaxX = int16_t(configuration.width() - 1);
    screenMaxY = int16_t(configuration.height() - 1);
    readOrBuildModes(enumerateModes, offersMode);
    if (modeCount <= 0) {
        return -1;
    }
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    setMode(0);
    if (isTrueColour(currentModeEntry->bitsPerPixel)) {
        installGenericLayer();
    }

    tigaState.kept.rasterOp = 0;
    tigaState.kept.transparency = 0;
    tigaState.kept.auxAttribute = 12;
    tigaState.colour = 255;
    tigaState.backColour = 0;
    takeCharacterSize(font);

    DisplayInfo& display = *tigaState.info;
    display.initRasterOp = tigaState.kept.rasterOp;
    display.initFillMode = tigaState.kept.fillMode;
    display.initTransparency = tigaState.kept.transparency;
    display.initAuxAttribute = 8;
    display.initColour = tigaState.colour;
    display.initBackColour = tigaState.backColour;
    display.cellHeight = tigaState.cellHeight;
    display.cellWidth = tigaState.cellWidth;
    // Through the table: in a 32-bit first mode these are the generic layer's.
    applyInitialAttributes(display);

    tigaState.lineBuffer = allocateBoardMemory(lineBufferBytes());
    tigaState.workArea = allocateBoardMemory(workAreaBytes);
    return 0;
}

void leave() {
    if (tigaState.magnifierOn != nullptr && *tigaState.magnifierOn != 0) {
        startRealTimeService(false);
    }
    writeConfiguration();
    callEntry(entrySetVideoMode,
              {pc::farWord(uint16_t(tigaState.savedVideoMode)), pc::farWord(videoModeFlags)});
    closeInterface();
}

namespace {

bool sixteenBitMode() {
    return currentModeEntry != nullptr && currentModeEntry->bitsPerPixel == 16;
}

} // namespace

int32_t boardColour(int16_t index) {
    return sixteenBitMode() ? paletteWord(index) : index;
}

int32_t everyPixelBit() {
    return sixteenBitMode() ? 0xFFFF : 0xFF;
}

void setColour(int16_t colour) {
    tigaState.colour = colour;
    plainRequest(codeColour, {longWord(boardColour(colour))});
}

void setBackColour(int16_t colour) {
    tigaState.backColour = colour;
    plainRequest(codeBackColour, {longWord(boardColour(colour))});
}

void setRasterOp(int16_t code) {
    tigaState.kept.rasterOp = code;
    plainRequest(codeRasterOp, {word(code)});
}

void setTransparency(int16_t flag) {
    tigaState.kept.transparency = flag;
    TypedRequest(flag != 0 ? codeTransparencyOn : codeTransparencyOff).send(entryTypedRequest);
}

void fillTable(GraphicsDriver& table) {
    table.init = initialise;
    table.shutdown = leave;
    table.setMode = [](int16_t index) { tiga::setMode(index); };
    fillDrawingSlots(table);
    // The board has no fill mode: the slots only keep it for the getter.
    table.selectOutline = [] { tigaState.kept.fillMode = 0; };
    table.selectFilled = [] { tigaState.kept.fillMode = 1; };
    table.drawText = drawText;
    table.writeBlock = writeBlock;
    table.readBlock = readBlock;
    // The board has no use for the auxiliary attribute, and its value is not even kept.
    fillAttributeSlots(table, setColour, setBackColour, setRasterOp, setFillMode, setTransparency,
                       nullptr);
    table.textWidth = textWidth;
    fillCursorSlots(table);
    fillPaletteSlots(table, setPaletteEntry, setPaletteRange, getPaletteEntry, getPaletteRange);
    table.waitIdle = [] { callEntry(entryWaitForBoard, {}); };
    table.loadFont = loadFont;
    table.selectFont = selectFont;
}

} // namespace tiga

void fillTigaDriver() {
    fillDriverTable(tiga::fillTable, tiga::tigaState.kept);
}

void watchMagnifierFlag(const int16_t* magnifierOn) {
    tiga::tigaState.magnifierOn = magnifierOn;
}

void resetTigaBackend() {
    tiga::tigaState = tiga::TigaState{};
}
