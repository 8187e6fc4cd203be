// What a reader hands on and what it is told: the sink its caller gives it for the
// palette, the placement and the rows of each image, and the options of one load.
//
// Map of imagefiles/ (every reader takes its bytes through byte_reader.h and hands what
// it finds to a sink; nothing here keeps state between two loads):
//   byte_reader.cpp      the bounded byte reader over a DOS file or memory
//   open_file.h          the start every reader of a named file shares
//   file_kind.cpp        the kind of a file by its extension
//   gif_reader.cpp, gif_lzw_decode.cpp   GIF files and their LZW data
//   gif_writer.cpp, gif_lzw_encode.cpp, marked_area_gif.cpp  GIF files written
//   bmp_reader.cpp, bmp_rows.cpp, bmp_header_dump.cpp        BMP files
//   pcx_reader.cpp, pcx_rows.cpp, pcx_header_dump.cpp        PCX files
//   targa_reader.cpp, targa_colour_map.cpp, targa_pixels.cpp, targa_raw_loader.cpp,
//   targa_run_length_loader.cpp, targa_header_dump.cpp      Targa files
//   raw_file.cpp, pal_file.cpp          the program's RAW images and PAL palettes
//   screen_sink.cpp      the sink that shows an image as the load command wants it
//   block_output.cpp, true_colour_output.cpp  rows to the screen at every depth
#pragma once

#include <cstdint>

// Whether the progress of each true-colour block is told in verbose mode.
enum class BlockNarration { Quiet, Told };

class ImageSink {
  public:
    virtual ~ImageSink() = default;

    // One entry of the image's palette.
    virtual void paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) = 0;
    // One entry of a TGA colour map, which reaches only the palette's component
    // tables, not the palette itself.
    virtual void colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) = 0;
    // An image of width x height pixels is about to be shown; non-zero when the user
    // cancelled its placement, and then nothing of it is handed on.
    virtual int16_t place(int16_t width, int16_t height) = 0;
    // `rows` rows of `width` palette indices, from row `y` of the placed image.
    virtual void indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) = 0;
    // `rows` rows of `width` blue, green, red triplets at (x, y) from the placed
    // image's corner, computed wide so that a sink can drop what lies beyond 16 bits.
    virtual void trueColourRows(int x, int y, int width, int rows, const uint8_t* triplets,
                                BlockNarration narration) = 0;
    // `rowCount` rows of one colour, stepping by `step` from `firstY`.
    virtual void uniformRows(int x, int firstY, int step, int rowCount, int width,
                             const uint8_t colour[3]) = 0;
};

struct LoadOptions {
    bool verbose = false;
    // The bytes the program sets aside for an image's rows; a GIF is handed on in
    // blocks of as many rows as fit.
    uint16_t imageBufferSize = 32768;
    // Blanks the text screen before a verbose header dump; nothing when not given.
    void (*clearTextScreen)() = nullptr;
};
