/*
 * Reads a GIF file block by block and shows each image through the editor's block output.
 * read_gif_file checks the first signature byte and reads the screen descriptor. It reads the
 * optional global colour table into the current palette and the component tables, then loops over
 * image (',') and extension ('!') blocks until any other byte. readImage reads each image's
 * descriptor and local colour table, asks the placement routine, then points the file-scope
 * `output` sink at a row buffer and runs the LZW decoder. The sink's full routine (blockFull or
 * rowFull) shows rows as the buffer fills, and finishOutput shows whatever block is left at the
 * end.
 */
#include "imagefiles/gif_reader.h"
#include "imagefiles/open_file.h"

#include "app/editor_state.h"
#include "app/text_screen.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/gif_input.h"
#include "imagefiles/gif_lzw_decode.h"
#include "machine/pc.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr int largestMinimumCodeSize = 11; // a clear code of 4096 would lie beyond the table
// Screen coordinates are int16_t, so sizes and rows beyond this are clamped or cut rather than
// wrapped to negative values.
constexpr int largestScreenCoordinate = 32767;

// The logical screen descriptor after the six signature bytes; bit 7 of flags says a global colour
// table follows, and the low three bits plus one give its bits per entry.
struct ScreenDescriptor {
    uint16_t width, height;
    uint8_t flags, background, aspect;
};

struct ImageDescriptor {
    uint16_t left, top, width, height;
    uint8_t flags;
};

// Bits of the flags byte of a screen or image descriptor.
constexpr uint8_t colourTableFollows = 0x80;
constexpr uint8_t interlacedImage = 0x40;

// Output state of the image being decoded. Rows are handed on in blocks of
// `rowsPerBlock` rows (one row at a time for interlaced images).
struct ImageOutput {
    GifPixelSink sink;
    int width;
    int height;
    int rowsPerBlock;
    uint8_t* buffer; // rowsPerBlock rows; nullptr when it could not be had
    // Non-interlaced: the first row of the block being filled, and the bytes of the
    // last, shorter block once the image is complete.
    int blockFirstRow;
    long finalBlockBytes;
    bool complete;
    // Interlaced: the row being filled and the pass.
    int row;
    int pass;
};

// State of the one image being decoded; startOutput resets these fields before each image's data
// are decoded.
ImageOutput output;
uint8_t scratch[4096]; // pixels beyond the image, or all pixels without a buffer

// Interlaced row order: pass p starts at passStart[p] and steps by passStep[p], so for a height of
// 5 the rows go 0, 4, 2, 1, 3.
constexpr int passStart[4] = {0, 4, 2, 1};
constexpr int passStep[4] = {8, 8, 4, 2};

// Once the sink points at scratch, pixels past the image (or all of them without a buffer) land
// there and are dropped; each later full call finds the image complete and points it there again.
void discardFurtherPixels(GifPixelSink& sink) {
    sink.next = scratch;
    sink.end = scratch + sizeof scratch;
}

// Clamps a size to the largest coordinate, so 40000 becomes 32767.
int16_t screenSize(int size) {
    return int16_t(size < largestScreenCoordinate ? size : largestScreenCoordinate);
}

// Rows and columns past the largest screen coordinate can never be on the screen.
void showRows(int firstRow, int rows, const uint8_t* pixels) {
    if (firstRow > largestScreenCoordinate || rows <= 0) {
        return;
    }
    // Cuts the block so its last row is 32767: a first row of 32760 with 10 rows keeps 8.
    if (firstRow + rows - 1 > largestScreenCoordinate) {
        rows = largestScreenCoordinate - firstRow + 1;
    }
    editorState.blockOutput(0, int16_t(firstRow), screenSize(output.width), int16_t(rows), pixels);
}

// Bytes of the block starting at firstRow, either a whole block or the fewer rows left at the
// image's end; a height of 10 with 4 rows a block gives blocks of 4, 4 and 2 rows.
long blockBytes(int firstRow) {
    const int rows = output.height - firstRow < output.rowsPerBlock ? output.height - firstRow
                                                                    : output.rowsPerBlock;
    return long(rows) * output.width;
}

// Full routine for non-interlaced images. A whole block is shown and the buffer refilled from its
// start for the next block. The last, shorter block is recognised by holding fewer bytes than a
// whole block: with height 10 and 4 rows a block, the third call finds 2 rows and leaves them to
// finishOutput. When the height is a multiple of the block size, the last block is shown here and
// finalBlockBytes stays 0.
void blockFull(GifPixelSink& sink) {
    if (output.complete) {
        discardFurtherPixels(sink);
        return;
    }
    const long filled = sink.next - output.buffer;
    if (filled < long(output.rowsPerBlock) * output.width) {
        // The image's last rows: they go out after the end code, as complete rows.
        output.complete = true;
        output.finalBlockBytes = filled;
        discardFurtherPixels(sink);
        return;
    }
    showRows(output.blockFirstRow, output.rowsPerBlock, output.buffer);
    output.blockFirstRow += output.rowsPerBlock;
    if (output.blockFirstRow >= output.height) {
        output.complete = true;
        output.finalBlockBytes = 0;
        discardFurtherPixels(sink);
        return;
    }
    sink.next = output.buffer;
    sink.end = output.buffer + blockBytes(output.blockFirstRow);
}

