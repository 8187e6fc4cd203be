// What initialisation and each slot of the PGL back-end send to the board, byte for
// byte, through a recording transport: device rows count from the bottom, attributes
// go out only when they change, the cursor and the blocks take each board type's form.
#include "backends/pgl/pgl_fixture.h"

#include <functional>

#include "gfx/generic_layer.h"
#include "gfx/program_settings.h"

namespace pgltest {
namespace {

using Packets = std::vector<std::string>;

// One named slot call and the exact packets it must produce, in order, as hex byte text; an empty
// list means the call must send nothing at all.
struct SlotCase {
    const char* name;
    std::function<void()> action;
    Packets expected;
};

class PglSlotsTest : public PglBackendTest {
  protected:
    // Starts the back-end as the given board type and requires initialisation to have returned 0;
    // a fatal failure here ends only this helper, so callers check nothing further on it.
    void startOn(int16_t boardType) {
        start(boardType);
        ASSERT_EQ(initResult, 0);
    }
    // Runs the cases in order on one back-end, so the state a case leaves (fill mode, colour,
    // pointer visibility) is what the next case meets; SCOPED_TRACE names the case in any failure.
    void expectCases(const std::vector<SlotCase>& cases) {
        for (const SlotCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(packets(c.action), c.expected);
        }
    }
};

TEST_F(PglSlotsTest, InitialisationSendsItsPacketsInOrder) {
    startOn(2);
    // Packets are little-endian: in the viewport packets 7F 02 is 639 and DF 01 is 479, the
    // corners of the 640 x 480 screen. The attribute packet carries 8, the initial auxiliary
    // attribute checked below.
    EXPECT_EQ(recorder.writes, (Packets{
                                   "43 58 20", // opening
                                   "E4 01",
                                   "51 20", // the screen
                                   "E4 01",
                                   "85 01 03",
                                   "B3 00 00 7F 02 00 00 DF 01",
                                   "B2 00 00 7F 02 00 00 DF 01",
                                   "B5 00 00 7F 02 00 00 DF 01", // viewport
                                   "81 08 00",                   // the attribute alone
                                   "D0 00",
                               }));
    // The first name tried is "cgb " with its trailing space, and the device here answers to it,
    // so no second name is opened.
    EXPECT_EQ(device.openedNames, (std::vector<std::string>{"cgb "}));
    // The maxima are the last pixel indices, one less than the 640 x 480 mode row.
    EXPECT_EQ(screenMaxX, 639);
    EXPECT_EQ(screenMaxY, 479);
    EXPECT_EQ(modeCount, 1);
    EXPECT_EQ(currentMode, 0);
    const VideoModeEntry& row = modeTable[0];
    EXPECT_EQ(row.width, 640);
    EXPECT_EQ(row.height, 480);
    EXPECT_EQ(row.bitsPerPixel, 8);
    EXPECT_EQ(int32_t{row.linePitch}, 8192); // a packed field: copied before the check
    EXPECT_EQ(row.paletteBits, 8);
    EXPECT_EQ(row.pages, 1);
    EXPECT_EQ(row.paletteSize, 256);
    const DisplayInfo& info = *displayInfo;
    EXPECT_EQ(info.initRasterOp, 0);
    EXPECT_EQ(info.initFillMode, 0);
    EXPECT_EQ(info.initTransparency, 1);
    EXPECT_EQ(info.initAuxAttribute, 8);
    EXPECT_EQ(info.initColour, 255);
    EXPECT_EQ(info.initBackColour, 0);
    EXPECT_EQ(info.cellWidth, 8);
    EXPECT_EQ(info.cellHeight, 14);
    EXPECT_EQ(info.viewWidth, 640);
    EXPECT_EQ(info.viewHeight, 480);
    EXPECT_EQ(programSettings.useEms, 0);
    // The save-area slot stays the back-end's own, which the mode-change test also relies on.
    EXPECT_EQ(graphicsDriver->saveArea, pgl::saveArea);
}

TEST_F(PglSlotsTest, TheSecondNameIsTriedAndNeitherNameFails) {
    // A device named "cgb1" refuses the first name, so opening goes on to "cgb1 ".
    device.name = "cgb1";
    startOn(2);
    EXPECT_EQ(device.openedNames, (std::vector<std::string>{"cgb ", "cgb1 "}));

    // Tearing down and setting up again gives the second half of the test a fresh fixture and
    // transport.
    TearDown();
    SetUp();
    // A name that matches neither makes initialisation return -1 before anything is written, and
    // the transport stays closed.
    device.name = "other";
    start(2);
    EXPECT_EQ(initResult, -1);
    EXPECT_TRUE(recorder.writes.empty());
    EXPECT_EQ(pgl::transport.openFlag, pgl::transportClosed);
}

TEST_F(PglSlotsTest, LargeCellOnBoardType16) {
    // Board type 16 uses a 12 x 20 cell; its auxiliary attribute 12 goes out as 0C in the packet
    // just before the last one, "D0 00".
    startOn(16);
    EXPECT_EQ(displayInfo->cellWidth, 12);
    EXPECT_EQ(displayInfo->cellHeight, 20);
    EXPECT_EQ(displayInfo->initAuxAttribute, 12);
    EXPECT_EQ(recorder.writes[recorder.writes.size() - 2], "81 0C 00");
    // Text width is characters times cell width: 3 x 12 = 36.
    EXPECT_EQ(graphicsDriver->textWidth("abc"), 36);
}

// Rows are flipped to device rows as 479 - y. For the line, y 20 gives 459 (CB 01) and y 40 gives
// 439 (B7 01). A rectangle (5, 6, 10, 20) moves to its bottom-left corner, 479 - (6 + 20 - 1) =
// 454 (C6 01), and sends width - 1 = 9 and height - 1 = 19.
TEST_F(PglSlotsTest, ShapesAreSentInDeviceRows) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    // The copy sends x 10 to 39 over device rows 420 (479 - 59) to 459 (479 - 20), then the target
    // x 50 at row 380, which is 479 - 99. The clip rectangle (1, 2, 3, 4) becomes x 1 to 3 and
    // rows 474 to 477, the same corner rule as the rectangle.
    expectCases({
        {"line", [&] { d.drawLine(10, 20, 30, 40); }, {"FF 0A 00 CB 01 1E 00 B7 01"}},
        {"rectangle outline",
         [&] { d.frameRect(5, 6, 10, 20); },
         {"10 05 00 C6 01", "35 09 00 13 00"}},
        {"circle", [&] { d.frameCircle(100, 100, 7); }, {"10 64 00 7B 01", "38 07 00"}},
        {"ellipse",
         [&] { d.frameEllipse(200, 100, 40, 20); },
         {"10 C8 00 7B 01", "39 28 00 14 00"}},
        {"pixel", [&] { d.plotPixel(3, 4); }, {"10 03 00 DB 01", "08"}},
        {"stretched copy",
         [&] { d.stretchRect(1, 2, 3, 4, 5, 6, 7, 8); },
         {"F1 01 00 DA 01 03 00 04 00 05 00 D2 01 07 00 08 00"}},
        {"copy to the bottom row 99",
         [&] { d.copyRect(10, 20, 30, 40, 50, 99); },
         {"DF 0A 00 A4 01 27 00 CB 01 32 00 7C 01"}},
        {"clear", [&] { d.clearScreen(7); }, {"07 07"}},
        {"seed fill", [&] { d.floodFill(5, 6); }, {"10 05 00 D9 01", "C0"}},
        {"clip rectangle", [&] { d.setViewport(1, 2, 3, 4); }, {"B5 01 00 03 00 DA 01 DD 01"}},
        {"save area", [&] { d.saveArea(10, 20, 30, 40); }, {"F5 0A 00 A4 01 27 00 CB 01", "wait"}},
        {"restore area",
         [&] { d.restoreArea(10, 20, 30, 40); },
         {"F6 0A 00 A4 01 27 00 CB 01", "wait"}},
        {"wait", [&] { d.waitIdle(); }, {"wait"}},
        {"palette entry", [&] { d.setPaletteEntry(1, 2, 3, 4); }, {"E6 01 02 03 04"}},
        {"fonts", [&] { EXPECT_EQ(d.selectFont(d.loadFont("X.FNT")), 0); }, {}},
    });
    // The default cell is 8 pixels wide: 3 x 8 = 24.
    EXPECT_EQ(d.textWidth("abc"), 24);
    EXPECT_EQ(d.getMode(), 0);
    EXPECT_EQ(d.reserved(), 0);
}

// Fill mode starts at 0 (outline), so the first filled shape sends E9 01 first. The filled circle
// sends none because the ellipse before it already left the mode at 1, and a second selectOutline
// finds nothing to change.
TEST_F(PglSlotsTest, OutlinesAndFillsSwitchTheFillModeOnlyWhenItDiffers) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    expectCases({
        {"filled rectangle",
         [&] { d.fillRect(5, 6, 10, 20); },
         {"E9 01", "10 05 00 C6 01", "35 09 00 13 00"}},
        {"outline after it",
         [&] { d.frameRect(5, 6, 10, 20); },
         {"E9 00", "10 05 00 C6 01", "35 09 00 13 00"}},
        {"second outline",
         [&] { d.frameRect(5, 6, 10, 20); },
         {"10 05 00 C6 01", "35 09 00 13 00"}},
        {"filled ellipse",
         [&] { d.fillEllipse(200, 100, 40, 20); },
         {"E9 01", "10 C8 00 7B 01", "39 28 00 14 00"}},
        {"filled circle", [&] { d.fillCircle(100, 100, 7); }, {"10 64 00 7B 01", "38 07 00"}},
        {"select outline", [&] { d.selectOutline(); }, {"E9 00"}},
        {"select outline again", [&] { d.selectOutline(); }, {}},
        {"select filled", [&] { d.selectFilled(); }, {"E9 01"}},
    });
    // selectFilled was the last change, so the kept fill mode is 1.
    EXPECT_EQ(d.getFillMode(), 1);
}

