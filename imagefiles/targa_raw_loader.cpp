#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/targa_context.h"
#include "imagefiles/targa_reader.h"
#include "imagefiles/true_colour_output.h"
#include "machine/pc.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

using namespace targa;

namespace {

constexpr uint16_t rightToLeftBit = 0x10;
constexpr uint16_t topToBottomBit = 0x20;
// The bulk reader fills whole rows into one read of at most this many bytes.
constexpr int bulkReadBytes = 32767;

// The 8-, 16- and 32-bit readers deliver exactly one row per call, whatever is asked.
template <int BytesPerPixel> int loadRawRow(uint8_t* triplets, int width, int) {
    std::vector<uint8_t> fileRow(size_t(width) * BytesPerPixel);
    readPaddedBytes(fileRow.data(), fileRow.size());
    const uint8_t* pixel = fileRow.data();
    for (int i = 0; i < width; ++i) {
        pixelToTriplet(pixel, BytesPerPixel, triplets);
        pixel += BytesPerPixel;
        triplets += 3;
    }
    return 1;
}

// 24-bit pixels are already blue, green, red: whole rows go straight into the block.
int _loadraw24(uint8_t* triplets, int width, int rows) {
    const size_t wanted = size_t(width) * 3 * size_t(rows);
    if (programSettings.verbose) {
        std::printf("In _loadraw24(), about to read %u bytes\n", unsigned(wanted));
    }
    const bool readable = !context.fileEnded && context.file != nullptr;
    const size_t got = readable ? std::fread(triplets, 1, wanted, context.file) : 0;
    const size_t wholeRows = got / (size_t(width) * 3);
    if (programSettings.verbose) {
        std::printf("...actually read %u bytes", unsigned(got));
        std::printf(" (%u lines)\n", unsigned(wholeRows));
    }
    return int(wholeRows);
}

[[noreturn]] void failAllocation(const char* message) {
    std::printf("%s", message);
    pc::terminate(1);
}

} // namespace

namespace targa {

PixelReader rawPixelReaderFor(int pixelDepth) {
    switch (pixelDepth) {
    case 8:
        return loadRawRow<1>;
    case 16:
        return loadRawRow<2>;
    case 32:
        return loadRawRow<4>;
    default:
        return _loadraw24;
    }
}

} // namespace targa

int16_t host_loadrawtargaiamge(int16_t xOrigin, int16_t yOrigin, int16_t width, int16_t height,
                               int16_t pixelDepth, int16_t descriptor) {
    if (programSettings.verbose) {
        std::printf("In host_loadrawtargaiamge()\n");
    }
    if (descriptor & rightToLeftBit) {
        std::printf("Can't handle right-to-left image.\n");
        return 1;
    }
    if (width <= 0 || height <= 0 || context.rawPixelReader == nullptr) {
        return 0;
    }
    const int16_t placement = context.place(width, height);
    if (placement != 0) {
        return placement;
    }
    const bool bottomToTop = (descriptor & topToBottomBit) == 0;
    const bool oneRowReader = context.rawPixelReader != _loadraw24;
    int linesPerBlock = 1;
    if (!oneRowReader && !bottomToTop) {
        // A row wider than one bulk read still goes one row at a time.
        linesPerBlock = std::max(1, bulkReadBytes / (3 * int(width)));
    }
    int y = bottomToTop ? height - 1 : yOrigin;
    const int step = bottomToTop ? -1 : linesPerBlock;

    const size_t blockPixels = size_t(width) * size_t(linesPerBlock);
    std::unique_ptr<uint8_t[]> inputBuffer(new (std::nothrow) uint8_t[3 * blockPixels]);
    if (!inputBuffer) {
        failAllocation("can't malloc inbuf\n");
    }
    std::unique_ptr<uint8_t[]> outputBuffer(new (std::nothrow) uint8_t[blockPixels]);
    if (!outputBuffer) {
        failAllocation("can't malloc outbuf\n");
    }
    if (programSettings.verbose) {
        std::printf("y = %d, inc = %d, lines = %d\n", y, step, linesPerBlock);
    }

    const int screenX = imageOriginX + xOrigin;
    for (int handled = 0; handled < height; handled += linesPerBlock) {
        // The last block asks only for the rows the image still has, so bytes after
        // the pixel data never become rows.
        const int asked = std::min(linesPerBlock, height - handled);
        const int delivered = context.rawPixelReader(inputBuffer.get(), width, asked);
        if (delivered == 0) {
            break;
        }
        if (programSettings.verbose) {
            std::printf("just read %d image lines\n", delivered);
        }
        showTrueColourBlock(screenX, imageOriginY + y, width, delivered, inputBuffer.get(),
                            outputBuffer.get(), BlockNarration::Told);
        y += step;
        if (context.fileEnded && oneRowReader) {
            // The rest of the image is the colour of bytes 255.
            uint8_t padding[3];
            paddingTriplet(rawBytesPerPixel(pixelDepth), padding);
            showUniformRows(screenX, imageOriginY + y, step, height - handled - 1, width, padding);
            break;
        }
    }
    return 0;
}
