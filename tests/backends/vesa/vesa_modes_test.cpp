// Start-up of the VESA back-end: which modes it takes, what initialisation leaves
// behind, the verbose dump, mode changes, the palette slots and shutdown.
#include <array>

#include "backends/vesa/vesa_backend.h"
#include "backends/vesa/vesa_screen.h"
#include "backends/vesa/vesa_state.h"
#include "ems/ems_stack.h"
#include "gfx/program_settings.h"
#include "support/captured_stdout.h"
#include "support/display_info_fields.h"
#include "support/screen_startup.h"

namespace vesatest {
namespace {

struct ExpectedMode {
    uint16_t number;
    int16_t width, height, bitsPerPixel;
    int32_t pitch;
};

// Each row is checked in two tables: the back-end's own list of mode numbers and bytes per pixel,
// and the shared modeTable; both counts must equal the expected length before any row is read.
void expectModes(const std::vector<ExpectedMode>& expected) {
    ASSERT_EQ(modeCount, int16_t(expected.size()));
    ASSERT_EQ(vesa::vesaState.modeEntryCount, int16_t(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const VideoModeEntry& row = modeTable[i];
        EXPECT_EQ(vesa::vesaState.modes[i].modeNumber, expected[i].number);
        EXPECT_EQ(vesa::vesaState.modes[i].bytesPerPixel, expected[i].bitsPerPixel / 8);
        EXPECT_EQ(row.width, expected[i].width);
        EXPECT_EQ(row.height, expected[i].height);
        EXPECT_EQ(row.bitsPerPixel, expected[i].bitsPerPixel);
        EXPECT_EQ(int32_t(row.linePitch), expected[i].pitch); // a packed field: copied
        // These three fields are expected to be the same for every mode taken, including the
        // 16-bit ones.
        EXPECT_EQ(row.paletteBits, 8);
        EXPECT_EQ(row.pages, 1);
        EXPECT_EQ(row.paletteSize, 256);
    }
}

// The expected order puts 0x101 before 0x100; at one byte per pixel the pitch equals the width.
const std::vector<ExpectedMode> packedModes = {
    {0x101, 640, 480, 8, 640},
    {0x100, 640, 400, 8, 640},
    {0x103, 800, 600, 8, 800},
    {0x105, 1024, 768, 8, 1024},
};

TEST_F(VesaScreenTest, DefaultCardGivesFourPackedAndTwoHiColorModes) {
    start();
    std::vector<ExpectedMode> expected = packedModes;
    // Two bytes per pixel double the pitch: 640 * 2 = 1280 and 800 * 2 = 1600.
    expected.push_back({0x2E, 640, 480, 16, 1280});
    expected.push_back({0x30, 800, 600, 16, 1600});
    expectModes(expected);
}

TEST_F(VesaScreenTest, CardWithoutHiColorDacGivesThePackedModesOnly) {
    config.hiColor = false;
    start();
    expectModes(packedModes);
}

// With 2 KB windows 1024 x 768 and the HiColor modes need more than the 256 banks
// that the scan-line table can number.
TEST_F(VesaScreenTest, ModesTheScanLineTableCannotHoldAreRefused) {
    // 256 banks of 2 KB reach 512 KB: 800 x 600 needs 480000 bytes, about 235 banks, while 1024 x
    // 768 needs 786432 bytes (384 banks) and 640 x 480 x 16 needs 614400 bytes (300 banks).
    config.windowKb = 2;
    config.granularityKb = 2;
    start();
    expectModes({packedModes[0], packedModes[1], packedModes[2]});
}

TEST_F(VesaScreenTest, InitialisationLeavesTheFirstModeAndItsAttributes) {
    start();
    // Mode 0 is the first entry taken, 640 x 480, whose largest coordinates are 639 and 479.
    EXPECT_EQ(graphicsDriver->getMode(), 0);
    EXPECT_EQ(screenMaxX, 639);
    EXPECT_EQ(screenMaxY, 479);
    EXPECT_EQ(displayInfoFields(*displayInfo),
              (std::array<int16_t, 12>{0, 0, 1, 8, 255, 0, 12, 8, 0, 0, 640, 480}));
    EXPECT_EQ(graphicsDriver->getRasterOp(), 0);
    EXPECT_EQ(graphicsDriver->getTransparency(), 1);
    // The auxiliary attribute is the 8-pixel cell width of the text font chosen for a 480-line
    // screen.
    EXPECT_EQ(graphicsDriver->getAuxAttribute(), 8);
    EXPECT_EQ(programSettings.useEms, 1);
    // Initialisation points the driver's save and restore slots at the aligned EMS areas.
    EXPECT_EQ(driverTable.saveArea, emsSaveAreaAligned);
    EXPECT_EQ(driverTable.restoreArea, emsRestoreAreaAligned);
    EXPECT_EQ(driverTable.spareSlot, nullptr);
    EXPECT_TRUE(machine::inGraphicsMode());
}

TEST_F(VesaScreenTest, NoVesaBiosEndsTheRun) {
    // With no display the check for a VESA BIOS must fail, yet the driver is still filled and init
    // is called.
    config.display = machine::DisplayKind::None;
    machine::boot(config);
    recordDevice(DeviceVesa, 2);
    EXPECT_FALSE(vesaPresent());
    fillVesaDriver();
    CapturedStdout captured;
    int status = 0;
    // A program exit arrives here as a machine::ProgramExit exception; catching it lets the test
    // read the exit status of -1.
    try {
        graphicsDriver->init(displayInfo);
    } catch (const machine::ProgramExit& exit) {
        status = exit.status;
    }
    EXPECT_EQ(captured.text(), "Get Info unsuccessful\n");
    EXPECT_EQ(status, -1);
}

TEST_F(VesaScreenTest, VerboseInitialisationDumpsTheBios) {
    machine::boot(config);
    // Program state is cleared before verbose is set to 1, so the flag is still set when init
    // runs.
    clearProgramState();
    programSettings.verbose = 1;
    recordDevice(DeviceVesa, 2);
    EXPECT_TRUE(vesaPresent());
    fillVesaDriver();
    CapturedStdout captured;
    ASSERT_EQ(graphicsDriver->init(displayInfo), 0);
    const std::string text = captured.text();

    const char* controller = "Signature: VESA\n"
                             "Version: 258\n"
                             "OEM String: Tseng Labs HiColor SVGA\n"
                             "Capabilities: 0 0 0 0\n"
                             "Total Memory: 16\n"
                             "Video Modes:\n"
                             "\nMode 101:\n"
                             "Mode Attributes: supported, extended info avail, bios support, "
                             "color, graphics \n"
                             "Window A: supported, readable, writeable, \n"
                             "Window B: not supported \n"
                             "Window Granularity: 64K\n"
                             "Window Size: 64K\n"
                             "Window Segments (A,B) : 0xA000, 0x0000\n"
                             "Pitch: 640\n"
                             "Resolution (X,Y): 640x480\n"
                             "Char Size (X,Y) : 8x16\n"
                             "Number of Planes: 1\n"
                             "Bits per Pixel  : 8\n"
                             "Number of Banks : 1\n"
                             "Memory Model    : 4 (packed pixel)\n"
                             "Bank Size       : 0\n"
                             "Number of Pages : 2\n"
                             "\nMode 100:\n";
    // rfind with start position 0 can only match at the very beginning, so this asserts that the
    // text begins with the controller and first-mode dump.
    EXPECT_EQ(text.rfind(controller, 0), 0u) << text;
    // Modes the back-end does not take still appear in the dump: a planar mode, a text mode, an
    // unknown memory model and mode 13.
    for (const char* line : {"\nMode 102:\n", "Memory Model    : 3 (4 plane planar)\n",
                             "Memory Model    : 6 (unknown type!)\n",
                             "Mode Attributes: supported, extended info avail, bios support, "
                             "color, text \nWindow A",
                             "Memory Model    : 0 (text)\n", "\nMode 13:\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The dump reports nine modes, but only the six taken by the default card are listed at its
    // end.
    const char* ending = "9 modes\n"
                         "Mode 0: VESA #0101, 640x480\n"
                         "Mode 1: VESA #0100, 640x400\n"
                         "Mode 2: VESA #0103, 800x600\n"
                         "Mode 3: VESA #0105, 1024x768\n"
                         "Mode 4: VESA #002E, 640x480\n"
                         "Mode 5: VESA #0030, 800x600\n";
    // Guards substr below: it would throw if the text were shorter than the expected ending.
    ASSERT_GE(text.size(), std::strlen(ending));
    EXPECT_EQ(text.substr(text.size() - std::strlen(ending)), ending);
}

TEST_F(VesaScreenTest, ModeChangesAndRefusedIndices) {
    start();
    graphicsDriver->setMode(mode1024x768);
    EXPECT_EQ(graphicsDriver->getMode(), mode1024x768);
    EXPECT_EQ(currentModeEntry, &modeTable[mode1024x768]);
    EXPECT_EQ(screenMaxX, 1023);
    EXPECT_EQ(screenMaxY, 767);
    EXPECT_EQ(displayInfo->viewWidth, 1024);
    EXPECT_EQ(displayInfo->viewHeight, 768);
    // The pointer is turned off so that the snapshot holds only the filled square, with no cross
    // in it.
    graphicsDriver->pointerOff();
    graphicsDriver->setColour(6);
    graphicsDriver->fillRect(0, 0, 10, 10);
    const Picture before = screen();
    // modeCount is one past the last entry, -1 lies below the first, and 27 is far out of range;
    // none of them may change the mode or the screen.
    for (int16_t index : {modeCount, int16_t(-1), int16_t(27)}) {
        graphicsDriver->setMode(index);
        EXPECT_EQ(graphicsDriver->getMode(), mode1024x768);
        EXPECT_EQ(screenMaxX, 1023);
        EXPECT_EQ(differences(before, screen()), "");
    }
}

TEST_F(VesaScreenTest, UnsupportedShapesDrawNothing) {
    start();
    graphicsDriver->setColour(7);
    graphicsDriver->frameCircle(100, 100, 20);
    graphicsDriver->fillCircle(100, 100, 20);
    graphicsDriver->frameEllipse(100, 100, 20, 10);
    graphicsDriver->fillEllipse(100, 100, 20, 10);
    graphicsDriver->floodFill(100, 100);
    graphicsDriver->stretchRect(0, 0, 10, 10, 50, 50, 20, 20);
    EXPECT_EQ(differences(blankPicture(), screen()), "");
}

std::array<uint8_t, 3> dacEntry(int index) {
    // VGA DAC read: the index goes to port 0x3C7, and three reads of 0x3C9 then give red, green
    // and blue.
    pc::outp(0x3C7, uint8_t(index));
    return {pc::inp(0x3C9), pc::inp(0x3C9), pc::inp(0x3C9)};
}

TEST_F(VesaScreenTest, PaletteSlots) {
    start();
    graphicsDriver->setPaletteEntry(17, 255, 128, 7);
    // The DAC holds 6-bit values, so each channel is shifted right by two: 255 gives 63, 128 gives
    // 32, 7 gives 1.
    EXPECT_EQ(dacEntry(17), (std::array<uint8_t, 3>{63, 32, 1}));
    uint8_t rgb[3] = {};
    // Index 17 + 256 reads back the 8-bit values stored for entry 17.
    graphicsDriver->getPaletteEntry(17 + 256, rgb);
    EXPECT_EQ(std::to_array(rgb), (std::array<uint8_t, 3>{255, 128, 7}));

    // End -1 programs all 256 entries, and leaves the copy alone.
    std::vector<uint8_t> triplets(768);
    for (size_t i = 0; i < triplets.size(); ++i)
        triplets[i] = uint8_t(i);
    graphicsDriver->setPaletteRange(-1, 0, triplets.data());
    for (int index : {0, 17, 255})
        EXPECT_EQ(dacEntry(index), (std::array<uint8_t, 3>{uint8_t(triplets[index * 3] >> 2),
                                                           uint8_t(triplets[index * 3 + 1] >> 2),
                                                           uint8_t(triplets[index * 3 + 2] >> 2)}))
            << index;
    // Had the range also updated the stored copy, entry 17 would read 51 from triplets[51]; it
    // still reads the 255 set at the start.
    graphicsDriver->getPaletteEntry(17, rgb);
    EXPECT_EQ(rgb[0], 255);

    // A count of 256 copies nothing; 18 copies entries 0 to 17.
    std::vector<uint8_t> copy(768, 0xEE);
    graphicsDriver->getPaletteRange(256, 0, copy.data());
    EXPECT_EQ(copy[0], 0xEE);
    graphicsDriver->getPaletteRange(18, 0, copy.data());
    // Bytes 51 and 53 are the red and blue of entry 17, stored earlier as 255 and 7; byte 54, the
    // first of entry 18, keeps its 0xEE.
    EXPECT_EQ(copy[17 * 3], 255);
    EXPECT_EQ(copy[17 * 3 + 2], 7);
    EXPECT_EQ(copy[18 * 3], 0xEE);
}

TEST_F(VesaScreenTest, ShutdownReturnsToTheSavedMode) {
    start();
    // After shutdown the machine must no longer be in a graphics mode.
    graphicsDriver->shutdown();
    EXPECT_FALSE(machine::inGraphicsMode());
}

} // namespace
} // namespace vesatest
