// The PC's own drawing library for graphics boards: what a board's drawing processor
// does to its frame buffer. It knows nothing of TIGA or PGL; each board's firmware calls
// it with its own coordinates and state (a board whose rows count from the bottom flips
// them itself). Rows run top to bottom; pixels are 1, 2 or 4 bytes, little-endian.
//
// Map of the library:
//   raster_ops.cpp     the 22 raster operations and transparency on one pixel
//   pixels.cpp         pixels, horizontal spans, filled and outlined rectangles
//   lines.cpp          lines, both ends drawn
//   ellipses.cpp       ellipse outlines and fills in a box
//   blocks.cpp         block copies (overlap-safe), rows from outside, stretched copies
//   seed_fill.cpp      the seed fill
//   row_search.cpp     searches along a row for a pixel value, for the seed fill
//   glyphs.cpp         glyphs of a bitmap font
//   raster_internal.h  what the files share: the clipped area, pixel access, rows
#pragma once

#include <cstdint>

namespace machine::raster {

// A frame buffer as the rasterizer sees it. The library never allocates one. A surface with
// another pixel size, or a pitch shorter than a row, is drawn on not at all.
struct Surface {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;    // bytes from one row to the next
    int bytesPerPixel = 1; // 1, 2 or 4
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The raster operations by the codes the program's state menu hands to a board:
// s is the source (the drawing colour, or the copied pixel), d the pixel on the board.
// Codes beyond 21 leave the board as it is.
enum class RasterOp : uint8_t {
    Source = 0,            // s
    SourceAndDest = 1,     // s AND d
    SourceAndNotDest = 2,  // s AND NOT d
    Zero = 3,              // all bits 0
    SourceOrNotDest = 4,   // s OR NOT d
    Equivalence = 5,       // NOT (s XOR d)
    NotDest = 6,           // NOT d
    Nor = 7,               // NOT (s OR d)
    SourceOrDest = 8,      // s OR d
    Dest = 9,              // d, unchanged
    Xor = 10,              // s XOR d
    NotSourceAndDest = 11, // NOT s AND d
    One = 12,              // all bits 1
    NotSourceOrDest = 13,  // NOT s OR d
    Nand = 14,             // NOT (s AND d)
    NotSource = 15,        // NOT s
    Add = 16,              // s + d, wrapping in the pixel's size
    AddSaturate = 17,      // s + d, at most the pixel's largest value
    Subtract = 18,         // d - s, wrapping
    SubtractSaturate = 19, // d - s, at least 0
    Max = 20,              // the larger of s and d
    Min = 21,              // the smaller of s and d
};
constexpr int rasterOpCount = 22;

// What every drawing call draws with.
struct DrawState {
    uint32_t colour = 0;     // foreground, as a pixel value of the surface's size
    uint32_t background = 0; // the 0 bits of a glyph
    RasterOp op = RasterOp::Source;
    // When set, a source pixel of value 0 leaves the board's pixel as it is (before
    // the raster operation is applied).
    bool transparent = false;
    Rect clip; // drawing stops at this rectangle, itself cut to the surface
};

// One pixel: the raster operation on source and destination, masked to the pixel size.
uint32_t combine(RasterOp op, uint32_t source, uint32_t destination, int bytesPerPixel);

uint32_t readPixel(const Surface& surface, int x, int y); // 0 outside the surface
void plotPixel(Surface& surface, const DrawState& state, int x, int y);
void drawLine(Surface& surface, const DrawState& state, int x0, int y0, int x1, int y1);
void frameRect(Surface& surface, const DrawState& state, const Rect& rect);
void fillRect(Surface& surface, const DrawState& state, const Rect& rect);
// The ellipse inscribed in the box; a 1 × 1 box is one pixel. A pixel belongs to the fill
// when its centre lies inside the ellipse touching the box's sides (every row keeps its
// middle pixel, the middle row spans the box); the outline is the fill's border pixels.
void frameEllipse(Surface& surface, const DrawState& state, const Rect& box);
void fillEllipse(Surface& surface, const DrawState& state, const Rect& box);

// The source pixels become the source of the raster operation; correct for overlapping
// source and destination. Clipped at the destination; pixels whose source lies off the
// surface are left as they are.
void copyRect(Surface& surface, const DrawState& state, int sourceX, int sourceY, int width,
              int height, int destinationX, int destinationY);
// count pixels from outside the surface (a row of a host's block, say) onto row y from
// column x, clipped; each goes through transparency and the raster operation as a
// copied pixel does.
void writeRow(Surface& surface, const DrawState& state, int x, int y, const uint8_t* source,
              int count);
// The source rectangle scaled to the destination rectangle (nearest pixel: destination
// column i takes source column (2 i + 1) * source width / (2 * destination width), rows
// alike). Sizes below 1 draw nothing; pixels whose source lies off the surface stay.
void stretchRect(Surface& surface, const DrawState& state, const Rect& source,
                 const Rect& destination);

// Fills the 4-connected area of the seed pixel's value inside the clip rectangle. It
// always ends, whatever the raster operation does to the pixels (one that leaves them
// unchanged included), and needs no more memory than a few bits per pixel of the clip
// rectangle (a visited bitmap, a bounded stack of spans, a bitmap for spans it cannot hold).
void seedFill(Surface& surface, const DrawState& state, int x, int y);

// A glyph of a bitmap font: rows from the top, bytesPerRow bytes each, the most
// significant bit of the first byte the leftmost pixel. 1 bits draw the colour, 0 bits
// the background (skipped when transparent and the background is 0).
struct Glyph {
    const uint8_t* rows = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 1;
};
void drawGlyph(Surface& surface, const DrawState& state, int x, int y, const Glyph& glyph);

} // namespace machine::raster
