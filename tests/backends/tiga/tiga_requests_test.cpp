// What each drawing, attribute, cursor and block slot of the TIGA back-end sends to
// the communication driver, word for word: entry, then the words a far call pushes
// (hexadecimal, pointers as "*", strings of typed requests quoted).
#include "backends/tiga/fake_tiga_driver.h"

#include <functional>

#include "gfx/palette.h"

namespace tigatest {
namespace {

using Requests = std::vector<std::string>;

struct SlotCase {
    const char* name;
    std::function<void()> action;
    Requests expected;
};

class TigaRequestsTest : public TigaBackendTest {
  protected:
    void SetUp() override {
        TigaBackendTest::SetUp();
        start();
        ASSERT_EQ(initResult, 0);
    }

    void expectCases(const std::vector<SlotCase>& cases) {
        for (const SlotCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(requests(c.action), c.expected);
        }
    }
};

TEST_F(TigaRequestsTest, ShapesAreSentInTheirBoxes) {
    GraphicsDriver& d = *graphicsDriver;
    expectCases({
        {"line", [&] { d.drawLine(10, 20, 30, 40); }, {"1: 3C0C 4 A 14 1E 28"}},
        // A negative width lies left of x; an empty one still has a pixel.
        {"rectangle -10 wide at 50",
         [&] { d.frameRect(50, 60, -10, 20); },
         {"1: 3C12 4 A 14 28 3C"}},
        {"rectangle 0 by 0", [&] { d.frameRect(5, 6, 0, 0); }, {"1: 3C12 4 1 1 5 6"}},
        {"filled rectangle -5 high",
         [&] { d.fillRect(100, 100, 30, -5); },
         {"1: 3C17 4 1E 5 64 5F"}},
        {"filled rectangle", [&] { d.fillRect(1, 2, 3, 4); }, {"1: 3C17 4 3 4 1 2"}},
        {"circle of 7 at 100,100", [&] { d.frameCircle(100, 100, 7); }, {"1: 3C0D 4 7 7 61 61"}},
        {"circle of -7", [&] { d.frameCircle(100, 100, -7); }, {"1: 3C0D 4 7 7 61 61"}},
        {"circle of 0", [&] { d.frameCircle(100, 100, 0); }, {"1: 3C0D 4 1 1 64 64"}},
        {"filled circle", [&] { d.fillCircle(100, 100, 7); }, {"1: 3C14 4 7 7 61 61"}},
        {"ellipse", [&] { d.frameEllipse(200, 100, 40, -20); }, {"1: 3C0D 4 28 14 B4 5A"}},
        {"filled ellipse 0 wide", [&] { d.fillEllipse(200, 100, 0, 9); }, {"1: 3C14 4 1 9 C8 60"}},
        {"pixel", [&] { d.plotPixel(3, 4); }, {"1: 3C10 2 3 4"}},
        // The line buffer is the first board memory allocated: 400000h.
        {"stretched copy",
         [&] { d.stretchRect(1, 2, 3, 4, 5, 6, 7, 8); },
         {"1: 3C30 A 3 4 1 2 7 8 5 6 0 40"}},
        {"copy to the bottom row 99",
         [&] { d.copyRect(10, 20, 30, 40, 50, 99); },
         {"1: 3C0B 6 1E 28 A 14 32 3C"}},
        {"clear", [&] { d.clearScreen(7); }, {"1: 3E3C 2 7 0"}},
        // The work area follows the 2048-byte line buffer.
        {"seed fill", [&] { d.floodFill(5, 6); }, {"1: 3C2C 5 5 6 4008 40 4E20"}},
        {"clipping rectangle", [&] { d.setViewport(1, 2, 3, 4); }, {"1: 3E2D 4 3 4 1 2"}},
        {"wait", [&] { d.waitIdle(); }, {"21:"}},
    });
}

TEST_F(TigaRequestsTest, AttributesAreKeptAndSent) {
    GraphicsDriver& d = *graphicsDriver;
    expectCases({
        {"colour", [&] { d.setColour(9); }, {"1: 3E27 2 9 0"}},
        {"background", [&] { d.setBackColour(200); }, {"1: 3E25 2 C8 0"}},
        {"raster operation", [&] { d.setRasterOp(6); }, {"1: 3E2B 1 6"}},
        {"transparency on", [&] { d.setTransparency(1); }, {"11: 7E18 0"}},
        {"transparency off", [&] { d.setTransparency(0); }, {"11: 7E17 0"}},
        {"fill mode", [&] { d.setFillMode(1); }, {}},
        {"outline", [&] { d.selectOutline(); }, {}},
        {"filled", [&] { d.selectFilled(); }, {}},
        {"auxiliary attribute", [&] { d.setAuxAttribute(5); }, {}},
        {"text width", [&] { EXPECT_EQ(d.textWidth("abc"), 24); }, {"12: 7C37 1 41 0 'abc'"}},
        {"pointer colour", [&] { d.setPointerColour(7); }, {"1: 3E44 6 7 0 FF 0 8 1"}},
        {"palette entry, components sign-extended",
         [&] { d.setPaletteEntry(5, 200, 100, 50); },
         {"76: 3E29 6 5 0 FFC8 64 32 0"}},
    });
    d.setRasterOp(6);
    d.setTransparency(1);
    d.setFillMode(1);
    d.selectOutline();
    d.setAuxAttribute(5);
    EXPECT_EQ(d.getRasterOp(), 6);
    EXPECT_EQ(d.getTransparency(), 1);
    EXPECT_EQ(d.getFillMode(), 0);
    d.selectFilled();
    EXPECT_EQ(d.getFillMode(), 1);
    EXPECT_EQ(d.getAuxAttribute(), 12); // the value is not kept
    EXPECT_EQ(d.reserved(), 0);
    EXPECT_EQ(d.getMode(), 0);
}

TEST_F(TigaRequestsTest, TextIsDrawnWholeAndBlackTextOpaque) {
    GraphicsDriver& d = *graphicsDriver;
    const std::string hello = "12: 7E40 3 2 2 64 2 2 32 41 0 'Hello'";
    // The count is not used: "Hello" with a count of 3 is drawn whole.
    EXPECT_EQ(requests([&] { d.drawText(100, 50, 3, "Hello"); }),
              (Requests{"11: 7E18 0", "1: 3E25 2 0 0", hello, "11: 7E17 0", "1: 3E2B 1 0"}));
    // Black in replace mode: raster operation 1 on background 255, no transparency.
    d.setColour(0);
    EXPECT_EQ(requests([&] { d.drawText(100, 50, -1, "Hello"); }),
              (Requests{"1: 3E2B 1 1", "1: 3E25 2 FF 0", "11: 7E17 0", hello, "11: 7E17 0",
                        "1: 3E2B 1 0"}));
    // Black in another raster operation goes the ordinary way; the kept flag and
    // operation come back afterwards.
    d.setRasterOp(6);
    d.setTransparency(1);
    EXPECT_EQ(requests([&] { d.drawText(100, 50, -1, "Hello"); }),
              (Requests{"11: 7E18 0", "1: 3E25 2 0 0", hello, "11: 7E18 0", "1: 3E2B 1 6"}));
}

TEST_F(TigaRequestsTest, CursorIsSetUpOnceAndHiddenInNestedPairs) {
    GraphicsDriver& d = *graphicsDriver;
    d.pointerOff();
    expectCases({
        {"first pointer on",
         [&] { d.pointerOn(10, 20); },
         {"42: 0 0", "1: 3E44 6 FF 0 FF 0 8 1", "1: 3E36 1 1", "24: A 14"}},
        {"second pointer on", [&] { d.pointerOn(30, 40); }, {"1: 3E36 1 1", "24: 1E 28"}},
        {"move", [&] { d.movePointer(5, 6); }, {"24: 5 6"}},
        {"hide", [&] { d.hidePointer(); }, {"1: 3E36 1 0"}},
        {"hide again", [&] { d.hidePointer(); }, {}},
        {"show once", [&] { d.showPointer(); }, {}},
        {"show twice", [&] { d.showPointer(); }, {"1: 3E36 1 1"}},
        {"off", [&] { d.pointerOff(); }, {"1: 3E36 1 0"}},
        {"on after off sets up again",
         [&] { d.pointerOn(1, 2); },
         {"42: 0 0", "1: 3E44 6 FF 0 FF 0 8 1", "1: 3E36 1 1", "24: 1 2"}},
    });
}

TEST_F(TigaRequestsTest, MagnifierIsOffWhileTheCursorIsHidden) {
    GraphicsDriver& d = *graphicsDriver;
    // The module's request code is its base 120h with bit 4000h.
    EXPECT_EQ(requests([] { fbitSet(2, 16, 16); }), (Requests{"11: 4120 3 0 2 2 0 2 10 0 2 10"}));
    EXPECT_EQ(requests([] { fbitSet(0, 1, 0); }), (Requests{"11: 4120 3 0 2 0 0 2 1 0 2 0"}));
    EXPECT_EQ(requests([&] { d.hidePointer(); }),
              (Requests{"11: 4120 3 0 2 0 0 2 0 0 2 0", "21:", "1: 3E36 1 0"}));
    EXPECT_EQ(requests([&] { d.showPointer(); }),
              (Requests{"1: 3E36 1 1", "11: 4120 3 0 2 0 0 2 1 0 2 0"}));
    // Switched off by its user, the magnifier stays off around the cursor.
    fbitSet(0, 0, 0);
    EXPECT_EQ(requests([&] { d.hidePointer(); }), (Requests{"1: 3E36 1 0"}));
    EXPECT_EQ(requests([&] { d.showPointer(); }), (Requests{"1: 3E36 1 1"}));
}

TEST_F(TigaRequestsTest, PutBlockIsClippedToTheViewportAndGetBlockIsNot) {
    GraphicsDriver& d = *graphicsDriver;
    uint8_t pixels[50 * 40] = {};
    // Source pitch 1Eh pixels, board address 0, display pitch 1400h bits, source
    // column and row, target, copied size, 8 bits a pixel.
    EXPECT_EQ(requests([&] { d.writeBlock(10, 20, 30, 40, pixels); }),
              (Requests{"31: * 1E 0 0 0 1400 0 0 0 A 14 1E 28 8 0"}));
    EXPECT_EQ(calls().back().pointers[0], pixels);
    EXPECT_EQ(requests([&] { d.readBlock(10, 20, 30, 40, pixels); }),
              (Requests{"32: 0 0 1400 0 * 1E 0 A 14 0 0 1E 28 8 0"}));

    setViewportArea(100, 100, 200, 100);
    driver.calls.clear();
    expectCases({
        {"cut at the top left",
         [&] { d.writeBlock(90, 80, 50, 40, pixels); },
         {"31: * 32 0 0 0 1400 0 A 14 64 64 28 14 8 0"}},
        {"cut at the bottom right",
         [&] { d.writeBlock(280, 190, 50, 40, pixels); },
         {"31: * 32 0 0 0 1400 0 0 0 118 BE 14 A 8 0"}},
        {"right of the viewport", [&] { d.writeBlock(300, 100, 5, 5, pixels); }, {}},
        {"left of the viewport", [&] { d.writeBlock(40, 100, 60, 10, pixels); }, {}},
        {"below the viewport", [&] { d.writeBlock(100, 200, 5, 5, pixels); }, {}},
        {"above the viewport", [&] { d.writeBlock(100, 90, 5, 10, pixels); }, {}},
        {"no width", [&] { d.writeBlock(100, 100, 0, 10, pixels); }, {}},
        {"get block ignores the viewport",
         [&] { d.readBlock(0, 0, 2, 3, pixels); },
         {"32: 0 0 1400 0 * 2 0 0 0 0 0 2 3 8 0"}},
    });
}

TEST_F(TigaRequestsTest, BlocksOfA16BitModeTravelAsWords) {
    GraphicsDriver& d = *graphicsDriver;
    printedBy([&] { d.setMode(row640x480x16); });
    uint16_t pixels[4] = {};
    EXPECT_EQ(requests([&] { d.writeBlock(1, 2, 2, 2, pixels); }),
              (Requests{"31: * 2 0 0 0 2800 0 0 0 1 2 2 2 10 0"}));
    EXPECT_EQ(requests([&] { d.readBlock(1, 2, 2, 2, pixels); }),
              (Requests{"32: 0 0 2800 0 * 2 0 1 2 0 0 2 2 10 0"}));
}

// A 16-bit screen has no palette: every colour the board is given is the 5-5-5 word of
// the program's palette entry. Text in the pixel 0, whatever its index, is drawn opaque
// and keeps its cells' background with a mask of every pixel bit; other text leaves it
// with the pixel 0, not a colour.
TEST_F(TigaRequestsTest, ColoursOfA16BitModeArePixelsOfThePalette) {
    GraphicsDriver& d = *graphicsDriver;
    printedBy([&] { d.setMode(row640x480x16); });
    currentPalette.entries[0] = PaletteEntry{0, 0, 8};
    currentPalette.entries[3] = PaletteEntry{7, 7, 7};
    currentPalette.entries[9] = PaletteEntry{255, 0, 0};
    currentPalette.entries[200] = PaletteEntry{8, 248, 16};
    currentPalette.entries[255] = PaletteEntry{255, 255, 255};
    const std::string hello = "12: 7E40 3 2 2 1 2 2 2 41 0 'Hello'";
    expectCases({
        {"colour", [&] { d.setColour(9); }, {"1: 3E27 2 7C00 0"}},
        {"background", [&] { d.setBackColour(200); }, {"1: 3E25 2 7E2 0"}},
        {"clear", [&] { d.clearScreen(200); }, {"1: 3E3C 2 7E2 0"}},
        {"pointer colour", [&] { d.setPointerColour(9); }, {"1: 3E44 6 7C00 0 FF 0 8 1"}},
        {"text",
         [&] { d.drawText(1, 2, -1, "Hello"); },
         {"11: 7E18 0", "1: 3E25 2 0 0", hello, "11: 7E17 0", "1: 3E2B 1 0"}},
        {"black text",
         [&] {
             d.setColour(3);
             d.drawText(1, 2, -1, "Hello");
         },
         {"1: 3E27 2 0 0", "1: 3E2B 1 1", "1: 3E25 2 FFFF 0", "11: 7E17 0", hello, "11: 7E17 0",
          "1: 3E2B 1 0"}},
        {"text of index 0",
         [&] {
             d.setColour(0);
             d.drawText(1, 2, -1, "Hello");
         },
         {"1: 3E27 2 1 0", "11: 7E18 0", "1: 3E25 2 0 0", hello, "11: 7E17 0", "1: 3E2B 1 0"}},
        {"pointer set up",
         [&] {
             d.pointerOff();
             d.pointerOn(1, 2);
         },
         {"1: 3E36 1 0", "42: 0 0", "1: 3E44 6 7FFF 0 FF 0 8 1", "1: 3E36 1 1", "24: 1 2"}},
    });
}

TEST_F(TigaRequestsTest, PaletteEntriesGoAsFourBytesAndComeBackAsThree) {
    GraphicsDriver& d = *graphicsDriver;
    uint8_t rgb[3] = {};
    EXPECT_EQ(requests([&] { d.getPaletteEntry(9, rgb); }),
              (Requests{"75: 7E08 5 0 4 9 0 81 1 * 81 1 * 81 1 * 81 1 *"}));
    EXPECT_EQ(rgb[0], 9);
    EXPECT_EQ(rgb[1], 246);
    EXPECT_EQ(rgb[2], 9 ^ 0x55);

    // Exactly the caller's three triplets are read; the board gets 4 bytes an entry.
    const std::vector<uint8_t> triplets = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(requests([&] { d.setPaletteRange(3, 0, triplets.data()); }),
              (Requests{"74: 7E16 3 0 4 3 0 0 4 0 0 1 C *"}));
    EXPECT_EQ(calls().back().data, (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}));

