// Filled rectangles: the byte fill that works in every mode and raster operation,
// and on Tseng boards the planar fill that writes one byte for four pixels with
// chain-4 addressing off. Also the screen clear.
#include <cstring>

#include "backends/vesa/vesa_state.h"

namespace vesa {

namespace {

enum : uint16_t {
    sequencerIndex = 0x3C4,
    chainFourOff = 0x0604, // memory mode register: every byte address covers four planes
    chainFourOn = 0x0E04,
    allPlanes = 0x0F02, // map mask register
};

using SpanRoutine = void (*)(uint8_t* address, int pixels);

void fillSpan(uint8_t* address, int pixels) {
    if (vesaState.bytesPerPixel == 2) {
        for (int i = 0; i < pixels; ++i)
            storeWord(address + 2 * i, vesaState.colour);
    } else {
        std::memset(address, uint8_t(vesaState.colour), size_t(pixels));
    }
}

void invertSpan(uint8_t* address, int pixels) {
    const int bytes = pixels * vesaState.bytesPerPixel;
    for (int i = 0; i < bytes; ++i)
        address[i] = uint8_t(~address[i]);
}

void exclusiveOrSpan(uint8_t* address, int pixels) {
    if (vesaState.bytesPerPixel == 2) {
        for (int i = 0; i < pixels; ++i)
            storeWord(address + 2 * i, uint16_t(loadWord(address + 2 * i) ^ vesaState.colour));
    } else {
        for (int i = 0; i < pixels; ++i)
            address[i] = uint8_t(address[i] ^ vesaState.colour);
    }
}

// Columns x to last of one row in one or two pieces, selecting banks on the way.
void packedRowSpan(BankSelection& selection, const ScanLineEntry& line, int x, int last,
                   SpanRoutine span) {
    const int bytesPerPixel = vesaState.bytesPerPixel;
    if (line.packedSplit && last >= line.packedCount) {
        const int count = line.packedCount;
        if (x < count) {
            selectBank(selection, line.packedBank);
            span(windowAddress(line.packedOffset + uint32_t(x * bytesPerPixel)), count - x);
        }
        const int from = x > count ? x : count;
        selectBank(selection, line.packedBank + 1);
        span(windowAddress(uint32_t((from - count) * bytesPerPixel)), last - from + 1);
        return;
    }
    selectBank(selection, line.packedBank);
    span(windowAddress(line.packedOffset + uint32_t(x * bytesPerPixel)), last - x + 1);
}

void byteFill(int x, int y, int width, int height) {
    SpanRoutine span = vesaState.rasterOp == rasterOpReplace  ? fillSpan
                       : vesaState.rasterOp == rasterOpInvert ? invertSpan
                                                              : exclusiveOrSpan;
    BankSelection selection{windowForRasterOp()};
    for (int row = y; row < y + height; ++row)
        packedRowSpan(selection, vesaState.scanLines[row], x, x + width - 1, span);
}

void planarFill(int x, int y, int width, int height) {
    if (width < 8) {
        byteFill(x, y, width, height);
        return;
    }
    const int last = x + width - 1;
    static constexpr uint8_t leftMasks[4] = {0x00, 0x0E, 0x0C, 0x08};
    static constexpr uint8_t rightMasks[4] = {0x01, 0x03, 0x07, 0x00};
    const uint8_t leftMask = leftMasks[x % 4];
    const uint8_t rightMask = rightMasks[last % 4];
    const int wholeStart = (x + 3) / 4;
    const int wholeEnd = (last + 1) / 4;
    const int wholeGroups = wholeEnd - wholeStart;
    const auto colour = uint8_t(vesaState.colour);
    const uint16_t segment = vesaState.windowSegment;

    pc::outpw(sequencerIndex, chainFourOff);
    BankSelection selection{vesaState.writeWindow};
    for (int row = y; row < y + height; ++row) {
        const ScanLineEntry& line = vesaState.scanLines[row];
        selectBank(selection, line.planarBank);
        if (line.planarSplit && last >= line.planarCount) {
            pc::outpw(sequencerIndex, chainFourOn);
            packedRowSpan(selection, line, x, last, fillSpan);
            pc::outpw(sequencerIndex, chainFourOff);
            continue;
        }
        // Planar writes go through the memory decoder, which honours the sequencer.
        auto offset = uint16_t(line.planarOffset + x / 4);
        if (leftMask != 0) {
            pc::outpw(sequencerIndex, uint16_t(leftMask << 8 | 0x02));
            pc::pokeb(segment, offset, colour);
            ++offset;
            pc::outpw(sequencerIndex, allPlanes);
        }
        if (wholeGroups > 0)
            pc::fillFar(segment, offset, colour, uint16_t(wholeGroups));
        offset = uint16_t(offset + wholeGroups);
        if (rightMask != 0) {
            pc::outpw(sequencerIndex, uint16_t(rightMask << 8 | 0x02));
            pc::pokeb(segment, offset, colour);
            pc::outpw(sequencerIndex, allPlanes);
        }
    }
    pc::outpw(sequencerIndex, chainFourOn);
}

} // namespace

void fillRect(int x, int y, int width, int height) {
    if (!modeReady())
        return;
    const bool planar = vesaState.rasterOp == rasterOpReplace && vesaState.bytesPerPixel == 1 &&
                        width > 8 && vesaState.tseng;
    const ClipBox clip = clipBox();
    if (x + width - 1 < clip.left || y + height - 1 < clip.top || x > clip.right || y > clip.bottom)
        return;
    if (x < clip.left) {
        width -= clip.left - x;
        x = clip.left;
    }
    if (y < clip.top) {
        height -= clip.top - y;
        y = clip.top;
    }
    if (x + width - 1 > clip.right)
        width = clip.right + 1 - x;
    if (y + height - 1 > clip.bottom)
        height = clip.bottom + 1 - y;
    if (width <= 0 || height <= 0)
        return;
    if (planar)
        planarFill(x, y, width, height);
    else
        byteFill(x, y, width, height);
}

void clearScreen(int16_t colour) {
    const uint16_t kept = vesaState.colour;
    setColour(colour);
    fillRect(0, 0, vesaState.screenWidth, vesaState.screenHeight);
    vesaState.colour = kept;
}

} // namespace vesa
