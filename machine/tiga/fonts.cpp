// The board's fonts: font 0 is built in (8 × 12 cells, the glyphs the VESA display
// shows), fonts 1 and up are installed from font files in board memory. Text is drawn
// glyph by glyph with the board's drawing state; characters the font has no glyph for
// take no room and draw nothing.

#include "machine/pc_state.h"

#include "fonts/font_8x12.h"

namespace machine::tiga {

namespace {

constexpr int maximumFonts = 16;

// Offsets in the font information record.
constexpr size_t infoFontType = 0x00;
constexpr size_t infoFirstCharacter = 0x20;
constexpr size_t infoLastCharacter = 0x22;
constexpr size_t infoMaximumWidth = 0x24;
constexpr size_t infoCharacterWidth = 0x2A; // 0 for a proportional font
constexpr size_t infoCharacterHeight = 0x2C;

Font builtInFont() {
    Font font;
    font.first = 0;
    font.last = 255;
    font.cellWidth = 8;
    font.height = 12;
    font.bytesPerRow = 1;
    font.widths.assign(256, 8);
    font.glyphs.assign(fontData8x12, fontData8x12 + sizeof fontData8x12);
    return font;
}

void putWord(std::array<uint8_t, fontInfoBytes>& record, size_t offset, uint16_t value) {
    record[offset] = uint8_t(value);
    record[offset + 1] = uint8_t(value >> 8);
}

const Font& currentFont() {
    const Board& tiga = board();
    return tiga.fonts[size_t(tiga.currentFont)];
}

int glyphWidth(const Font& font, unsigned char character) {
    if (character < font.first || character > font.last) {
        return 0;
    }
    return font.widths[size_t(character - font.first)];
}

} // namespace

void resetFonts() {
    Board& tiga = board();
    tiga.fonts.clear();
    tiga.fonts.push_back(builtInFont());
    tiga.currentFont = 0;
}

uint32_t installFont(uint32_t address) {
    Board& tiga = board();
    const uint32_t byteAddress = address / 8;
    if (address % 8 != 0 || byteAddress >= tiga.memory.size() ||
        int(tiga.fonts.size()) >= maximumFonts) {
        return 0;
    }
    Font font;
    if (!parseFont(tiga.memory.data() + byteAddress, tiga.memory.size() - byteAddress, font)) {
        return 0;
    }
    tiga.fonts.push_back(std::move(font));
    return uint32_t(tiga.fonts.size() - 1);
}

bool selectFont(int number) {
    Board& tiga = board();
    if (number < 0 || number >= int(tiga.fonts.size())) {
        return false;
    }
    tiga.currentFont = number;
    return true;
}

bool fontInfo(int number, std::array<uint8_t, fontInfoBytes>& record) {
    const Board& tiga = board();
    if (number < 0 || number >= int(tiga.fonts.size())) {
        return false;
    }
    const Font& font = tiga.fonts[size_t(number)];
    record.fill(0);
    putWord(record, infoFontType, fontMagic);
    putWord(record, infoFirstCharacter, uint16_t(font.first));
    putWord(record, infoLastCharacter, uint16_t(font.last));
    putWord(record, infoMaximumWidth, uint16_t(font.cellWidth));
    putWord(record, infoCharacterWidth, uint16_t(font.proportional ? 0 : font.cellWidth));
    putWord(record, infoCharacterHeight, uint16_t(font.height));
    return true;
}

uint32_t textWidth(const std::string& text) {
    const Font& font = currentFont();
    uint32_t width = 0;
    for (char character : text) {
        width += uint32_t(glyphWidth(font, static_cast<unsigned char>(character)));
    }
    return width;
}

// (x, y) is the top left corner of the first character's cell.
void drawText(int x, int y, const std::string& text) {
    const Font& font = currentFont();
    raster::Surface surface = screenSurface();
    const size_t glyphBytes = size_t(font.height) * size_t(font.bytesPerRow);
    for (char character : text) {
        const auto code = static_cast<unsigned char>(character);
        const int width = glyphWidth(font, code);
        if (width == 0) {
            continue;
        }
        raster::Glyph glyph;
        glyph.rows = font.glyphs.data() + size_t(code - font.first) * glyphBytes;
        glyph.width = width;
        glyph.height = font.height;
        glyph.bytesPerRow = font.bytesPerRow;
        raster::drawGlyph(surface, board().draw, x, y, glyph);
        x += width;
    }
}

} // namespace machine::tiga
