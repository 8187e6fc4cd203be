// The VESA back-end's fill of the driver table, its initialisation and shutdown,
// the attribute slots that only store a value, and the palette slots.
#include "backends/vesa/vesa_backend.h"

#include <cstdio>

#include "backends/vesa/bitmap_fonts.h"
#include "backends/vesa/vesa_state.h"
#include "gfx/configuration_file.h"
#include "gfx/program_settings.h"

namespace vesa {

namespace {

enum : uint16_t { dacWriteIndex = 0x3C8, dacData = 0x3C9 };

void programDacEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    // The DAC takes 6 bits per component.
    pc::outp(dacWriteIndex, uint8_t(index));
    pc::outp(dacData, uint8_t((red >> 2) & 0x3F));
    pc::outp(dacData, uint8_t((green >> 2) & 0x3F));
    pc::outp(dacData, uint8_t((blue >> 2) & 0x3F));
}

void setPaletteEntry(int16_t index, int16_t red, int16_t green, int16_t blue) {
    PaletteEntry& entry = vesaState.paletteCopy.entries[index & 0xFF];
    entry = {uint8_t(red), uint8_t(green), uint8_t(blue)};
    programDacEntry(index & 0xFF, entry.red, entry.green, entry.blue);
}

// The first argument is the end of the range, not a count; the copy is left alone.
void setPaletteRange(int16_t end, int16_t start, const uint8_t* triplets) {
    if (triplets == nullptr)
        return;
    int last = end < 0 ? 256 : end;
    if (last > 256)
        last = 256;
    for (int index = start < 0 ? 0 : start; index < last; ++index) {
        const uint8_t* rgb = triplets + 3 * (index - start);
        programDacEntry(index, rgb[0], rgb[1], rgb[2]);
    }
}

void getPaletteEntry(int16_t index, uint8_t* rgb) {
    if (rgb == nullptr)
        return;
    const PaletteEntry& entry = vesaState.paletteCopy.entries[index & 0xFF];
    rgb[0] = entry.red;
    rgb[1] = entry.green;
    rgb[2] = entry.blue;
}

// A count of 256 copies nothing: the count is taken modulo 256.
void getPaletteRange(int16_t count, int16_t, uint8_t* triplets) {
    if (triplets == nullptr)
        return;
    for (int index = 0; index < (count & 0xFF); ++index)
        getPaletteEntry(int16_t(index), triplets + 3 * index);
}

void setBackColour(int16_t colour) {
    vesaState.backColour = colour;
}
void setRasterOp(int16_t code) {
    vesaState.kept.rasterOp = code;
}
void setFillMode(int16_t mode) {
    vesaState.kept.fillMode = mode;
}
void setTransparency(int16_t flag) {
    vesaState.kept.transparency = flag;
}
void setAuxAttribute(int16_t value) {
    vesaState.kept.auxAttribute = value;
}

void shutdown() {
    pc::Regs regs;
    regs.bx = uint16_t(vesaState.savedBiosMode);
    vbeCall(0x02, regs);
}

} // namespace

VesaState vesaState{};

bool vbeCall(uint16_t function, pc::Regs& regs) {
    regs.ax = uint16_t(0x4F00 + function);
    pc::intr(0x10, regs);
    return regs.ax == vbeSuccess;
}

