#include "imagefiles/gif_reader.h"
#include "imagefiles/open_file.h"

#include "imagefiles/gif_lzw_decode.h"
#include "machine/pc.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr int largestMinimumCodeSize = 11; // a clear code of 4096 would lie beyond the table
constexpr int largestScreenCoordinate = 32767;

struct ScreenDescriptor {
    uint16_t width, height;
    uint8_t flags, background, aspect;
};

struct ImageDescriptor {
    uint16_t left, top, width, height;
    uint8_t flags;
};

constexpr uint8_t colourTableFollows = 0x80;
constexpr uint8_t interlacedImage = 0x40;

// Output state of the image being decoded. Rows are handed on in blocks of
// `rowsPerBlock` rows (one row at a time for interlaced images).
struct ImageOutput : GifPixelSink {
    ImageSink* image;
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
    uint8_t scratch[4096]; // pixels beyond the image, or all pixels without a buffer
};

constexpr int passStart[4] = {0, 4, 2, 1};
constexpr int passStep[4] = {8, 8, 4, 2};

void discardFurtherPixels(ImageOutput& output) {
    output.next = output.scratch;
    output.end = output.scratch + sizeof output.scratch;
}

int16_t screenSize(int size) {
    return int16_t(size < largestScreenCoordinate ? size : largestScreenCoordinate);
}

// Rows and columns past the largest screen coordinate can never be on the screen.
void showRows(ImageOutput& output, int firstRow, int rows, const uint8_t* pixels) {
    if (firstRow > largestScreenCoordinate || rows <= 0) {
        return;
    }
    if (firstRow + rows - 1 > largestScreenCoordinate) {
        rows = largestScreenCoordinate - firstRow + 1;
    }
    output.image->indexedRows(int16_t(firstRow), screenSize(output.width), int16_t(rows), pixels);
}

long blockBytes(const ImageOutput& output, int firstRow) {
    const int rows = output.height - firstRow < output.rowsPerBlock ? output.height - firstRow
                                                                    : output.rowsPerBlock;
    return long(rows) * output.width;
}

void blockFull(GifPixelSink& sink) {
    auto& output = static_cast<ImageOutput&>(sink);
    if (output.complete) {
        discardFurtherPixels(output);
        return;
    }
    const long filled = sink.next - output.buffer;
    if (filled < long(output.rowsPerBlock) * output.width) {
        // The image's last rows: they go out after the end code, as complete rows.
        output.complete = true;
        output.finalBlockBytes = filled;
        discardFurtherPixels(output);
        return;
    }
    showRows(output, output.blockFirstRow, output.rowsPerBlock, output.buffer);
    output.blockFirstRow += output.rowsPerBlock;
    if (output.blockFirstRow >= output.height) {
        output.complete = true;
        output.finalBlockBytes = 0;
        discardFurtherPixels(output);
        return;
    }
    sink.next = output.buffer;
    sink.end = output.buffer + blockBytes(output, output.blockFirstRow);
}

void rowFull(GifPixelSink& sink) {
    auto& output = static_cast<ImageOutput&>(sink);
    if (output.complete) {
        discardFurtherPixels(output);
        return;
    }
    showRows(output, output.row, 1, output.buffer);
    output.row += passStep[output.pass];
    while (output.row >= output.height) {
        if (++output.pass == 4) {
            output.complete = true;
            discardFurtherPixels(output);
            return;
        }
        output.row = passStart[output.pass];
    }
    sink.next = output.buffer;
    sink.end = output.buffer + output.width;
}

