// The generic layer's 8 x 12 font: the glyphs of the built-in 8 x 12 bitmap font
// (font_data_8x12.cpp, whose origin and licence are noted there and in
// font_data_licence.txt), turned round so that bit 0 is the leftmost pixel.
#include "gfx/font_data.h"
#include "gfx/generic_layer.h"

#include <array>
#include <cstddef>

namespace {

uint8_t mirrored(uint8_t bits) {
    uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (0x80 >> bit)) {
            result = uint8_t(result | (1 << bit));
        }
    }
    return result;
}

using GlyphTable = std::array<uint8_t, fontGlyphCount * font8x12GlyphBytes>;

const GlyphTable& glyphTable() {
    static const GlyphTable table = [] {
        GlyphTable built{};
        for (size_t i = 0; i < built.size(); ++i) {
            built[i] = mirrored(fontData8x12[i]);
        }
        return built;
    }();
    return table;
}

} // namespace

const uint8_t* genericFontGlyph(uint8_t code) {
    return glyphTable().data() + size_t(code) * font8x12GlyphBytes;
}