// The first five cases repeat the initial values from initialisation and send nothing. The
// auxiliary attribute is the exception: it is sent even when unchanged. Transparency goes out
// inverted, 0 as BD 01 and 1 as BD 00.
TEST_F(PglSlotsTest, AttributesAreSentOnlyWhenTheyChange) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    // Raster codes map to board values: 6 to 01, 10 to 02, 1 to 03, 8 to 04, and any other code,
    // such as 5, to 00.
    expectCases({
        {"colour as initialised", [&] { d.setColour(255); }, {}},
        {"background as initialised", [&] { d.setBackColour(0); }, {}},
        {"raster operation as initialised", [&] { d.setRasterOp(0); }, {}},
        {"transparency as initialised", [&] { d.setTransparency(1); }, {}},
        {"fill mode as it was", [&] { d.setFillMode(0); }, {}},
        {"colour 254", [&] { d.setColour(254); }, {"06 FE"}},
        {"colour 254 again", [&] { d.setColour(254); }, {}},
        {"background", [&] { d.setBackColour(200); }, {"BC C8"}},
        {"transparency off", [&] { d.setTransparency(0); }, {"BD 01"}},
        {"transparency on", [&] { d.setTransparency(1); }, {"BD 00"}},
        {"auxiliary attribute, always", [&] { d.setAuxAttribute(8); }, {"81 08 00"}},
        {"invert", [&] { d.setRasterOp(6); }, {"EB 01"}},
        {"exclusive or", [&] { d.setRasterOp(10); }, {"EB 02"}},
        {"code 8", [&] { d.setRasterOp(8); }, {"EB 04"}},
        {"code 1", [&] { d.setRasterOp(1); }, {"EB 03"}},
        {"another code", [&] { d.setRasterOp(5); }, {"EB 00"}},
    });
    // The getter returns the code last given, 5, not the board value 00 that was sent for it.
    EXPECT_EQ(d.getRasterOp(), 5);
    EXPECT_EQ(d.getTransparency(), 1);
    EXPECT_EQ(d.getAuxAttribute(), 8);
}

