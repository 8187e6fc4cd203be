// What every reader's fuzz target shares: one PC per fuzzing process, started once,
// and a sink that checks what a reader hands on instead of drawing it. Readers read
// the input from memory and change nothing of the program's state, so an input does
// the same whether it runs after others or alone. Each input may hand on only so
// many pixels, so that no input keeps the fuzzer for long.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"
#include "machine/machine.h"

#include <cstddef>
#include <cstdint>

// Thrown from the sink when an input has handed on all the pixels it may.
struct DrawingBoundReached {};

// Every value a reader hands on is looked at, so that a row that reaches past the
// reader's buffers is an access the sanitizer sees; rows of indices must lie inside
// the placed image.
class FuzzSink final : public ImageSink {
  public:
    FuzzSink();
    void paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override;
    void colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override;
    int16_t place(int16_t width, int16_t height) override;
    void indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) override;
    void trueColourRows(int x, int y, int width, int rows, const uint8_t* triplets,
                        BlockNarration narration) override;
    void uniformRows(int x, int firstY, int step, int rowCount, int width,
                     const uint8_t colour[3]) override;

  private:
    void spend(long pixels);
    void look(const uint8_t* bytes, size_t count);

    int16_t placedWidth_ = 0;
    int16_t placedHeight_ = 0;
    long pixelsLeft_;
    unsigned checksum_ = 0;
};

// Runs a reader on the input. Its documented fatal exits (machine::ProgramExit) are
// not findings, nor is an input stopped at the drawing bound.
template <typename Reader> void readFuzzInput(const uint8_t* data, size_t size, Reader reader) {
    ByteReader input(data, size);
    FuzzSink sink;
    try {
        reader(input, sink, LoadOptions{});
    } catch (const machine::ProgramExit&) {
    } catch (const DrawingBoundReached&) {
    }
}