    EXPECT_EQ(requests([&] { d.setPaletteRange(256, 0, &currentPalette.entries[0].red); }),
              (Requests{"74: 7E16 3 0 4 100 0 0 4 0 0 1 400 *"}));
    const std::vector<uint8_t>& sent = calls().back().data;
    ASSERT_EQ(sent.size(), 1024u);
    EXPECT_EQ(sent[4 * 255], currentPalette.entries[255].red);
    EXPECT_EQ(sent[4 * 255 + 2], currentPalette.entries[255].blue);
    EXPECT_EQ(requests([&] { d.setPaletteRange(0, 0, triplets.data()); }), Requests{});
}

TEST_F(TigaRequestsTest, ReadingTheWholePaletteGivesEveryEntry) {
    GraphicsDriver& d = *graphicsDriver;
    std::vector<uint8_t> all(256 * 3, 0xCC);
    EXPECT_EQ(requests([&] { d.getPaletteRange(256, 0, all.data()); }),
              (Requests{"73: 7E1D 2 0 2 100 81 400 *"}));
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[3 * i], driver.palette[i][0]);
        EXPECT_EQ(all[3 * i + 1], driver.palette[i][1]);
        EXPECT_EQ(all[3 * i + 2], driver.palette[i][2]);
    }
    // A range from the middle lands at the start of the caller's buffer; entries past
    // the board's palette are not invented.
    std::vector<uint8_t> tail(3 * 4, 0xCC);
    d.getPaletteRange(4, 254, tail.data());
    EXPECT_EQ(tail, (std::vector<uint8_t>{254, 1, 254 ^ 0x55, 255, 0, 255 ^ 0x55, 0xCC, 0xCC, 0xCC,
                                          0xCC, 0xCC, 0xCC}));
    std::vector<uint8_t> none(3, 0xCC);
    d.getPaletteRange(-1, 0, none.data());
    EXPECT_EQ(none, (std::vector<uint8_t>(3, 0xCC)));
}

} // namespace
} // namespace tigatest
