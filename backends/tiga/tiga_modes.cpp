// The board's graphics modes: their enumeration into the mode table, the mode set
// with the Elite register around it, and the swap to the generic layer for 24- and
// 32-bit modes and back.
#include <cstdio>

#include "backends/tiga/tiga_backend.h"
#include "backends/tiga/tiga_state.h"
#include "gfx/generic_layer.h"

namespace tiga {

namespace {

uint16_t readEliteRegister() {
    uint16_t value = 0;
    boardToHost(eliteRegisterAddress, &value, sizeof value);
    return value;
}

void writeEliteRegister(uint16_t value) {
    hostToBoard(&value, eliteRegisterAddress, sizeof value);
}

// False when the board refuses the configuration; it then keeps the one it has.
bool selectConfiguration(int16_t index) {
    return callEntry(entrySetConfiguration, {pc::farWord(uint16_t(index)), pc::farWord(1)}) != 0;
}

VideoModeEntry rowOf(const ConfigurationRecord& record) {
    VideoModeEntry row{};
    row.width = record.width();
    row.height = record.height();
    // The board reports its 512 x 480 true-colour mode by another pixel size;
    // the generic layer draws it as 32 bits a pixel, 2048 bytes a row.
    if (row.width == genericWidth && row.height == genericHeight) {
        row.bitsPerPixel = 32;
        row.linePitch = genericPitch;
    } else {
        row.bitsPerPixel = record.pixelSize();
        row.linePitch = record.displayPitch();
    }
    row.paletteBits = record.modeValue();
    row.pages = record.pages();
    row.paletteSize = 0;
    return row;
}

} // namespace

void readConfiguration(ConfigurationRecord& record) {
    TypedRequest(codeConfiguration)
        .reply(record.bytes, sizeof record.bytes)
        .send(entryTypedBufferReply);
}

int16_t installPrimitives() {
    return int16_t(callEntry(entryInstallPrimitives, {}));
}

int16_t enumerateModes() {
    std::printf("in determine tiga modes\n");
    for (int16_t i = 0; i < modeCount && i < modeTableCapacity; ++i) {
        selectConfiguration(i);
        ConfigurationRecord record{};
        readConfiguration(record);
        VideoModeEntry& row = modeTable[i];
        row = rowOf(record);
        std::printf("mode %d: w,h %d,%d    psize %d, num pages %d\n", i, row.width, row.height,
                    row.bitsPerPixel, row.pages);
    }
    return modeCount;
}

bool offersMode(int16_t index, const VideoModeEntry& row) {
    if (index < 0 || index >= tigaState.boardModeCount || !selectConfiguration(index)) {
        return false;
    }
    ConfigurationRecord record{};
    readConfiguration(record);
    const VideoModeEntry offered = rowOf(record);
    return offered.width == row.width && offered.height == row.height &&
           offered.bitsPerPixel == row.bitsPerPixel && offered.linePitch == row.linePitch &&
           offered.paletteBits == row.paletteBits && offered.pages == row.pages;
}

void installGenericLayer() {
    fillGenericDriver();
    writeSpan = writeSpanToBoard;
    readSpan = readSpanFromBoard;
}

int16_t setMode(int16_t index) {
    if (index < 0 || index >= modeCount) {
        return 0;
    }
    graphicsDriver->pointerOff();
    const uint16_t eliteBefore = tigaState.elite ? readEliteRegister() : 0;
    if (tigaState.elite) {
        writeEliteRegister(uint16_t(eliteBefore & ~eliteModeMask));
    }
    if (!selectConfiguration(index)) {
        // The board still shows the mode in use, and the program stays with it: a
        // row that describes another screen would leave pointer and drawing astray.
        if (tigaState.elite) {
            writeEliteRegister(eliteBefore);
        }
        std::printf("can't select mode %d, staying in mode %d\n", index, currentMode);
        graphicsDriver->pointerOn(int16_t(screenMaxX / 2), int16_t(screenMaxY / 2));
        return -1;
    }
    currentModeEntry = &modeTable[index];
    currentMode = index;
    const VideoModeEntry& row = *currentModeEntry;
    screenMaxX = int16_t(row.width - 1);
    screenMaxY = int16_t(row.height - 1);
    TypedRequest(codeModeSelected).immediate32(1).send(entryTypedRequest);
    // The mouse limits follow the new size in the caller of the mode change, which
    // owns the mouse (a back-end knows nothing of it); at start-up the mouse is
    // started with them after initialisation.
    const bool trueColour = isTrueColour(row.bitsPerPixel);
    if (tigaState.elite && trueColour) {
        writeEliteRegister(uint16_t((readEliteRegister() & ~eliteModeMask) | eliteTrueColourBits));
    }

    plainRequest(codeClipRectangle, {word(row.width), word(row.height), word(0), word(0)});
    DisplayInfo& display = *tigaState.info;
    display.viewX = 0;
    display.viewY = 0;
    display.viewWidth = row.width;
    display.viewHeight = row.height;

    if (trueColour) {
        installGenericLayer();
        tigaState.cellHeight = 12;
        tigaState.cellWidth = 8;
        display.cellHeight = 12;
        display.cellWidth = 8;
        if (installPrimitives() < 0) {
            std::printf("can't install tiga primitives\n");
            return -1;
        }
        if (!loadModule()) {
            return -1;
        }
    } else {
        if (installPrimitives() < 0) {
            std::printf("can't install tiga primitives\n");
            return -1;
        }
        if (!loadModule()) {
            return -1;
        }
        // Back from a 24- or 32-bit mode the generic routines leave the table here.
        fillTigaDriver();
        display.cellHeight = tigaState.cellHeight;
        display.cellWidth = tigaState.cellWidth;
    }
    graphicsDriver->pointerOn(int16_t(screenMaxX / 2), int16_t(screenMaxY / 2));
    return 0;
}

} // namespace tiga
