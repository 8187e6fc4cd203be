// The board's modes: the mode table (the driver's list on type 17, the screen as found
// on the others), the mode change, the swap to the generic layer for 24- and 32-bit
// modes and back, and the generic layer's transfer hooks through the host port.
#include <cstdio>

#include "backends/pgl/pgl_backend.h"
#include "backends/pgl/pgl_state.h"
#include "gfx/generic_layer.h"
#include "gfx/program_settings.h"
#include "machine/pc.h"

namespace pgl {

namespace {

int16_t recordWord(const uint8_t* record, int index) {
    return int16_t(record[2 * index] | record[2 * index + 1] << 8);
}

void appendRow(int16_t width, int16_t height, int16_t bitsPerPixel, int16_t pages) {
    VideoModeEntry& row = modeTable[modeCount++];
    row.width = width;
    row.height = height;
    row.bitsPerPixel = bitsPerPixel;
    row.linePitch = isTrueColour(bitsPerPixel) ? 16384 : 8192;
    row.paletteBits = 8;
    row.pages = pages;
    row.paletteSize = bitsPerPixel == 4 ? 16 : 256;
}

// Pages as the board offers them: two for the two modes that fit twice.
int16_t pagesOf(int16_t width, int16_t height) {
    return (width == 1024 && height == 384) || (width == 640 && height == 480) ? 2 : 1;
}

uint16_t hostPort(uint16_t offset) {
    return uint16_t(transport.hostPortBase + offset);
}

struct SavedRegisters {
    uint16_t low, high;
};

SavedRegisters addressSpan(uint32_t bitAddress) {
    const SavedRegisters saved{pc::inpw(hostPort(portAddressLow)),
                               pc::inpw(hostPort(portAddressHigh))};
    pc::outpw(hostPort(portAddressLow), uint16_t(bitAddress));
    pc::outpw(hostPort(portAddressHigh), uint16_t(bitAddress >> 16));
    return saved;
}

void restoreSpan(const SavedRegisters& saved) {
    pc::outpw(hostPort(portAddressLow), saved.low);
    pc::outpw(hostPort(portAddressHigh), saved.high);
}

} // namespace

int16_t enumerateModes() {
    modeCount = 0;
    if (transport.boardType == 17) {
        // The table holds 28 rows: a longer list is not asked further.
        for (uint16_t number = 0; modeCount < modeTableCapacity; ++number) {
            uint8_t record[modeRecordBytes];
            if (!readModeRecord(number, record)) {
                break;
            }
            const int16_t width = recordWord(record, 0), height = recordWord(record, 1);
            const int16_t bitsPerPixel = recordWord(record, 2);
            std::printf("  <%d,%d,%d,%d>\n", width, height, bitsPerPixel, recordWord(record, 3));
            appendRow(width, height, bitsPerPixel, pagesOf(width, height));
        }
    } else {
        appendRow(pglState.foundWidth, pglState.foundHeight, 8, 1);
    }
    return modeCount;
}

void installModeVariant() {
    if (isTrueColour(currentModeEntry->bitsPerPixel)) {
        fillGenericDriver();
        writeSpan = writeSpanToBoard;
        readSpan = readSpanFromBoard;
        // The board keeps saved areas in its own memory in these modes too.
        if (!programSettings.useEms) {
            graphicsDriver->saveArea = saveArea;
            graphicsDriver->restoreArea = restoreArea;
        }
        return;
    }
    fillPglDriver();
    pglState.info->cellHeight = pglState.cellHeight;
    pglState.info->cellWidth = pglState.cellWidth;
}

void setMode(int16_t index) {
    if (index < 0 || index >= modeCount) {
        return;
    }
    graphicsDriver->pointerOff();
    currentModeEntry = &modeTable[index];
    currentMode = index;
    const VideoModeEntry& row = *currentModeEntry;
    sendSetMode(row.width, row.height, uint8_t(row.bitsPerPixel), uint8_t(row.pages));
    screenMaxX = int16_t(row.width - 1);
    screenMaxY = int16_t(row.height - 1);
    sendDisplayArea(0, screenMaxX, 0, screenMaxY);
    sendScreenArea(0, screenMaxX, 0, screenMaxY);
    DisplayInfo& display = *pglState.info;
    display.viewX = 0;
    display.viewY = 0;
    display.viewWidth = row.width;
    display.viewHeight = row.height;
    // The board's own clip, whichever routines the table holds afterwards.
    setViewport(0, 0, row.width, row.height);
    installModeVariant();
    // The mouse limits follow in the caller of the mode change, which owns the mouse.
    graphicsDriver->pointerOn(int16_t(screenMaxX / 2), int16_t(screenMaxY / 2));
}

void writeSpanToBoard(const void* source, uint32_t bitAddress, uint32_t byteCount) {
    if (source == nullptr) {
        return;
    }
    const SavedRegisters saved = addressSpan(bitAddress);
    writeWords(hostPort(portData), byteCount / 2, static_cast<const uint8_t*>(source));
    restoreSpan(saved);
}

void readSpanFromBoard(uint32_t bitAddress, void* destination, uint32_t byteCount) {
    if (destination == nullptr) {
        return;
    }
    const SavedRegisters saved = addressSpan(bitAddress);
    readWords(hostPort(portData), byteCount / 2, static_cast<uint8_t*>(destination));
    restoreSpan(saved);
}

} // namespace pgl