// Full routine for interlaced images: the one-row buffer is shown at the current row, then the row
// advances by the pass's step; the loop skips passes whose start lies beyond the image, so a 1-row
// image completes after its first row.
void rowFull(GifPixelSink& sink) {
    if (output.complete) {
        discardFurtherPixels(sink);
        return;
    }
    showRows(output.row, 1, output.buffer);
    output.row += passStep[output.pass];
    while (output.row >= output.height) {
        if (++output.pass == 4) {
            output.complete = true;
            discardFurtherPixels(sink);
            return;
        }
        output.row = passStart[output.pass];
    }
    sink.next = output.buffer;
    sink.end = output.buffer + output.width;
}

// Without a buffer the data are still decoded, so that the file is read on past them.
void startOutput(int width, int height, bool interlaced, std::unique_ptr<uint8_t[]>& buffer) {
    output.width = width;
    output.height = height;
    if (interlaced) {
        output.rowsPerBlock = 1;
    } else {
        // Rows counted at 3 bytes a pixel in the buffer size less 8; width is never 0 here,
        // because checkImageHeader turns away empty images. A buffer size of 32768 and width 640
        // give (32768 - 8) / 1920 = 17 rows.
        output.rowsPerBlock = (editorState.imageBufferSize - 8) / (3 * width);
        if (output.rowsPerBlock < 1) {
            output.rowsPerBlock = 1;
        }
    }
    const size_t indexBytes = size_t(output.rowsPerBlock) * size_t(width);
    buffer.reset(new (std::nothrow) uint8_t[indexBytes]);
    if (!buffer) {
        std::printf("can't malloc temp!\n");
    }
    output.buffer = buffer.get();
    output.blockFirstRow = 0;
    output.finalBlockBytes = 0;
    // Without a buffer the image counts as complete from the start, so every pixel goes to scratch
    // and finishOutput shows nothing.
    output.complete = output.buffer == nullptr;
    output.row = 0;
    output.pass = 0;
    output.sink.full = interlaced ? rowFull : blockFull;
    if (output.complete) {
        discardFurtherPixels(output.sink);
        return;
    }
    output.sink.next = output.buffer;
    // An interlaced buffer holds one row; a non-interlaced one holds the first block, which for a
    // short image is the whole image.
    output.sink.end = output.buffer + (interlaced ? long(width) : blockBytes(0));
}

// Shows the rows left once the decoder returns: the stored last block, or, when the data ended
// before the image was complete, the whole rows filled so far, a partial row being dropped by the
// division. Interlaced rows are only ever shown by rowFull.
void finishOutput(bool interlaced) {
    if (interlaced || output.buffer == nullptr) {
        return;
    }
    long filled = output.finalBlockBytes;
    if (!output.complete) {
        filled = output.sink.next - output.buffer;
    }
    showRows(output.blockFirstRow, int(filled / output.width), output.buffer);
}

[[noreturn]] void fileEndsEarly() {
    std::printf("PrematureEOF");
    pc::terminate(1);
}

// bits is 1 to 8 here, so at most 256 entries fill rgb; each entry goes both to the current
// palette and to the separate red, green and blue tables.
void readColourTable(GifInput& input, int bits) {
    const int entries = 1 << bits;
    uint8_t rgb[3 * 256];
    if (!readGifBytes(input, rgb, size_t(3 * entries))) {
        fileEndsEarly();
    }
    for (int i = 0; i < entries; ++i) {
        currentPalette.entries[i] = PaletteEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
        paletteRed[i] = rgb[3 * i];
        paletteGreen[i] = rgb[3 * i + 1];
        paletteBlue[i] = rgb[3 * i + 2];
    }
}

enum class ImageVerdict { Show, NothingToShow, CodeSizeRefused };

// Everything an image's header says is judged here, before anything is allocated.
ImageVerdict checkImageHeader(const ImageDescriptor& image, int minimumCodeSize) {
    if (minimumCodeSize > largestMinimumCodeSize) {
        return ImageVerdict::CodeSizeRefused;
    }
    if (image.width == 0 || image.height == 0) {
        return ImageVerdict::NothingToShow;
    }
    return ImageVerdict::Show;
}