// Each text draw moves to the position, then sends 88 with a count byte, then the characters as
// bytes. A count of -1 means up to the zero; a count of 3 takes "Hel".
TEST_F(PglSlotsTest, TextIsCountedAndNeverReadPastItsEnd) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    expectCases({
        {"whole text", [&] { d.drawText(8, 10, -1, "Hi"); }, {"10 08 00 D4 01", "88 02", "48 69"}},
        {"three characters",
         [&] { d.drawText(8, 10, 3, "Hello"); },
         {"10 08 00 D4 01", "88 03", "48 65 6C"}},
        {"empty text", [&] { d.drawText(8, 10, -1, ""); }, {"10 08 00 D4 01", "88 00"}},
        // A count beyond the text's zero stops at the zero.
        {"count past the end",
         [&] { d.drawText(8, 10, 9, "Hi"); },
         {"10 08 00 D4 01", "88 02", "48 69"}},
    });
}

TEST_F(PglSlotsTest, TextLongerThanACountByteGoesInPieces) {
    startOn(2);
    // 300 characters do not fit one count byte, so the text goes as a piece of 255 (FF) and a
    // piece of 45 (2D), each after its own move.
    const std::string text(300, 'A');
    const Packets sent = packets([&] { graphicsDriver->drawText(8, 10, -1, text.c_str()); });
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], "10 08 00 D4 01");
    EXPECT_EQ(sent[1], "88 FF");
    // Hex text for n bytes is 3n - 1 characters long: two digits per byte and a space between
    // bytes.
    EXPECT_EQ(sent[2].size(), 255u * 3 - 1);
    // The second piece starts 255 cells of 8 pixels further: x 2048.
    EXPECT_EQ(sent[3], "10 00 08 D4 01");
    EXPECT_EQ(sent[4], "88 2D");
    EXPECT_EQ(sent[5].size(), 45u * 3 - 1);
}