int16_t initialise(DisplayInfo* info) {
    vesaState.info = info != nullptr ? info : &noDisplayInfo;
    // A start begins with no pointer drawn and none hidden, whatever a run before it in
    // the same process left when it ended with the pointer hidden.
    vesaState.cursor = Cursor{};
    pc::Regs regs;
    regs.buffer = &vesaState.controllerInfo;
    if (!vbeCall(0x00, regs)) {
        std::printf("Get Info unsuccessful\n");
        pc::terminate(-1);
    }
    initFontTable();
    if (programSettings.verbose)
        printControllerDump();

    pc::Regs modeQuery;
    vesaState.savedBiosMode = vbeCall(0x03, modeQuery) ? int16_t(modeQuery.bx) : int16_t(-1);

    // Only a TIGA board reads the file: nothing of it needs the card's word.
    readOrBuildModes(enumerateModes, nullptr);
    if (modeCount == 0)
        return -1;
    currentMode = 0;
    currentModeEntry = &modeTable[0];
    setMode(0);
    if (programSettings.verbose) {
        for (int i = 0; i < vesaState.modeEntryCount; ++i) {
            const VesaModeEntry& entry = vesaState.modes[i];
            std::printf("Mode %d: VESA #%04X, %dx%d\n", i, entry.modeNumber,
                        entry.modeInformation->xResolution, entry.modeInformation->yResolution);
        }
    }
    selectFont(-1);
    programSettings.useEms = 1;

    DisplayInfo& display = *vesaState.info;
    display.viewX = 0;
    display.viewY = 0;
    display.viewWidth = currentModeEntry->width;
    display.viewHeight = currentModeEntry->height;

    vesaState.kept.rasterOp = 0;
    vesaState.kept.transparency = 1;
    vesaState.backColour = 0;
    display.initRasterOp = vesaState.kept.rasterOp;
    display.initFillMode = vesaState.kept.fillMode;
    display.initTransparency = vesaState.kept.transparency;
    display.initAuxAttribute = vesaState.kept.auxAttribute; // the cell width, from selectFont
    display.initColour = 255;
    display.initBackColour = vesaState.backColour;
    display.cellHeight = vesaState.cellHeight;
    display.cellWidth = vesaState.cellWidth;

    setRasterOp(display.initRasterOp);
    setFillMode(display.initFillMode);
    setTransparency(display.initTransparency);
    setAuxAttribute(display.initAuxAttribute);
    setColour(display.initColour);
    setBackColour(display.initBackColour);
    return 0;
}

namespace {

void fillTable(GraphicsDriver& table) {
    table.init = initialise;
    table.shutdown = shutdown;
    table.setMode = setMode;
    table.drawLine = [](int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
        drawLine(x0, y0, x1, y1);
    };
    table.frameRect = [](int16_t x, int16_t y, int16_t width, int16_t height) {
        frameRect(x, y, width, height);
    };
    table.plotPixel = [](int16_t x, int16_t y) { plotPixel(x, y); };
    table.drawText = drawText;
    table.copyRect = [](int16_t sourceX, int16_t sourceY, int16_t width, int16_t height,
                        int16_t targetX, int16_t targetBottom) {
        copyRect(sourceX, sourceY, width, height, targetX, targetBottom);
    };
    table.writeBlock = [](int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
        writeBlock(x, y, width, height, static_cast<const uint8_t*>(pixels));
    };
    table.readBlock = [](int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
        readBlock(x, y, width, height, static_cast<uint8_t*>(pixels));
    };
    table.clearScreen = clearScreen;
    table.fillRect = [](int16_t x, int16_t y, int16_t width, int16_t height) {
        fillRect(x, y, width, height);
    };
    fillAttributeSlots(table, setColour, setBackColour, setRasterOp, setFillMode, setTransparency,
                       setAuxAttribute);
    // The drawing routines read the viewport from DisplayInfo themselves: setViewport
    // stays empty, as do the shapes, the stretch, the fill and the pointer colour.
    table.textWidth = textWidth;
    fillPointerSlots(table, pointerOn, movePointer, hidePointer, showPointer, pointerOff, nullptr);
    fillPaletteSlots(table, setPaletteEntry, setPaletteRange, getPaletteEntry, getPaletteRange);
    table.selectFont = selectFont;
}

} // namespace

} // namespace vesa

bool vesaPresent() {
    pc::Regs regs;
    regs.buffer = &vesa::vesaState.controllerInfo;
    return vesa::vbeCall(0x00, regs);
}

void fillVesaDriver() {
    fillDriverTable(vesa::fillTable, vesa::vesaState.kept);
}

void resetVesaBackend() {
    vesa::vesaState = vesa::VesaState{};
    vesa::fontTable = vesa::FontTable{};
    vesa::glyphRowBytes = 1;
}
