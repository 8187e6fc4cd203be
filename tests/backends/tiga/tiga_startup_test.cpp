// The TIGA back-end's initialisation, mode enumeration, mode sets with the Elite
// register and the generic layer, and leaving: what is printed, what is sent, and
// what the shared records hold afterwards.
#include "backends/tiga/fake_tiga_driver.h"

#include <array>
#include <functional>

#include "app/config_file.h"
#include "ems/ems_stack.h"
#include "gfx/generic_layer.h"
#include "support/display_info_fields.h"
#include "support/scratch_folder.h"

#include <cstdlib>

namespace tigatest {
namespace {

using Requests = std::vector<std::string>;

const char* const modeLines = "in determine tiga modes\n"
                              "mode 0: w,h 640,480    psize 8, num pages 2\n"
                              "mode 1: w,h 1024,768    psize 8, num pages 1\n"
                              "mode 2: w,h 640,480    psize 16, num pages 1\n"
                              "mode 3: w,h 512,480    psize 32, num pages 1\n";

// Loading the module, as every mode set does it: base 120h, service value 55h.
const Requests moduleLoad = {
    "35:",
    "37: * 'tigafbit'",
    "13: 7E33 2 0 2 1 81 2 *",
    "11: 4120 3 0 2 4 0 2 0 0 2 0",
    "11: 4120 3 0 2 0 0 2 0 0 2 0",
    "12: 7E28 4 0 2 A 0 2 55 0 2 1 2 2 FFFF",
};

Requests joined(std::initializer_list<Requests> parts) {
    Requests all;
    for (const Requests& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

using TigaStartupTest = TigaBackendTest;

// Initialisation is driven through the fixture's start(), which returns everything printed while
// it ran.
TEST_F(TigaStartupTest, InitialisationSendsItsRequestsInOrder) {
    const std::string printed = start();
    // An assertion rather than an expectation, so a failed start does not go on to compare a
    // request list that was never sent.
    ASSERT_EQ(initResult, 0);
    EXPECT_EQ(printed, "Tiga Board Vendor: Test Graphics\n" + std::string(modeLines) +
                           "Loading [tigafbit.rlm]... ");
    // The groups are, in order: setup ending in the mode enumeration request, one configuration
    // select ("29: n 1") and query per mode, the set of mode 0, the defaults, and the two board
    // allocations. In the last group, 800h is 512 x 32 / 8 = 2048 bytes, and 4E20h is the 20000
    // bytes that the wide-mode test expects for the work area.
    const Requests expected = joined({
        {"28:", "27: FFFF 8003", "35:", "67: 0 0 0", "13: 7E04 1 81 6E *",
         "13: 7E41 2 2 2 FFFF 81 3A *"},
        {"29: 0 1", "13: 7E04 1 81 6E *", "29: 1 1", "13: 7E04 1 81 6E *", "29: 2 1",
         "13: 7E04 1 81 6E *", "29: 3 1", "13: 7E04 1 81 6E *"},
        // Mode 0: cursor off, configuration, clipping, primitives and module, cursor on.
        {"1: 3E36 1 0", "29: 0 1", "11: 7E10 1 0 4 1 0", "1: 3E2D 4 280 1E0 0 0"},
        moduleLoad,
        {"42: 0 0", "1: 3E44 6 FF 0 FF 0 8 1", "1: 3E36 1 1", "24: 13F EF"},
        // Defaults through slots 24, 26, 22, 23 (25 and 27 send nothing).
        {"1: 3E2B 1 0", "11: 7E17 0", "1: 3E27 2 FF 0", "1: 3E25 2 0 0"},
        // Line buffer: a row of the widest mode, 512 x 32 bits; the work area.
        {"12: 7E0F 1 0 4 800 0", "12: 7E0F 1 0 4 4E20 0"},
    });
    // calls[0] is the open request "2: 1", mirrored by "2: 0" when leaving, so the comparison
    // starts at texts(1).
    EXPECT_EQ(driver.texts(1), expected); // after the open of detection
    EXPECT_EQ(driver.calls[0].text, "2: 1");
}

// The mode table is filled from the fake driver's four default modes, and mode 0 is made current.
TEST_F(TigaStartupTest, InitialisationFillsTheModeTableAndTheSharedRecords) {
    start();
    ASSERT_EQ(initResult, 0);
    ASSERT_EQ(modeCount, 4);
    // Mirrors the VideoModeEntry fields compared below, so each expected row reads as one line.
    struct Row {
        int16_t width, height, bitsPerPixel;
        int32_t pitch;
        int16_t paletteBits, pages, paletteSize;
    };
    // Pitches are in bits per row: 640 x 8 = 5120, 1024 x 8 = 8192, 640 x 16 = 10240, 512 x 32 =
    // 16384. Palette bits 11h to 14h are the 17 to 20 that boardFile stores for the same rows.
    const std::array<Row, 4> expected = {{
        {640, 480, 8, 5120, 0x11, 2, 0},
        {1024, 768, 8, 8192, 0x12, 1, 0},
        {640, 480, 16, 10240, 0x13, 1, 0},
        // The 512 x 480 mode is the generic layer's: 32 bits, 4000h bits a row.
        {512, 480, 32, 0x4000, 0x14, 1, 0},
    }};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const VideoModeEntry& row = modeTable[i];
        EXPECT_EQ(row.width, expected[i].width);
        EXPECT_EQ(row.height, expected[i].height);
        EXPECT_EQ(row.bitsPerPixel, expected[i].bitsPerPixel);
        // The cast makes this a signed 32-bit comparison whatever type linePitch has.
        EXPECT_EQ(int32_t(row.linePitch), expected[i].pitch);
        EXPECT_EQ(row.paletteBits, expected[i].paletteBits);
        EXPECT_EQ(row.pages, expected[i].pages);
        EXPECT_EQ(row.paletteSize, expected[i].paletteSize);
    }
    // After initialisation, mode 0 is current and the screen limits are the size minus one: 640 -
    // 1 = 639 and 480 - 1 = 479.
    EXPECT_EQ(currentMode, 0);
    EXPECT_EQ(currentModeEntry, &modeTable[0]);
    EXPECT_EQ(screenMaxX, 639);
    EXPECT_EQ(screenMaxY, 479);
    EXPECT_EQ(displayInfoFields(*displayInfo),
              (std::array<int16_t, 12>{0, 0, 0, 8, 255, 0, 12, 8, 0, 0, 640, 480}));
    EXPECT_EQ(graphicsDriver->getAuxAttribute(), 12);
    EXPECT_EQ(graphicsDriver->getTransparency(), 0);
    EXPECT_EQ(graphicsDriver->getRasterOp(), 0);
}

// A font width of 0 makes the cell width come from fontMaximumWidth. The height is taken from
// fontHeight as it is.
TEST_F(TigaStartupTest, ProportionalFontGivesItsWidestCharacter) {
    driver.fontWidth = 0;
    driver.fontMaximumWidth = 11;
    driver.fontHeight = 15;
    start();
    EXPECT_EQ(displayInfo->cellWidth, 11);
    EXPECT_EQ(displayInfo->cellHeight, 15);
}

TEST_F(TigaStartupTest, VendorNamesWithEliteMakeAnEliteCard) {
    struct Case {
        std::string vendor;
        bool elite;
    };
    // Only the three spellings marked true count. A mixed-case "EliTe" and the cut-short "Elit" do
    // not.
    for (const Case& c : {Case{"VMI Elite 4", true}, Case{"ELITE GRAPHICS", true},
                          Case{"vmi elite", true}, Case{"EliTe", false}, Case{"Elit", false}}) {
        SCOPED_TRACE(c.vendor);
        // A fresh fake for each case, so the vendor string is the only thing that differs.
        driver = FakeTigaDriver{};
        driver.vendor = c.vendor;
        const std::string printed = start();
        const std::string expected = "Tiga Board Vendor: " + c.vendor + "\n" +
                                     (c.elite ? "This is a VMI Elite card!\n" : "") +
                                     "in determine";
        // Only the prefix is compared: the Elite line must sit between the vendor line and the
        // start of the mode enumeration.
        EXPECT_EQ(printed.substr(0, expected.size()), expected);
        EXPECT_EQ(tiga::tigaState.elite, c.elite);
        machine::powerOff();
    }
}

TEST_F(TigaStartupTest, InitialisationFailures) {
    struct Case {
        const char* name;
        std::function<void(FakeTigaDriver&)> prepare;
        std::string printed;
        std::string lastRequest;
    };
    // Each case makes one step refuse. The printed text and the last request show how far
    // initialisation got. In the first two cases, even the vendor line is never printed.
    const Case cases[] = {
        {"video mode refused", [](FakeTigaDriver& d) { d.setVideoModeResult = 0; },
         "can't set video mode, return code 0\n", "27: FFFF 8003"},
        {"primitives refused", [](FakeTigaDriver& d) { d.installResult = -3; },
         "can't install tiga primitives, return code -3\n", "35:"},
        // No modes: -1 without a word of its own.
        {"no modes", [](FakeTigaDriver& d) { d.modes.clear(); },
         "Tiga Board Vendor: Test Graphics\nin determine tiga modes\n",
         "13: 7E41 2 2 2 FFFF 81 3A *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver = FakeTigaDriver{};
        c.prepare(driver);
        const std::string printed = start();
        EXPECT_EQ(initResult, -1);
        EXPECT_EQ(printed, c.printed);
        // In the "no modes" case, the last request is the enumeration request itself, so no "29:"
        // select follows it.
        EXPECT_EQ(driver.calls.back().text, c.lastRequest);
        machine::powerOff();
    }
}

TEST_F(TigaStartupTest, ModuleThatFailsToLoadIsReported) {
    driver.moduleResult = -2;
    const std::string printed = start();
    // A module that fails to load is reported, but initialisation still returns 0.
    EXPECT_EQ(initResult, 0);
    EXPECT_NE(printed.find("Loading [tigafbit.rlm]... \n  Error [-2] loading 'tigafbit.rlm'\n"),
              std::string::npos)
        << printed;
    // Without the module nobody takes its requests, and a mode set fails.
    EXPECT_EQ(driver.matching("11: 4120").size(), 0u);
    // fbitSet sends no request at all when the module is missing.
    EXPECT_EQ(driver.during([] { fbitSet(0, 1, 0); }), Requests{});
    int16_t result = 0;
    // A later mode set loads the module again, fails again, and returns -1.
    printedBy([&] { result = tiga::setMode(row1024x768); });
    EXPECT_EQ(result, -1);
}

TEST_F(TigaStartupTest, RefusedBoardMemoryLeavesStretchAndSeedFillUndone) {
    driver.refuseMemory = true;
    start();
    ASSERT_EQ(initResult, 0);
    // Zero marks an allocation the board refused.
    EXPECT_EQ(tiga::tigaState.lineBuffer, 0u);
    EXPECT_EQ(tiga::tigaState.workArea, 0u);
    // Both operations depend on those buffers. With the buffers at zero, neither sends any request
    // to the board.
    EXPECT_EQ(requests([] {
                  graphicsDriver->stretchRect(0, 0, 10, 10, 20, 20, 40, 40);
                  graphicsDriver->floodFill(5, 5);
              }),
              Requests{});
}

// A row of 2048 pixels at 32 bits is 8192 bytes: counted in 16 bits the product
// 65536 wraps to 0 and the buffer would be empty.
TEST_F(TigaStartupTest, LineBufferOfAWide32BitModeDoesNotWrap) {
    // The second mode's pitch is 2048 x 32 = 65536 bits. allocations[0] must be 65536 / 8 = 8192
    // bytes and allocations[1] the 20000-byte work area.
    driver.modes = {{640, 480, 8, 5120, 1, 256, 1}, {2048, 1024, 32, 2048 * 32, 2, 256, 1}};
    start();
    ASSERT_EQ(initResult, 0);
    ASSERT_GE(driver.allocations.size(), 2u);
    EXPECT_EQ(driver.allocations[0], 8192u);
    EXPECT_EQ(driver.allocations[1], 20000u);
}

TEST_F(TigaStartupTest, ModeSetSwitchesBoardClipCursorAndSharedRecords) {
    start();
    Requests sent;
    const std::string printed =
        printedBy([&] { sent = requests([] { graphicsDriver->setMode(row1024x768); }); });
    EXPECT_EQ(printed, "Loading [tigafbit.rlm]... ");
    // This differs from the mode 0 set only in selecting configuration 1 ("29: 1 1") and in the
    // values of the clipping request and the final "24:" request.
    EXPECT_EQ(sent,
              joined({{"1: 3E36 1 0", "29: 1 1", "11: 7E10 1 0 4 1 0", "1: 3E2D 4 400 300 0 0"},
                      moduleLoad,
                      {"42: 0 0", "1: 3E44 6 FF 0 FF 0 8 1", "1: 3E36 1 1", "24: 1FF 17F"}}));
    EXPECT_EQ(graphicsDriver->getMode(), row1024x768);
    EXPECT_EQ(currentModeEntry, &modeTable[row1024x768]);
    EXPECT_EQ(screenMaxX, 1023);
    EXPECT_EQ(screenMaxY, 767);
    EXPECT_EQ(displayInfo->viewWidth, 1024);
    EXPECT_EQ(displayInfo->viewHeight, 768);

    // A row not below the count changes nothing.
    for (int16_t index : {int16_t(4), int16_t(28), int16_t(-1)}) {
        // Index 4 equals modeCount, and 28 and -1 are out of range too. None of them sends
        // anything, and tiga::setMode returns 0 for them, unlike the -1 returned for a refused
        // mode.
        EXPECT_EQ(requests([&] { graphicsDriver->setMode(index); }), Requests{});
        EXPECT_EQ(tiga::setMode(index), 0);
    }
    EXPECT_EQ(graphicsDriver->getMode(), row1024x768);
}

// A configuration the board no longer has: the mode in use stays, on the board and in
// the program, and the Elite register keeps the pixel path of that mode.
TEST_F(TigaStartupTest, AModeTheBoardRefusesIsNotEntered) {
    for (const bool elite : {false, true}) {
        SCOPED_TRACE(elite ? "Elite" : "plain");
        driver = FakeTigaDriver{};
        if (elite) {
            driver.vendor = "VMI Elite";
        }
        start();
        ASSERT_EQ(initResult, 0);
        // The register is given the value the 32-bit path sets, and then configuration 3 is taken
        // away, so selecting it is refused.
        driver.eliteRegister = 0xAEA5;
        driver.modes.pop_back(); // the 512 x 480 mode is gone
        int16_t result = 0;
        Requests sent;
        const std::string printed =
            printedBy([&] { sent = requests([&] { result = tiga::setMode(row512x480x32); }); });
        EXPECT_EQ(printed, "can't select mode 3, staying in mode 0\n");
        EXPECT_EQ(result, -1);
        // On an Elite board, the register is read and written before configuration 3 is selected,
        // and written again after the refusal. A plain board only sends the select.
        const Requests around =
            elite ? Requests{"18: 0 518 * 2 0", "17: * 0 518 2 0", "29: 3 1", "17: * 0 518 2 0"}
                  : Requests{"29: 3 1"};
        // After the refusal, no configuration, clipping or module request follows. Only the tail
        // of the mode 0 set is sent again, ending in "24: 13F EF" as at initialisation.
        EXPECT_EQ(sent,
                  joined({{"1: 3E36 1 0"},
                          around,
                          {"42: 0 0", "1: 3E44 6 FF 0 FF 0 8 1", "1: 3E36 1 1", "24: 13F EF"}}));
        EXPECT_EQ(driver.eliteRegister, 0xAEA5); // as it was: cleared, then put back
        EXPECT_EQ(driver.configuration, row640x480);
        EXPECT_EQ(graphicsDriver->getMode(), row640x480);
        EXPECT_EQ(currentModeEntry, &modeTable[row640x480]);
        EXPECT_EQ(screenMaxX, 639);
        EXPECT_EQ(screenMaxY, 479);
        EXPECT_EQ(displayInfo->viewWidth, 640);
        // A freshly filled GraphicsDriver supplies the back-end's own drawLine. The refused 32-bit
        // mode has not put the generic layer's drawing slots in place.
        GraphicsDriver own{};
        tiga::fillDrawingSlots(own);
        EXPECT_EQ(graphicsDriver->drawLine, own.drawLine);
        machine::powerOff();
    }
}

// Unlike initialisation, a refused install during a mode set prints no return code. The set stops
// at the install request "35:".
TEST_F(TigaStartupTest, ModeSetFailsWhenThePrimitivesAreRefused) {
    start();
    driver.installResult = -1;
    int16_t result = 0;
    EXPECT_EQ(printedBy([&] { result = tiga::setMode(row1024x768); }),
              "can't install tiga primitives\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(driver.calls.back().text, "35:");
}

TEST_F(TigaStartupTest, EliteRegisterSelectsThePixelPathAroundEveryModeSet) {
    driver.vendor = "VMI Elite";
    driver.eliteRegister = 0xA5A5;
    start();
    // Mode 0 at initialisation: the second byte's low four bits cleared.
    EXPECT_EQ(driver.eliteRegister, 0xA0A5);

    Requests to32;
    printedBy([&] { to32 = requests([] { graphicsDriver->setMode(row512x480x32); }); });
    // Only the high byte changes, A5h to AEh, putting 1110b into its low four bits.
    EXPECT_EQ(driver.eliteRegister, 0xAEA5); // 1110b for 24 and 32 bits
    // Seen from index 1 (index 0 is the cursor-off request), the register is read and written
    // before "29: 3 1" and again after the configuration request, just before clipping.
    const Requests expectedStart = {"18: 0 518 * 2 0",      "17: * 0 518 2 0", "29: 3 1",
                                    "11: 7E10 1 0 4 1 0",   "18: 0 518 * 2 0", "17: * 0 518 2 0",
                                    "1: 3E2D 4 200 1E0 0 0"};
    ASSERT_GE(to32.size(), expectedStart.size());
    EXPECT_EQ(Requests(to32.begin() + 1, to32.begin() + 1 + long(expectedStart.size())),
              expectedStart);

    // Both the 8-bit and the 16-bit mode clear the four bits back to A0A5h.
    printedBy([] { graphicsDriver->setMode(row640x480); });
    EXPECT_EQ(driver.eliteRegister, 0xA0A5);
    printedBy([] { graphicsDriver->setMode(row640x480x16); });
    EXPECT_EQ(driver.eliteRegister, 0xA0A5);
}

TEST_F(TigaStartupTest, BoardWithoutEliteNeverTouchesTheRegister) {
    start();
    printedBy([] {
        graphicsDriver->setMode(row512x480x32);
        graphicsDriver->setMode(row640x480);
    });
    EXPECT_TRUE(driver.matching("17:").empty());
    EXPECT_TRUE(driver.matching("18:").empty());
    // 0xA5A5 is the fake's starting value; nothing has written it.
    EXPECT_EQ(driver.eliteRegister, 0xA5A5);
}

TEST_F(TigaStartupTest, TrueColourModeDrawsThroughTheGenericLayerAndTheTransferHooks) {
    start();
    // The viewport and raster op 6 are set before the switch to show they carry over into the
    // generic layer.
    setViewportArea(10, 10, 100, 100);
    graphicsDriver->setRasterOp(6);
    printedBy([] { graphicsDriver->setMode(row512x480x32); });
    GraphicsDriver& d = *graphicsDriver;
    EXPECT_EQ(d.drawLine, &genericDrawLine);
    EXPECT_EQ(d.floodFill, &genericSeedFill);
    EXPECT_EQ(d.setRasterOp, &genericSetRasterOp);
    EXPECT_EQ(writeSpan, &tiga::writeSpanToBoard);
    EXPECT_EQ(readSpan, &tiga::readSpanFromBoard);
    // Slots 0-3 and 29-32 stay the back-end's.
    EXPECT_EQ(d.init, &tiga::initialise);
    EXPECT_EQ(d.shutdown, &tiga::leave);
    EXPECT_EQ(d.getRasterOp(), 6);
    EXPECT_EQ(d.getAuxAttribute(), 12);
    EXPECT_EQ(displayInfo->cellHeight, 12);
    EXPECT_EQ(displayInfo->cellWidth, 8);
    EXPECT_EQ(displayInfo->viewWidth, 512);
    // "35:" is sent three times: at initialisation, in the mode 0 set, and now.
    EXPECT_EQ(driver.matching("35:").size(), 3u); // initialisation, mode 0, now
    EXPECT_EQ(driver.matching("1: 3E2D").back(), "1: 3E2D 4 200 1E0 0 0");
    // The 32-bit set ends with the module load's last request, with no cursor requests after it.
    EXPECT_EQ(driver.calls.back().text, "12: 7E28 4 0 2 A 0 2 55 0 2 1 2 2 FFFF");

    // A pixel of the generic frame buffer at bit y * 16384 + x * 32, 4 bytes.
    d.setRasterOp(0);
    // Pixel (3, 2) is at bit 2 x 16384 + 3 x 32 = 32864 = 8060h.
    EXPECT_EQ(requests([&] { d.plotPixel(3, 2); }), (Requests{"17: * 8060 0 4 0"}));
    uint8_t pixel[4] = {};
    // The address 12345h is sent as its low 16 bits, 2345, followed by the high part, 1.
    EXPECT_EQ(requests([&] { readSpan(0x12345, pixel, 4); }), (Requests{"18: 2345 1 * 4 0"}));

    // The fake's font height is changed while the generic layer is active, to show when the cell
    // picks it up.
    driver.fontHeight = 16;
    printedBy([] { graphicsDriver->setMode(row640x480); });
    GraphicsDriver own{};
    tiga::fillDrawingSlots(own);
    EXPECT_EQ(d.drawLine, own.drawLine);
    EXPECT_EQ(d.floodFill, own.floodFill);
    EXPECT_EQ(d.writeBlock, &tiga::writeBlock);
    GraphicsDriver cursor{};
    tiga::fillCursorSlots(cursor);
    EXPECT_EQ(d.pointerOn, cursor.pointerOn);
    EXPECT_EQ(d.saveArea, &emsSaveAreaAligned);
    // Going back to mode 0 ends with the same "24: 13F EF" request as at initialisation.
    EXPECT_EQ(driver.calls.back().text, "24: 13F EF");
    // The cell stays the generic one until the caller selects a font.
    EXPECT_EQ(displayInfo->cellHeight, 12);
    // selectFont(-1) returns 0 and only then takes the new height of 16.
    EXPECT_EQ(d.selectFont(-1), 0);
    EXPECT_EQ(displayInfo->cellHeight, 16);
}

TEST_F(TigaStartupTest, LeavingRestoresTheVideoModeAndClosesTheInterface) {
    start();
    driver.calls.clear();
    // Leaving sends "27: 3 8003", where initialisation sent "27: FFFF 8003", and then closes the
    // interface with "2: 0".
    EXPECT_EQ(requests([] { graphicsDriver->shutdown(); }), (Requests{"27: 3 8003", "2: 0"}));
    // Closed: nothing more reaches the driver.
    EXPECT_EQ(requests([] { graphicsDriver->drawLine(0, 0, 1, 1); }), Requests{});
}

TEST_F(TigaStartupTest, LeavingStopsTheRealTimeServiceWhileTheMagnifierIsOn) {
    start();
    int16_t magnifierOn = 1;
    // With the watched flag at 1, leaving first sends the module's last request again, with the 1
    // turned to 0.
    watchMagnifierFlag(&magnifierOn);
    EXPECT_EQ(requests([] { graphicsDriver->shutdown(); }),
              (Requests{"12: 7E28 4 0 2 A 0 2 55 0 2 0 2 2 FFFF", "27: 3 8003", "2: 0"}));
    // Detaches the local flag before it goes out of scope.
    watchMagnifierFlag(nullptr);
}

// The board's own table as the configuration file keeps it.
const char* const boardFile = "VORMEL v1.0\r\n"
                              "device TIGA\r\n"
                              "font none\r\n"
                              "palette none\r\n"
                              "reserved *** this line is RESERVED! ***\r\n"
                              "current mode 0\r\n"
                              "number of modes 4\r\n"
                              "mode 640 480 8 5120 17 2\r\n"
                              "mode 1024 768 8 8192 18 1\r\n"
                              "mode 640 480 16 10240 19 1\r\n"
                              "mode 512 480 32 16384 20 1\r\n";

// Replaces only the first match, and returns the text unchanged when there is none. "modes 4"
// matches only the "number of modes 4" line of boardFile.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The program runs as C:\VORMEL.EXE with its configuration file beside it, read.
class TigaConfigurationFileTest : public TigaBackendTest {
  protected:
    // A scratch folder that stands for drive C and holds the configuration file.
    ScratchFolder folder;

    void SetUp() override {
        TigaBackendTest::SetUp();
        // Maps drive C to the folder, which is why the messages name the file C:\VORMEL.CFG.
        config.drives = {{'C', folder.path().string()}};
        config.programPath = (folder.path() / "vormel").string();
    }
    void TearDown() override {
        // The font and palette names are released with std::free and then nulled, so nothing is
        // freed twice after teardown.
        std::free(fontFileName);
        std::free(paletteFileName);
        fontFileName = nullptr;
        paletteFileName = nullptr;
        TigaBackendTest::TearDown();
    }
    // Writes the given file, boots, and then initialises the back-end, returning what was printed.
    std::string startWith(const std::string& file) {
        folder.file("VORMEL.CFG", file);
        boot();
        // If boot failed fatally, the device is never recorded and init never runs.
        if (HasFatalFailure()) {
            return {};
        }
        recordDevice(DeviceTiga, 0);
        fillTigaDriver();
        return printedBy([this] { initResult = graphicsDriver->init(displayInfo); });
    }
};

// Every row of the file is asked of the board before the table is taken; a row the
// board shows otherwise, or does not have, makes the board's own table the file.
TEST_F(TigaConfigurationFileTest, TheFilesRowsAreTakenOnlyWhenTheBoardOffersThem) {
    struct Case {
        const char* name;
        std::string file;
        // A positive count is the number of file rows kept. 0 means the table was rebuilt from the
        // board.
        int16_t rowsTaken; // 0: rebuilt
    };
    const Case cases[] = {
        {"the board's own table", boardFile, 4},
        {"fewer rows than the board has",
         replaced(replaced(replaced(boardFile, "modes 4", "modes 2"),
                           "mode 640 480 16 10240 19 1\r\n", ""),
                  "mode 512 480 32 16384 20 1\r\n", ""),
         2},
        {"a row the board shows otherwise",
         replaced(boardFile, "1024 768 8 8192 18 1", "1024 768 8 8192 18 2"), 0},
        {"a row the board does not have",
         replaced(std::string(boardFile) + "mode 800 600 8 6400 21 1\r\n", "modes 4", "modes 5"),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver = FakeTigaDriver{};
        const std::string printed = startWith(c.file);
        ASSERT_EQ(initResult, 0);
        const std::string vendor = "Tiga Board Vendor: Test Graphics\n";
        // When rows are taken, the file's font and palette lines are echoed, and the enumeration
        // text is not printed.
        if (c.rowsTaken > 0) {
            EXPECT_EQ(printed, vendor + "default font is none\ndefault palette is none\n" +
                                   "Loading [tigafbit.rlm]... ");
            EXPECT_EQ(modeCount, c.rowsTaken);
            // For each row taken, the board is asked to select that configuration and then
            // queried.
            Requests asked;
            for (int row = 0; row < c.rowsTaken; ++row) {
                asked.push_back("29: " + std::to_string(row) + " 1");
                asked.push_back("13: 7E04 1 81 6E *");
            }
            // Index 7 skips the open and the six setup requests that, in the first test, come
            // before the first "29:".
            const Requests sent = driver.texts(7);
            ASSERT_GE(sent.size(), asked.size());
            EXPECT_EQ(Requests(sent.begin(), sent.begin() + long(asked.size())), asked);
            // A file whose rows were accepted is left byte for byte as it was.
            EXPECT_EQ(folder.read("VORMEL.CFG"), c.file);
        } else {
            // Any row refused, whether its pages differ or its size is unknown, throws the whole
            // file out. The board's modes are then printed and written back.
            EXPECT_EQ(printed, vendor +
                                   "configuration file C:\\VORMEL.CFG unusable, rebuilt from "
                                   "the board\n" +
                                   modeLines + "Loading [tigafbit.rlm]... ");
            EXPECT_EQ(modeCount, 4);
            EXPECT_EQ(folder.read("VORMEL.CFG"), boardFile);
        }
        // Whichever table is used, initialisation ends in configuration 0.
        EXPECT_EQ(driver.configuration, row640x480);
        EXPECT_EQ(screenMaxX, 639);
        machine::powerOff();
    }
}

} // namespace
} // namespace tigatest
