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

using SpanRoutine = void (*)(uint8_t* address, size_t bytes);

// Sixty-four bytes at a time, so that a whole screen goes at the speed of memory.
// The pattern is a pixel's two bytes, or the colour byte twice in 256-colour modes;
// a span starts on a pixel, so the pattern's halves fall on the right bytes.
using Block = uint16_t __attribute__((vector_size(64)));

uint16_t spanPattern() {
    const uint16_t colour = vesaState.colour;
    return vesaState.bytesPerPixel == 2 ? colour : uint16_t(colour << 8 | (colour & 0xFF));
}

void exclusiveOrBytes(uint8_t* address, size_t bytes, uint16_t pattern) {
    const Block mask = Block{} + pattern;
    size_t at = 0;
    for (; at + sizeof(Block) <= bytes; at += sizeof(Block)) {
        Block block;
        std::memcpy(&block, address + at, sizeof block);
        block ^= mask;
        std::memcpy(address + at, &block, sizeof block);
    }
    for (; at < bytes; ++at)
        address[at] ^= uint8_t(at % 2 ? pattern >> 8 : pattern);
}

void fillSpan(uint8_t* address, size_t bytes) {
    const uint16_t pattern = spanPattern();
    if (vesaState.bytesPerPixel == 1) {
        std::memset(address, uint8_t(pattern), bytes);
        return;
    }
    const Block block = Block{} + pattern;
    size_t at = 0;
    for (; at + sizeof(Block) <= bytes; at += sizeof(Block))
        std::memcpy(address + at, &block, sizeof block);
    for (; at < bytes; at += 2)
        storeWord(address + at, pattern);
}

void invertSpan(uint8_t* address, size_t bytes) {
    exclusiveOrBytes(address, bytes, 0xFFFF);
}

void exclusiveOrSpan(uint8_t* address, size_t bytes) {
    exclusiveOrBytes(address, bytes, spanPattern());
}

// Pieces of rows that continue one another in one bank (whole rows, when a row
// fills its pitch) are drawn as one span: a span per row costs more than its
// pixels. Banks are selected as they would be piece by piece.
class SpanRun {
  public:
    SpanRun(BankSelection& selection, SpanRoutine span) : selection_(selection), span_(span) {}
    ~SpanRun() { flush(); }
    SpanRun(const SpanRun&) = delete;
    SpanRun& operator=(const SpanRun&) = delete;

    void add(int bank, uint32_t offset, uint32_t bytes) {
        if (bank == bank_ && offset == offset_ + bytes_) {
            bytes_ += bytes;
            return;
        }
        flush();
        bank_ = bank;
        offset_ = offset;
        bytes_ = bytes;
    }
    void flush() {
        if (bytes_ > 0) {
            selectBank(selection_, bank_);
            span_(windowAddress(offset_), bytes_);
        }
        bytes_ = 0;
    }

  private:
    BankSelection& selection_;
    SpanRoutine span_;
    int bank_ = -1;
    uint32_t offset_ = 0, bytes_ = 0;
};

// Columns x to last of one row in one or two pieces, the second at the start of the
// next bank.
void packedRowSpan(SpanRun& run, const ScanLineEntry& line, int x, int last) {
    const int bytesPerPixel = vesaState.bytesPerPixel;
    if (line.packedSplit && last >= line.packedCount) {
        const int count = line.packedCount;
        if (x < count)
            run.add(line.packedBank, line.packedOffset + uint32_t(x * bytesPerPixel),
                    uint32_t((count - x) * bytesPerPixel));
        const int from = x > count ? x : count;
        run.add(line.packedBank + 1, uint32_t((from - count) * bytesPerPixel),
                uint32_t((last - from + 1) * bytesPerPixel));
        return;
    }
    run.add(line.packedBank, line.packedOffset + uint32_t(x * bytesPerPixel),
            uint32_t((last - x + 1) * bytesPerPixel));
}

void byteFill(int x, int y, int width, int height) {
    SpanRoutine span = vesaState.kept.rasterOp == rasterOpReplace  ? fillSpan
                       : vesaState.kept.rasterOp == rasterOpInvert ? invertSpan
                                                                   : exclusiveOrSpan;
    BankSelection selection{windowForRasterOp()};
    SpanRun run(selection, span);
    for (int row = y; row < y + height; ++row)
        packedRowSpan(run, vesaState.scanLines[row], x, x + width - 1);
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
            SpanRun run(selection, fillSpan);
            packedRowSpan(run, line, x, last);
            run.flush();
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
    const bool planar = vesaState.kept.rasterOp == rasterOpReplace &&
                        vesaState.bytesPerPixel == 1 && width > 8 && vesaState.tseng;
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
