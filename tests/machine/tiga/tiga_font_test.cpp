// Board fonts: the built-in 8 × 12 font, font files installed from board memory (good
// ones, and ones whose header or lengths lie), selection, the information record,
// text width and text on the screen.
#include "machine/tiga/tiga_support.h"

#include "fonts/font_8x12.h"

#include <fstream>
#include <iterator>

namespace {

using namespace machinetest;

// A font file: 8040h, the length, first, last, cell width, height, flags, 0, the
// widths of a proportional font, then the glyph rows.
std::vector<uint8_t> fontFile(uint8_t first, uint8_t last, uint8_t cellWidth, uint8_t height,
                              uint8_t flags, const std::vector<uint8_t>& widths,
                              const std::vector<uint8_t>& glyphs, int64_t length = -1) {
    std::vector<uint8_t> bytes = {0x40, 0x80, 0, 0, 0, 0, first, last, cellWidth, height, flags, 0};
    bytes.insert(bytes.end(), widths.begin(), widths.end());
    bytes.insert(bytes.end(), glyphs.begin(), glyphs.end());
    const uint32_t declared = length < 0 ? uint32_t(bytes.size()) : uint32_t(length);
    for (int index = 0; index < 4; ++index) {
        bytes[size_t(2 + index)] = uint8_t(declared >> (8 * index));
    }
    return bytes;
}

// 'A' to 'C', 3 rows each, proportional: widths 3, 6 and 1 in cells 6 wide.
std::vector<uint8_t> proportionalFont(int64_t length = -1) {
    return fontFile('A', 'C', 6, 3, 0x01, {3, 6, 1},
                    {
                        0xE0, 0xA0, 0xE0, // A: a 3-wide ring
                        0xFC, 0x84, 0xFC, // B: a 6-wide ring
                        0x80, 0x80, 0x80, // C: one column
                    },
                    length);
}

class TigaFontTest : public TigaTest {
  protected:
    // Copies the file into board memory the allocator gives and installs it.
    uint32_t install(const std::vector<uint8_t>& file, uint32_t room = 0) const {
        const uint32_t address = allocate(room ? room : uint32_t(file.size()));
        putBoardBytes(address, file);
        return typed(TypedReply, 0x7C32, {immediate32(address)});
    }
    std::array<uint8_t, 58> info(int font) const {
        std::array<uint8_t, 58> record{};
        typed(TypedBuffers, 0x7E41, {signed16(int16_t(font)), replyBuffer(record.data(), 58)});
        return record;
    }
    void text(int x, int y, const char* string) const {
        typed(TypedReply, 0x7E40,
              {signed16(int16_t(x)), signed16(int16_t(y)), machinetest::text(string)});
    }
    uint32_t width(const char* string) const {
        return typed(TypedReply, 0x7C37, {machinetest::text(string)});
    }
};

TEST_F(TigaFontTest, BuiltInFontHasTheVesaGlyphsInEightByTwelveCells) {
    bootTiga();
    const auto record = info(-1);
    EXPECT_EQ(word(record.data(), 0x24), 8);
    EXPECT_EQ(word(record.data(), 0x2A), 8);
    EXPECT_EQ(word(record.data(), 0x2C), 12);
    EXPECT_EQ(width("Hello"), 40u);

    setColour(15);
    setBackground(2);
    text(16, 24, "Ab");
    for (int character = 0; character < 2; ++character) {
        const uint8_t* glyph = fontData8x12 + uint8_t("Ab"[character]) * 12;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool ink = glyph[y] & (0x80 >> x);
                ASSERT_EQ(pixel(16 + character * 8 + x, 24 + y), ink ? 15 : 2)
                    << character << " " << x << "," << y;
            }
        }
    }
    // Transparent: the background is left as it was.
    setTransparency(true);
    setBackground(0);
    setColour(15);
    fillRect(8, 12, 100, 0);
    setColour(4);
    text(100, 0, "\xDB"); // the full block
    EXPECT_EQ(pixel(100, 5), 4);
    text(100, 0, " ");
    EXPECT_EQ(pixel(100, 5), 4);
}

