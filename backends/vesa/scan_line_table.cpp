// Mode set and the scan-line table built with it: for every screen row its bank,
// its offset in the window and whether a bank boundary cuts it, so that drawing
// never divides. Also the bank switch through VBE function 05h.
#include "backends/vesa/vesa_state.h"

namespace vesa {

int16_t vbeSetWindow(int16_t window, uint16_t position) {
    if (window == bothWindows) {
        vbeSetWindow(0, position);
        return vbeSetWindow(1, position);
    }
    pc::Regs regs;
    regs.bx = uint16_t(window & 1); // BH = 0: set the window position
    regs.dx = position;
    return vbeCall(0x05, regs) ? 0 : -1;
}

void selectBank(BankSelection& selection, int bank) {
    if (selection.bank == bank)
        return;
    selection.bank = bank;
    vbeSetWindow(selection.window, uint16_t(bank * vesaState.bankStep));
}

uint8_t* windowAddress(uint32_t offset) {
    return static_cast<uint8_t*>(pc::farPointer(vesaState.windowSegment, uint16_t(offset)));
}

int16_t windowForRasterOp() {
    return vesaState.kept.rasterOp == rasterOpReplace ? vesaState.writeWindow : bothWindows;
}

ClipBox clipBox() {
    const DisplayInfo& view = *vesaState.info;
    ClipBox box{view.viewX, view.viewY, view.viewX + view.viewWidth - 1,
                view.viewY + view.viewHeight - 1};
    if (box.left < 0)
        box.left = 0;
    if (box.top < 0)
        box.top = 0;
    if (box.right > vesaState.screenWidth - 1)
        box.right = vesaState.screenWidth - 1;
    if (box.bottom > vesaState.screenHeight - 1)
        box.bottom = vesaState.screenHeight - 1;
    return box;
}

void buildScanLineTable(int16_t modeIndex) {
    const VesaModeEntry& entry = vesaState.modes[modeIndex];
    const VbeModeInfo& block = *entry.modeInformation;
    pc::Regs regs;
    regs.bx = entry.modeNumber;
    vbeCall(0x02, regs);
    if (block.bitsPerPixel == 16) {
        pc::Regs dac;
        dac.ax = 0x10F0; // Tseng DAC to 32768 colours
        dac.bx = uint8_t(entry.modeNumber);
        pc::intr(0x10, dac);
    }

    const uint32_t window = uint32_t(block.winSize) * 1024;
    const uint32_t pitch = block.bytesPerScanLine;
    const uint32_t bytesPerPixel = uint32_t(entry.bytesPerPixel);
    const uint32_t width = block.xResolution;
    const int rows = block.yResolution < scanLineTableRows ? block.yResolution : scanLineTableRows;
    for (int y = 0; y < rows; ++y) {
        ScanLineEntry& line = vesaState.scanLines[y];
        const uint32_t packed = uint32_t(y) * pitch;
        line.packedBank = uint8_t(packed / window);
        line.packedOffset = uint16_t(packed % window);
        line.packedSplit = (packed + (width - 1) * bytesPerPixel) / window != packed / window;
        line.packedCount =
            uint16_t(line.packedSplit ? (window - line.packedOffset) / bytesPerPixel : width);

        const uint32_t planar = uint32_t(y) * (pitch / 4);
        line.planarBank = uint8_t(planar / window);
        line.planarOffset = uint16_t(planar % window);
        line.planarSplit = (planar + (width - 1) / 4) / window != planar / window;
        line.planarCount = uint16_t(line.planarSplit ? (window - line.planarOffset) * 4 : width);
    }
}

void setMode(int16_t index) {
    // The mode table may hold rows that were never enumerated here.
    if (index < 0 || index >= modeCount || index >= vesaState.modeEntryCount)
        return;
    pointerOff();

    currentModeEntry = &modeTable[index];
    currentMode = index;
    VesaModeEntry& entry = vesaState.modes[index];
    const VbeModeInfo& block = *entry.modeInformation;

    // Window B wins when both can; a window that can do neither keeps the old choice.
    if (block.winAAttributes & windowReadable)
        vesaState.readWindow = 0;
    if (block.winBAttributes & windowReadable)
        vesaState.readWindow = 1;
    if (block.winAAttributes & windowWriteable)
        vesaState.writeWindow = 0;
    if (block.winBAttributes & windowWriteable)
        vesaState.writeWindow = 1;
    // Every access goes through window A's segment, whichever window moves.
    vesaState.windowSegment = block.winASegment;

    buildScanLineTable(index);
    vesaState.currentEntry = &entry;
    vesaState.screenWidth = block.xResolution;
    vesaState.screenHeight = block.yResolution;
    vesaState.bytesPerPixel = entry.bytesPerPixel;
    vesaState.pitch = block.bytesPerScanLine;
    vesaState.windowBytes = uint32_t(block.winSize) * 1024;
    vesaState.bankStep = uint16_t(block.winSize / block.winGranularity);

    screenMaxX = int16_t(block.xResolution - 1);
    screenMaxY = int16_t(block.yResolution - 1);
    clearScreen(0);

    DisplayInfo& view = *vesaState.info;
    view.viewX = 0;
    view.viewY = 0;
    view.viewWidth = int16_t(block.xResolution);
    view.viewHeight = int16_t(block.yResolution);

    pointerOn(int16_t(screenMaxX / 2), int16_t(screenMaxY / 2));
}

} // namespace vesa