// The pointer goes on with E2 01 and is placed with E3 in device rows: y 20 becomes row 459 (CB
// 01). Moving to (-5, 10000) clamps to x 0 and y 479, which is device row 0.
TEST_F(PglSlotsTest, PointerOnBoardTypes2And6) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    // Hides are counted. Two hides send one E2 00, and only the second show turns the pointer back
    // on, at the place kept from the last move.
    expectCases({
        {"on", [&] { d.pointerOn(10, 20); }, {"E2 01 0B 00 0B 00", "E3 0A 00 CB 01"}},
        {"moved beyond the corner", [&] { d.movePointer(-5, 10000); }, {"E3 00 00 00 00"}},
        {"hidden twice",
         [&] {
             d.hidePointer();
             d.hidePointer();
         },
         {"E2 00"}},
        {"shown once: still hidden", [&] { d.showPointer(); }, {}},
        {"shown again at the kept place",
         [&] { d.showPointer(); },
         {"E2 01 0B 00 0B 00", "E3 00 00 00 00"}},
        {"off", [&] { d.pointerOff(); }, {"E2 00"}},
        {"no colour on this board", [&] { d.setPointerColour(5); }, {}},
    });
    // The kept position is in program rows after clamping: y 10000 became 479.
    EXPECT_EQ(pgl::pglState.pointerX, 0);
    EXPECT_EQ(pgl::pglState.pointerY, 479);
}

// Board type 16 sends the pointer shape as one 260-byte packet headed E2 03 20 20, then places it
// with the row as given: y 20 is sent as 14 00, not flipped.
TEST_F(PglSlotsTest, PointerOnBoardType16TogglesAndKeepsRowsFromTheTop) {
    startOn(16);
    GraphicsDriver& d = *graphicsDriver;
    const Packets on = packets([&] { d.pointerOn(10, 20); });
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].size(), 260u * 3 - 1);
    EXPECT_EQ(on[0].substr(0, 11), "E2 03 20 20");
    EXPECT_EQ(on[1], "E3 0A 00 14 00");
    // Two hides send a single E2 FF, and so do two shows; board type 16 takes no pointer colour
    // either.
    expectCases({
        {"hidden twice",
         [&] {
             d.hidePointer();
             d.hidePointer();
         },
         {"E2 FF"}},
        {"shown twice",
         [&] {
             d.showPointer();
             d.showPointer();
         },
         {"E2 FF"}},
        {"no colour on this board", [&] { d.setPointerColour(5); }, {}},
    });
}

