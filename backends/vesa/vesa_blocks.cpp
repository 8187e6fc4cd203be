// Pixel blocks: put (clipped to the viewport), get and the on-screen copy built
// from the two. Pixels travel as they are, one or two bytes each.
#include <cstring>

#include "backends/vesa/vesa_state.h"

namespace vesa {

namespace {

enum class Direction { ToScreen, FromScreen };

void transfer(uint8_t* screen, uint8_t* host, int bytes, Direction direction) {
    if (direction == Direction::ToScreen)
        std::memcpy(screen, host, size_t(bytes));
    else
        std::memcpy(host, screen, size_t(bytes));
}

// `count` pixels of row y from column x, in one piece or in two around the bank
// boundary of a split row.
void transferRow(BankSelection& selection, int y, int x, int count, uint8_t* host,
                 Direction direction) {
    const ScanLineEntry& line = vesaState.scanLines[y];
    const int bytesPerPixel = vesaState.bytesPerPixel;
    const int last = x + count - 1;
    if (line.packedSplit && last >= line.packedCount) {
        const int split = line.packedCount;
        if (x < split) {
            selectBank(selection, line.packedBank);
            transfer(windowAddress(line.packedOffset + uint32_t(x * bytesPerPixel)), host,
                     (split - x) * bytesPerPixel, direction);
        }
        const int from = x > split ? x : split;
        selectBank(selection, line.packedBank + 1);
        transfer(windowAddress(uint32_t((from - split) * bytesPerPixel)),
                 host + (from - x) * bytesPerPixel, (last - from + 1) * bytesPerPixel, direction);
        return;
    }
    selectBank(selection, line.packedBank);
    transfer(windowAddress(line.packedOffset + uint32_t(x * bytesPerPixel)), host,
             count * bytesPerPixel, direction);
}

void putBlock(BankSelection& selection, int x, int y, int width, int height,
              const uint8_t* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const ClipBox clip = clipBox();
    const int rowBytes = width * vesaState.bytesPerPixel;
    if (y < clip.top) {
        const int skipped = clip.top - y < height ? clip.top - y : height;
        pixels += size_t(skipped) * size_t(rowBytes);
        y += skipped;
        height -= skipped;
    }
    int skippedPixels = 0;
    int copied = width;
    if (x < clip.left) {
        skippedPixels = clip.left - x;
        copied -= skippedPixels;
        x = clip.left;
    }
    if (x + copied - 1 > clip.right)
        copied = clip.right + 1 - x;
    if (copied <= 0)
        return;

    for (; height > 0 && y <= clip.bottom; ++y, --height, pixels += rowBytes) {
        // The transfer only reads from the host side when writing to the screen.
        auto* source = const_cast<uint8_t*>(pixels) + skippedPixels * vesaState.bytesPerPixel;
        transferRow(selection, y, x, copied, source, Direction::ToScreen);
    }
}

void getBlock(BankSelection& selection, int x, int y, int width, int height, uint8_t* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const int bytesPerPixel = vesaState.bytesPerPixel;
    const int rowBytes = width * bytesPerPixel;
    const int first = x > 0 ? x : 0;
    const int last =
        x + width - 1 < vesaState.screenWidth - 1 ? x + width - 1 : vesaState.screenWidth - 1;
    if (first > last)
        return;
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= vesaState.screenHeight)
            continue;
        uint8_t* destination = pixels + size_t(row) * size_t(rowBytes);
        transferRow(selection, y + row, first, last - first + 1,
                    destination + (first - x) * bytesPerPixel, Direction::FromScreen);
    }
}

} // namespace

void writeBlock(int x, int y, int width, int height, const uint8_t* pixels) {
    if (!modeReady())
        return;
    BankSelection selection{vesaState.writeWindow};
    putBlock(selection, x, y, width, height, pixels);
}

// Not clipped to the viewport. Rows and columns beyond the screen are not read:
// their bytes in the buffer are left as they were.
void readBlock(int x, int y, int width, int height, uint8_t* pixels) {
    if (!modeReady())
        return;
    BankSelection selection{vesaState.readWindow};
    getBlock(selection, x, y, width, height, pixels);
}

// Rows go one at a time from the top through the row buffer. A row longer than
// the buffer goes in pieces, ordered so that a piece never reads pixels that an
// earlier piece of the same row has already overwritten. The banks selected stay
// known over the whole copy; when one window both reads and writes, reading and
// writing share what it shows.
void copyRect(int sourceX, int sourceY, int width, int height, int targetX, int targetBottom) {
    if (!modeReady() || width <= 0 || height <= 0)
        return;
    const int targetY = targetBottom - height + 1;
    const int piece = rowBufferBytes / vesaState.bytesPerPixel;
    // Overlapping places copy away from the target, so that no source pixel is read
    // after it was overwritten.
    const bool rightToLeft = targetX > sourceX;
    const bool bottomUp = targetY > sourceY;
    uint8_t* buffer = vesaState.rowBuffer;
    BankSelection readSelection{vesaState.readWindow};
    BankSelection writeSelection{vesaState.writeWindow};
    BankSelection& writing =
        vesaState.readWindow == vesaState.writeWindow ? readSelection : writeSelection;
    for (int step = 0; step < height; ++step) {
        const int row = bottomUp ? height - 1 - step : step;
        for (int done = 0; done < width; done += piece) {
            const int count = width - done < piece ? width - done : piece;
            const int start = rightToLeft ? width - done - count : done;
            // Source pixels off the screen are not read; they copy as 0.
            const int x = sourceX + start, y = sourceY + row;
            if (x < 0 || x + count > vesaState.screenWidth || y < 0 || y >= vesaState.screenHeight)
                std::memset(buffer, 0, rowBufferBytes);
            getBlock(readSelection, x, y, count, 1, buffer);
            putBlock(writing, targetX + start, targetY + row, count, 1, buffer);
        }
    }
}

} // namespace vesa
