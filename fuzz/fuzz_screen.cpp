#include "fuzz_screen.h"

#include "support/screen_startup.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Pixels one input may hand on: a reader's block of rows and the start of the next,
// all four interlace passes of a picture 128 by 128, and rows that cross the screen's
// edges fit; a picture of millions of pixels, which teaches the fuzzer nothing more
// and kept it for seconds, is cut short.
constexpr long pixelBound = 1L << 14;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "reader handed on %s\n", what);
    std::abort();
}

} // namespace

FuzzSink::FuzzSink() : pixelsLeft_(pixelBound) {}

void FuzzSink::spend(long pixels) {
    pixelsLeft_ -= pixels;
    if (pixelsLeft_ < 0) {
        throw DrawingBoundReached{};
    }
}

void FuzzSink::look(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        checksum_ += bytes[i];
    }
}

void FuzzSink::paletteEntry(int index, uint8_t, uint8_t, uint8_t) {
    if (index < 0 || index > 255) {
        finding("a palette index beyond 255");
    }
}

void FuzzSink::colourMapEntry(int index, uint8_t, uint8_t, uint8_t) {
    if (index < 0 || index > 255) {
        finding("a colour map index beyond 255");
    }
}

int16_t FuzzSink::place(int16_t width, int16_t height) {
    if (width <= 0 || height <= 0) {
        finding("an empty image to place");
    }
    placedWidth_ = width;
    placedHeight_ = height;
    return 0;
}

void FuzzSink::indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) {
    if (placedWidth_ == 0 || y < 0 || rows < 0 || width != placedWidth_ ||
        long(y) + rows > placedHeight_) {
        finding("rows outside the placed image");
    }
    spend(long(width) * rows);
    look(pixels, size_t(width) * size_t(rows));
}

void FuzzSink::trueColourRows(int, int, int width, int rows, const uint8_t* triplets,
                              BlockNarration) {
    if (placedWidth_ == 0 || width < 0 || rows < 0) {
        finding("true-colour rows before a placement");
    }
    spend(long(width) * rows);
    look(triplets, 3 * size_t(width) * size_t(rows));
}

void FuzzSink::uniformRows(int, int, int, int rowCount, int width, const uint8_t colour[3]) {
    if (placedWidth_ == 0) {
        finding("uniform rows before a placement");
    }
    spend(long(width) * (rowCount > 0 ? rowCount : 0));
    look(colour, 3);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Readers end the program through the PC; nothing else of it is needed.
    if (startVesaScreen(machine::Config{}) != 0) {
        std::fprintf(stderr, "the VESA screen did not start\n");
        std::abort();
    }
    return 0;
}