// The pointer shape table is two 128-byte masks of 32 rows, 4 bytes per row, each row read as one
// big-endian 32-bit value.
TEST_F(PglSlotsTest, PointerShapeMasksAsTabled) {
    const std::array<uint8_t, 256>& shape = pgl::pointerShape;
    auto row = [&](int mask, int r) {
        const uint8_t* bytes = shape.data() + 128 * mask + 4 * r;
        return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
               bytes[3];
    };
    EXPECT_EQ(row(0, 0), 0x3FFFFFFFu);
    EXPECT_EQ(row(1, 1), 0x40000000u);
    EXPECT_EQ(row(0, 13), 0x107FFFFFu);
    EXPECT_EQ(row(1, 13), 0x43000000u);
    EXPECT_EQ(row(0, 19), 0xFF3FFFFFu);
    EXPECT_EQ(row(1, 18), 0x00C00000u);
    // Below the shape, mask 0 is all ones from row 20 and mask 1 is all zeros from row 19.
    for (int r = 20; r < 32; ++r) {
        EXPECT_EQ(row(0, r), 0xFFFFFFFFu) << r;
    }
    for (int r = 19; r < 32; ++r) {
        EXPECT_EQ(row(1, r), 0u) << r;
    }
}

// On these board types the pointer is moved through the host port, not by packets. x goes into two
// port words and y, clamped from -3 to 0, into two others. Board type 17 also clamps x 700 to 639.
TEST_F(PglSlotsTest, PointerPositionThroughTheHostPortOnTypes14_15_17) {
    for (int16_t type : {14, 15, 17}) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        // The port is created after SetUp, so each round installs it into the freshly booted
        // machine before starting.
        FakeHostPort port;
        port.install();
        startOn(type);
        // The port's address and control registers are given known values before the move, so the
        // test can check they are put back afterwards.
        port.low = 0x1234;
        port.high = 0x5678;
        port.control = 0x1800;
        EXPECT_EQ(packets([&] { graphicsDriver->movePointer(700, -3); }), Packets{});
        const int16_t x = type == 17 ? 639 : 700;
        EXPECT_EQ(port.word(0xFFFFDEE0), uint16_t(x));
        EXPECT_EQ(port.word(0xFFFFDEF0), 0);
        EXPECT_EQ(port.word(0xFFFFDF00), uint16_t(x));
        EXPECT_EQ(port.word(0xFFFFDF10), 0);
        EXPECT_EQ(port.low, 0x1234);
        EXPECT_EQ(port.high, 0x5678);
        EXPECT_EQ(port.control, 0x1800);
        // Every type here except 15 sends the pointer colour, as 1C with the colour byte.
        EXPECT_EQ(packets([&] { graphicsDriver->setPointerColour(9); }),
                  type == 15 ? Packets{} : Packets{"1C 09"});
    }
}

// Each row of a block goes as its own packet: x 1 to 3 on device row 477 (y 2), then row 476 (y
// 3). A write packet is followed by that row's pixel bytes; on board type 6 the write and read
// packets end in 08 00 where type 2 has 08 alone, or nothing on reads.
TEST_F(PglSlotsTest, RowBlocksOnBoardTypes2And6) {
    const uint8_t pixels[6] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    startOn(2);
    EXPECT_EQ(packets([&] { graphicsDriver->writeBlock(1, 2, 3, 2, pixels); }),
              (Packets{"DB 01 00 DD 01 03 00 DD 01 08", "0A 0B 0C", "DB 01 00 DC 01 03 00 DC 01 08",
                       "0D 0E 0F"}));
    uint8_t read[6] = {};
    EXPECT_EQ(packets([&] { graphicsDriver->readBlock(1, 2, 3, 2, read); }),
              (Packets{"DA 01 00 DD 01 03 00 DD 01", "DA 01 00 DC 01 03 00 DC 01"}));
    // The recorder answers x + device row.
    EXPECT_EQ(read[0], uint8_t(1 + 477));
    EXPECT_EQ(read[5], uint8_t(3 + 476));
    // A block with a width of 0 sends nothing.
    EXPECT_EQ(packets([&] { graphicsDriver->writeBlock(1, 2, 0, 2, pixels); }), Packets{});

    TearDown();
    SetUp();
    startOn(6);
    EXPECT_EQ(packets([&] { graphicsDriver->writeBlock(1, 2, 3, 1, pixels); }),
              (Packets{"DB 01 00 DD 01 03 00 DD 01 08 00", "0A 0B 0C"}));
    EXPECT_EQ(packets([&] { graphicsDriver->readBlock(1, 2, 3, 1, read); }),
              (Packets{"DA 01 00 DD 01 03 00 DD 01 08 00"}));
}