TEST_F(TigaFontTest, InstalledFontIsSelectedMeasuredAndDrawn) {
    bootTiga();
    const uint32_t number = install(proportionalFont());
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(typed(TypedReply, 0x7C33, {immediate16(uint16_t(number))}), 1u);
    const auto record = info(-1);
    EXPECT_EQ(word(record.data(), 0x24), 6);
    EXPECT_EQ(word(record.data(), 0x2A), 0) << "proportional";
    EXPECT_EQ(word(record.data(), 0x2C), 3);
    EXPECT_EQ(word(info(0).data(), 0x2C), 12) << "the built-in font stays font 0";
    EXPECT_EQ(width("ABC"), 10u);
    EXPECT_EQ(width("AxB"), 9u) << "characters without a glyph take no room";

    setColour(7);
    text(0, 0, "ABCA");
    EXPECT_EQ(row(0, 0, 13, 7), "#############.");
    EXPECT_EQ(row(1, 0, 13, 7), "#.##....###.#.");
    EXPECT_EQ(row(2, 0, 13, 7), "#############.");

    // Another number is refused and changes nothing.
    EXPECT_EQ(typed(TypedReply, 0x7C33, {immediate16(5)}), 0u);
    EXPECT_EQ(width("A"), 3u);
    EXPECT_EQ(typed(TypedReply, 0x7C33, {immediate16(0)}), 1u);
    EXPECT_EQ(width("A"), 8u);
}

// tests/data/tiga/ABC.FNT is what tools/make_tiga_font.py makes of abc.txt beside it.
TEST_F(TigaFontTest, FileMadeByTheFontToolInstalls) {
    std::ifstream stream(VORMEL_TEST_DATA "/tiga/ABC.FNT", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(stream),
                                    std::istreambuf_iterator<char>()};
    EXPECT_EQ(file, proportionalFont());
    bootTiga();
    EXPECT_EQ(install(file), 1u);
}

TEST_F(TigaFontTest, FontFilesThatLieAreRefused) {
    const std::vector<uint8_t> fixedGlyphs(3 * 2 * 2, 0xFF); // 3 characters, 2 rows of 2 bytes
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> wrongMagic = proportionalFont();
    wrongMagic[1] = 0x81;
    std::vector<uint8_t> badReserved = proportionalFont();
    badReserved[11] = 1;
    const Case cases[] = {
        {"wrong magic", wrongMagic},
        {"length below the header", proportionalFont(6)},
        {"length short of the glyphs", proportionalFont(20)},
        {"length beyond the board's memory", proportionalFont(0x7FFFFFFF)},
        {"first after last", fontFile('C', 'A', 6, 3, 0, {}, fixedGlyphs)},
        {"cell width 0", fontFile('A', 'C', 0, 3, 0, {}, fixedGlyphs)},
        {"cell width 33", fontFile('A', 'C', 33, 2, 0, {}, std::vector<uint8_t>(3 * 2 * 5))},
        {"height 0", fontFile('A', 'C', 9, 0, 0, {}, fixedGlyphs)},
        {"unknown flag", fontFile('A', 'C', 9, 2, 0x02, {}, fixedGlyphs)},
        {"reserved byte", badReserved},
        {"a width beyond the cell",
         fontFile('A', 'C', 6, 3, 0x01, {3, 7, 1}, std::vector<uint8_t>(9))},
        {"truncated header", std::vector<uint8_t>{0x40, 0x80, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bootTiga();
        EXPECT_EQ(install(c.file, 64), 0u);
        EXPECT_EQ(typed(TypedReply, 0x7C33, {immediate16(1)}), 0u);
        machine::powerOff();
    }
    // The same fixed font with honest numbers installs.
    bootTiga();
    EXPECT_EQ(install(fontFile('A', 'C', 9, 2, 0, {}, fixedGlyphs)), 1u);
    EXPECT_EQ(word(info(1).data(), 0x2A), 9);
}

TEST_F(TigaFontTest, FontAtTheEndOfBoardMemoryIsNotReadBeyondIt) {
    bootTiga();
    // Fill the heap but for the last 16 bytes and put a header there that claims more.
    while (allocate(64 * 1024) != 0) {
    }
    while (allocate(16) != 0) {
    }
    const uint32_t end = (4u * 1024 * 1024 - 16) * 8;
    putBoardBytes(end, proportionalFont(40));
    EXPECT_EQ(typed(TypedReply, 0x7C32, {immediate32(end)}), 0u);
    EXPECT_EQ(typed(TypedReply, 0x7C32, {immediate32(4u * 1024 * 1024 * 8)}), 0u);
    EXPECT_EQ(typed(TypedReply, 0x7C32, {immediate32(end + 3)}), 0u) << "not on a byte";
}

TEST_F(TigaFontTest, RoomForFifteenInstalledFonts) {
    bootTiga();
    for (uint32_t number = 1; number <= 15; ++number) {
        ASSERT_EQ(install(proportionalFont()), number);
    }
    EXPECT_EQ(install(proportionalFont()), 0u);
}

} // namespace