// Without a buffer the data are still decoded, so that the file is read on past them.
void startOutput(ImageOutput& output, int width, int height, bool interlaced,
                 uint16_t imageBufferSize, std::unique_ptr<uint8_t[]>& buffer) {
    output.width = width;
    output.height = height;
    if (interlaced) {
        output.rowsPerBlock = 1;
    } else {
        output.rowsPerBlock = (imageBufferSize - 8) / (3 * width);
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
    output.complete = output.buffer == nullptr;
    output.row = 0;
    output.pass = 0;
    output.full = interlaced ? rowFull : blockFull;
    if (output.complete) {
        discardFurtherPixels(output);
        return;
    }
    output.next = output.buffer;
    output.end = output.buffer + (interlaced ? long(width) : blockBytes(output, 0));
}

void finishOutput(ImageOutput& output, bool interlaced) {
    if (interlaced || output.buffer == nullptr) {
        return;
    }
    long filled = output.finalBlockBytes;
    if (!output.complete) {
        filled = output.next - output.buffer;
    }
    showRows(output, output.blockFirstRow, int(filled / output.width), output.buffer);
}

[[noreturn]] void fileEndsEarly() {
    std::printf("PrematureEOF");
    pc::terminate(1);
}

void readColourTable(ByteReader& input, ImageSink& sink, int bits) {
    const int entries = 1 << bits;
    uint8_t rgb[3 * 256];
    if (!input.readBytes(rgb, size_t(3 * entries))) {
        fileEndsEarly();
    }
    for (int i = 0; i < entries; ++i) {
        sink.paletteEntry(i, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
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

bool readImageDescriptor(ByteReader& input, ImageDescriptor& image) {
    if (!input.readWord(image.left) || !input.readWord(image.top) || !input.readWord(image.width) ||
        !input.readWord(image.height)) {
        return false;
    }
    const int flags = input.readByte();
    image.flags = uint8_t(flags);
    return flags >= 0;
}

// What one file's images share while it is read.
struct GifLoad {
    GifLoad(ByteReader& input, ImageSink& sink, const LoadOptions& options)
        : input(input), sink(sink), options(options) {}

    ByteReader& input;
    ImageSink& sink;
    const LoadOptions& options;
    GifLzwDecoder decoder;
    ImageOutput output{};
};

// Shows one image; 0, or the placement step's value when the user cancelled it.
int16_t readImage(GifLoad& load) {
    ByteReader& input = load.input;
    ImageDescriptor image{};
    if (!readImageDescriptor(input, image)) {
        fileEndsEarly();
    }
    const bool interlaced = (image.flags & interlacedImage) != 0;
    if (load.options.verbose && interlaced) {
        std::printf("Image is interlaced.\n");
    }
    if (image.flags & colourTableFollows) {
        readColourTable(input, load.sink, (image.flags & 7) + 1);
    }
    const int minimumCodeSize = input.readByte();
    if (minimumCodeSize < 0) {
        fileEndsEarly();
    }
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
    const int16_t placement = load.sink.place(screenSize(image.width), screenSize(image.height));
    if (placement != 0) {
        return placement;
    }
    std::unique_ptr<uint8_t[]> buffer;
    load.output.image = &load.sink;
    startOutput(load.output, image.width, image.height, interlaced, load.options.imageBufferSize,
                buffer);
    load.decoder.resetInput();
    load.decoder.decode(int16_t(minimumCodeSize), input, load.output);
    finishOutput(load.output, interlaced);
    return 0;
}

void skipExtension(ByteReader& input) {
    if (input.readByte() >= 0) {
        skipGifSubBlocks(input);
    }
}

bool readScreenDescriptor(ByteReader& input, ScreenDescriptor& screen) {
    uint8_t bytes[3];
    if (!input.readWord(screen.width) || !input.readWord(screen.height) ||
        !input.readBytes(bytes, 3)) {
        return false;
    }
    screen.flags = bytes[0];
    screen.background = bytes[1];
    screen.aspect = bytes[2];
    return true;
}

} // namespace

int16_t readGif(const char* name, ByteReader& input, ImageSink& sink, const LoadOptions& options) {
    if (input.readByte() != 'G') {
        std::printf("Not GIF file");
        pc::terminate(1);
    }
    ScreenDescriptor screen{};
    if (!input.skip(5) || !readScreenDescriptor(input, screen)) {
        fileEndsEarly();
    }
    if (screen.aspect != 0) {
        std::printf("ERROR: Invalid format - %s might be GIF 89.\n", name);
        std::printf("   - this program can only deal with GIF 87, but it will try anyway!\n");
    }
    const int bits = (screen.flags & 7) + 1;
    if (options.verbose) {
        if (options.clearTextScreen != nullptr) {
            options.clearTextScreen();
        }
        std::printf("GIF File\n\n");
        std::printf("Image width = %d, height = %d.\n", screen.width, screen.height);
        std::printf("Image resolution %d bits/pixel.\n", bits);
    }
    if (screen.flags & colourTableFollows) {
        readColourTable(input, sink, bits);
        if (options.verbose) {
            std::printf("Image has palette information.\n");
        }
    }
    // The decoder's tables are large: they live on the heap, one set per file.
    const auto load = std::make_unique<GifLoad>(input, sink, options);
    for (;;) {
        const int block = input.readByte();
        if (block == ',') {
            const int16_t placement = readImage(*load);
            if (placement != 0) {
                return placement;
            }
        } else if (block == '!') {
            skipExtension(input);
        } else {
            return 0;
        }
    }
}

int16_t read_gif_file(const char* name, ImageSink& sink, const LoadOptions& options) {
    return readDosFile(name, -1, UnopenedMessage{},
                       [&](ByteReader& input) { return readGif(name, input, sink, options); });
}