TEST_F(PglSlotsTest, PaletteSlots) {
    startOn(2);
    GraphicsDriver& d = *graphicsDriver;
    uint8_t rgb[3] = {};
    // Reading one entry sends 53 with its index. The recorder answers 5, 255 - 5 = 250 and 5 xor
    // 5Ah.
    EXPECT_EQ(packets([&] { d.getPaletteEntry(5, rgb); }), Packets{"53 05"});
    EXPECT_EQ(rgb[0], 5);
    EXPECT_EQ(rgb[1], 250);
    EXPECT_EQ(rgb[2], 5 ^ 0x5A);
    const uint8_t triplets[6] = {1, 2, 3, 4, 5, 6};
    // Board type 2 sends nothing when a palette range is set.
    EXPECT_EQ(packets([&] { d.setPaletteRange(2, 0, triplets); }), Packets{});

    uint8_t entries[600];
    std::memset(entries, 0xEE, sizeof entries);
    int16_t result = 0;
    // The result -56 is 200's low byte, C8h, read as signed. A negative count reads nothing and
    // leaves the buffer untouched.
    EXPECT_EQ(packets([&] { result = pgl::getPaletteRange(200, 0, entries); }), Packets{});
    EXPECT_EQ(result, -56);
    EXPECT_EQ(entries[0], 0xEE);
    // Two entries from 10 send one read packet each. Each entry fills 3 bytes, so byte 3 is entry
    // 11's first byte and byte 6 is left alone.
    EXPECT_EQ(packets([&] { result = pgl::getPaletteRange(2, 10, entries); }),
              (Packets{"53 0A", "53 0B"}));
    EXPECT_EQ(result, 2);
    EXPECT_EQ(entries[3], 11);
    EXPECT_EQ(entries[6], 0xEE);
    // The low byte says 56 entries; the caller's count of -200 holds none.
    EXPECT_EQ(packets([&] { pgl::getPaletteRange(-200, 0, entries); }), Packets{});

    TearDown();
    SetUp();
    startOn(15);
    // Board type 15 sends the range as 57 with count - 1 and the first entry, then the triplets,
    // then 59.
    EXPECT_EQ(packets([&] { graphicsDriver->setPaletteRange(2, 0, triplets); }),
              (Packets{"57 01 00", "01 02 03 04 05 06", "59"}));
    // The count byte holds at most 256 entries.
    std::vector<uint8_t> many(3 * 300, 7);
    // 300 entries are capped at 256: the count goes as FF, 768 data bytes follow, and no second
    // batch is sent.
    const Packets sent = packets([&] { graphicsDriver->setPaletteRange(300, 0, many.data()); });
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "57 FF 00");
    EXPECT_EQ(sent[1].size(), 768u * 3 - 1);
}

TEST_F(PglSlotsTest, ModesOfABoardOfType17) {
    startOn(17);
    // Initialisation prints one line per mode the device lists, as width, height, bits and rate.
    EXPECT_EQ(initText, "  <640,480,8,60>\n  <800,600,8,72>\n  <1024,768,8,70>\n"
                        "  <1024,384,8,60>\n  <640,480,4,60>\n  <512,480,32,60>\n");
    ASSERT_EQ(modeCount, 6);
    EXPECT_EQ(currentMode, 0);
    EXPECT_EQ(modeTable[0].pages, 2);
    EXPECT_EQ(modeTable[1].pages, 1);
    EXPECT_EQ(modeTable[3].pages, 2);
    EXPECT_EQ(modeTable[4].paletteSize, 16);
    EXPECT_EQ(modeTable[4].bitsPerPixel, 4);
    EXPECT_EQ(modeTable[0].paletteSize, 256);
    // Both pitches shown are width times bits per pixel: 512 x 32 = 16384 and 1024 x 8 = 8192.
    EXPECT_EQ(int32_t{modeTable[5].linePitch}, 16384); // packed fields: copied
    EXPECT_EQ(int32_t{modeTable[2].linePitch}, 8192);
    EXPECT_EQ(graphicsDriver->writeBlock, pgl::writeHostBlock);
}