// A negative flags value means the data ended, the same test the other readGifByte callers use.
bool readImageDescriptor(GifInput& input, ImageDescriptor& image) {
    if (!readGifWord(input, image.left) || !readGifWord(input, image.top) ||
        !readGifWord(input, image.width) || !readGifWord(input, image.height)) {
        return false;
    }
    const int flags = readGifByte(input);
    image.flags = uint8_t(flags);
    return flags >= 0;
}

// Shows one image; 0, or the placement step's value when the user cancelled it.
int16_t readImage(GifInput& input, PlaceImageRoutine place) {
    ImageDescriptor image{};
    if (!readImageDescriptor(input, image)) {
        fileEndsEarly();
    }
    const bool interlaced = (image.flags & interlacedImage) != 0;
    if (programSettings.verbose && interlaced) {
        std::printf("Image is interlaced.\n");
    }
    if (image.flags & colourTableFollows) {
        // A local table takes its size from the image's own low three flag bits and overwrites the
        // current palette.
        readColourTable(input, (image.flags & 7) + 1);
    }
    const int minimumCodeSize = readGifByte(input);
    if (minimumCodeSize < 0) {
        fileEndsEarly();
    }
    // Refused and empty images still have their data skipped, so that the next block byte is
    // found.
    switch (checkImageHeader(image, minimumCodeSize)) {
    case ImageVerdict::CodeSizeRefused:
        std::printf("Image skipped: LZW code size %d is too large.\n", minimumCodeSize);
        skipGifSubBlocks(input);
        return 0;
    case ImageVerdict::NothingToShow:
        skipGifSubBlocks(input);
        return 0;
    case ImageVerdict::Show:
        break;
    }
    // The placement is asked for before anything is allocated; a cancelled image's data are left
    // unread, since read_gif_file returns its value at once.
    const int16_t placement = place(screenSize(image.width), screenSize(image.height));
    if (placement != 0) {
        return placement;
    }
    std::unique_ptr<uint8_t[]> buffer;
    startOutput(image.width, image.height, interlaced, buffer);
    // The decoder's input state is reset for each image, its tables only once per file in
    // read_gif_file.
    gif_lzw_reset_input();
    gif_lzw_decode(int16_t(minimumCodeSize), input, output.sink);
    finishOutput(interlaced);
    return 0;
}

// The label byte comes first; at the end of the data the sub-blocks are not skipped.
void skipExtension(GifInput& input) {
    if (readGifByte(input) >= 0) {
        skipGifSubBlocks(input);
    }
}

bool readScreenDescriptor(GifInput& input, ScreenDescriptor& screen) {
    uint8_t bytes[3];
    if (!readGifWord(input, screen.width) || !readGifWord(input, screen.height) ||
        !readGifBytes(input, bytes, 3)) {
        return false;
    }
    screen.flags = bytes[0];
    screen.background = bytes[1];
    screen.aspect = bytes[2];
    return true;
}

} // namespace

int16_t read_gif_file(const char* name, PlaceImageRoutine place) {
    OpenFile file(pc::dosOpen(name, "rb"));
    if (!file) {
        return -1;
    }
    auto input = std::make_unique<GifInput>();
    startGifInput(*input, file.get());
    gif_lzw_reset_input();
    gif_lzw_reset_tables();

    // Only the first signature byte is checked; the other five, the version among them, are
    // skipped unread.
    if (readGifByte(*input) != 'G') {
        std::printf("Not GIF file");
        pc::terminate(1);
    }
    ScreenDescriptor screen{};
    if (!skipGifBytes(*input, 5) || !readScreenDescriptor(*input, screen)) {
        fileEndsEarly();
    }
    // GIF 87 files have 0 in the aspect byte, so a non-zero one hints at GIF 89; reading goes on
    // regardless.
    if (screen.aspect != 0) {
        std::printf("ERROR: Invalid format - %s might be GIF 89.\n", name);
        std::printf("   - this program can only deal with GIF 87, but it will try anyway!\n");
    }
    const int bits = (screen.flags & 7) + 1;
    if (programSettings.verbose) {
        clearTextScreen();
        std::printf("GIF File\n\n");
        std::printf("Image width = %d, height = %d.\n", screen.width, screen.height);
        std::printf("Image resolution %d bits/pixel.\n", bits);
    }
    if (screen.flags & colourTableFollows) {
        readColourTable(*input, bits);
        if (programSettings.verbose) {
            std::printf("Image has palette information.\n");
        }
    }
    // Any byte other than ',' or '!', the trailer ';' and the end of the data included, ends the
    // load as a success.
    for (;;) {
        const int block = readGifByte(*input);
        if (block == ',') {
            const int16_t placement = readImage(*input, place);
            if (placement != 0) {
                return placement;
            }
        } else if (block == '!') {
            skipExtension(*input);
        } else {
            return 0;
        }
    }
}