TEST_F(PglSlotsTest, AListLongerThanTheModeTableStopsAtItsEnd) {
    // The device lists 40 modes, more than the table holds; filling the table stops at its
    // capacity.
    device.modes.assign(40, DeviceMode{800, 600, 8, 56});
    device.modes[0] = {640, 480, 8, 60};
    startOn(17);
    EXPECT_EQ(modeCount, modeTableCapacity);
}

TEST_F(PglSlotsTest, ModeChangeSendsTheModeAndSwapsToTheGenericLayerAndBack) {
    startOn(17);
    // A mode number past the table sends nothing and keeps mode 0.
    EXPECT_EQ(packets([] { graphicsDriver->setMode(99); }), Packets{});
    EXPECT_EQ(graphicsDriver->getMode(), 0);

    // A mode change hides the pointer (E2 00) and sends 4E with 800 (20 03), 600 (58 02) and 8
    // bits. Three packets follow with the new corners 799 and 599, and then the pointer shape is
    // sent again.
    Packets sent = packets([] { graphicsDriver->setMode(1); });
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(Packets(sent.begin(), sent.begin() + 5),
              (Packets{"E2 00", "4E 20 03 58 02 08 01", "B3 00 00 1F 03 00 00 57 02",
                       "B2 00 00 1F 03 00 00 57 02", "B5 00 00 1F 03 00 00 57 02"}));
    EXPECT_EQ(sent[5].substr(0, 11), "E2 03 20 20");
    EXPECT_EQ(screenMaxX, 799);
    EXPECT_EQ(screenMaxY, 599);
    EXPECT_EQ(displayInfo->viewWidth, 800);

    graphicsDriver->setRasterOp(6);
    // Mode 5 is 512 x 480 at 32 bits (20h). From here on, drawing and colour slots are the generic
    // layer's, while the raster code kept earlier, the save-area slot and the span writer stay
    // with the back-end.
    sent = packets([] { graphicsDriver->setMode(5); });
    EXPECT_EQ(Packets(sent.begin(), sent.begin() + 5),
              (Packets{"E2 00", "4E 00 02 E0 01 20 01", "B3 00 00 FF 01 00 00 DF 01",
                       "B2 00 00 FF 01 00 00 DF 01", "B5 00 00 FF 01 00 00 DF 01"}));
    GraphicsDriver& d = *graphicsDriver;
    EXPECT_EQ(d.drawLine, genericDrawLine);
    EXPECT_EQ(d.setColour, genericSetColour);
    EXPECT_EQ(d.getRasterOp(), 6); // still the back-end's kept value
    EXPECT_EQ(d.saveArea, pgl::saveArea);
    EXPECT_EQ(writeSpan, pgl::writeSpanToBoard);
    EXPECT_EQ(displayInfo->cellHeight, 12);

    // The generic layer's pointer leaves the board's cursor alone.
    sent = packets([] { graphicsDriver->setMode(0); });
    // Returning to mode 0 (640 x 480 x 8) puts back the slots that fillDrawingSlots gives, the
    // host block slots and the 14-pixel cell.
    EXPECT_EQ(sent[0], "4E 80 02 E0 01 08 02");
    GraphicsDriver own{};
    pgl::fillDrawingSlots(own);
    EXPECT_EQ(graphicsDriver->drawLine, own.drawLine);
    EXPECT_EQ(graphicsDriver->writeBlock, pgl::writeHostBlock);
    EXPECT_EQ(graphicsDriver->readBlock, pgl::readHostBlock);
    EXPECT_EQ(displayInfo->cellHeight, 14);
}

TEST_F(PglSlotsTest, ShutdownLeavesGraphicsAndClosesTheDevice) {
    startOn(2);
    // Shutdown sends D0 01, waits for the board and closes both the device and the transport. A
    // drawing call after that sends nothing.
    EXPECT_EQ(packets([] { graphicsDriver->shutdown(); }), (Packets{"D0 01", "wait"}));
    EXPECT_FALSE(device.open);
    EXPECT_EQ(pgl::transport.openFlag, pgl::transportClosed);
    EXPECT_EQ(packets([] { graphicsDriver->drawLine(0, 0, 1, 1); }), Packets{});
}

} // namespace
} // namespace pgltest
