/*
 * These tests check the built-in palette tables, the nearest-colour search, palette loading with
 * its effect on the display and the interface colours, the push/pop stack and the recall of a
 * previous palette. The fixture gives the driver table palette-entry slots that read and write the
 * displayPalette array, so every load can be observed there. It also records a VESA device and
 * clears currentModeEntry before each test. Tests written with TEST instead of TEST_F read only
 * the static tables.
 */
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A display whose palette is an array, so the palette operations can be watched.
std::array<std::array<uint8_t, 3>, 256> displayPalette;

// The index is masked to 0 to 255 to stay inside the array, and each component is cut to 8 bits.
void fakeSetEntry(int16_t index, int16_t red, int16_t green, int16_t blue) {
    displayPalette[index & 255] = {uint8_t(red), uint8_t(green), uint8_t(blue)};
}
void fakeGetEntry(int16_t index, uint8_t* rgb) {
    for (int c = 0; c < 3; ++c) {
        rgb[c] = displayPalette[index & 255][c];
    }
}
// A do-nothing pointer-colour slot, so the table has something callable there.
void ignoreColour(int16_t) {}

class PaletteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recordDevice(DeviceVesa, 2);
        // driverTable, the fake display and the current mode are globals shared with the code
        // under test, so each test resets them.
        driverTable = GraphicsDriver{};
        driverTable.setPaletteEntry = fakeSetEntry;
        driverTable.getPaletteEntry = fakeGetEntry;
        driverTable.setPointerColour = ignoreColour;
        displayPalette = {};
        currentModeEntry = nullptr;
    }
};

// builtInPalette returns null for unknown kinds, so this helper may only be given known kinds.
PaletteEntry entry(int16_t kind, int index) {
    return builtInPalette(kind)->entries[index];
}

void expectEntry(PaletteEntry actual, int red, int green, int blue) {
    EXPECT_EQ(actual.red, red);
    EXPECT_EQ(actual.green, green);
    EXPECT_EQ(actual.blue, blue);
}

TEST(BuiltInPalettes, SampledEntriesOfEveryKind) {
    struct Case {
        int16_t kind;
        int index;
        int red, green, blue;
    };
    // The uniform sample 0b10101101 splits into red 101, green 011 and blue 01. With 32 per red or
    // green step and 64 per blue step, that gives 160, 96 and 64. The all-ones entry still reaches
    // 255, not 7 x 32 = 224.
    const Case cases[] = {
        {PaletteCone, 0, 0, 0, 0},
        {PaletteCone, 15, 255, 255, 255},
        {PaletteCone, 16 + 4, 136, 0, 0}, // red ramp, j = 4
        {PaletteCone, 16 + 8, 255, 0, 0}, // 34 * 8 = 272 is capped at 255
        {PaletteCone, 16 + 10, 255, 68, 68},
        {PaletteCone, 32 + 6, 204, 0, 102}, // rose, half = 17j
        {PaletteCone, 32 + 12, 255, 136, 204},
        {PaletteCone, 208 + 2, 51, 17, 17},
        {PaletteCone, 224 + 2, 17, 51, 17},
        {PaletteCone, 240 + 15, 238, 238, 255},
        {PaletteUniform, 0, 0, 0, 0},
        {PaletteUniform, 0xFF, 255, 255, 255},
        {PaletteUniform, 0b10101101, 160, 96, 64},
        {PaletteGreyScale, 77, 77, 77, 77},
        {PaletteAcad16, 8, 127, 127, 127},
        {PaletteAcad16, 15, 255, 255, 255},
        {PaletteAcad16, 16, 0, 0, 0},
        {PaletteAcad256, 9, 165, 0, 0},
        {PaletteAcad256, 10, 255, 0, 0},
        {PaletteAcad256, 11, 255, 127, 127}, // pale red: (255 + 0) / 2 = 127
        {PaletteAcad256, 12, 165, 0, 0},
        {PaletteAcad256, 18, 38, 0, 0},
        {PaletteAcad256, 20, 255, 63, 0},
        {PaletteAcad256, 250, 55, 55, 55},
        {PaletteAcad256, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " entry " << c.index);
        expectEntry(entry(c.kind, c.index), c.red, c.green, c.blue);
    }
}

// Twelve Acad256 entries are stored as exceptions to the generating rule. Each row of the table
// holds an index followed by its red, green and blue.
TEST(BuiltInPalettes, Acad256KeepsItsTwelveStoredEntries) {
    const int stored[12][4] = {{29, 38, 23, 19},    {43, 165, 145, 82},  {63, 145, 165, 82},
                               {89, 23, 38, 19},    {109, 19, 38, 23},   {123, 82, 165, 145},
                               {143, 82, 145, 165}, {169, 19, 23, 38},   {189, 23, 19, 38},
                               {203, 145, 82, 165}, {223, 165, 82, 145}, {249, 38, 19, 23}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s[0]);
        expectEntry(entry(PaletteAcad256, s[0]), s[1], s[2], s[3]);
    }
    // Their neighbours follow the rule: entry 28 is hue 1, shade 4, full colour.
    expectEntry(entry(PaletteAcad256, 28), 38, 9, 0);
}

TEST(BuiltInPalettes, UnknownKindsHaveNoTable) {
    EXPECT_EQ(builtInPalette(0), nullptr);
    EXPECT_EQ(builtInPalette(PalettePrevious), nullptr);
}

// Entries 3 and 5 are equally close to (12, 9, 10), so the lower index, 3, wins. Entry 0 at (200,
// 0, 0) and the black entries are farther away.
TEST_F(PaletteTest, NearestColourPicksTheLowestIndexOnATie) {
    currentPalette = Palette{};
    currentPalette.entries[3] = PaletteEntry{10, 10, 10};
    currentPalette.entries[5] = PaletteEntry{10, 10, 10};
    currentPalette.entries[0] = PaletteEntry{200, 0, 0};
    EXPECT_EQ(nearestColour(12, 9, 10), 3);
}

TEST_F(PaletteTest, NearestColourOfWhiteInBlackPaletteIsNone) {
    currentPalette = Palette{};
    EXPECT_EQ(nearestColour(255, 255, 255), -1);
    EXPECT_EQ(nearestColour(254, 255, 255), 0);
}

// A load writes the display through fakeSetEntry, updates paletteRed and recomputes the interface
// colours. The grey index works out to 128 + 16 + 2 = 146.
TEST_F(PaletteTest, LoadingAKindReachesTheDisplayAndTheInterfaceColours) {
    loadPredefinedPalette(PaletteUniform);
    EXPECT_EQ(displayPalette[0xE0][0], 255);
    EXPECT_EQ(paletteRed[0xE0], 255);
    EXPECT_EQ(interfaceColours.white, 0xFF);
    EXPECT_EQ(interfaceColours.black, 0);
    // Mid grey 128: red and green level 4 (128), blue level 2 (128).
    EXPECT_EQ(interfaceColours.grey, (4 << 5) | (4 << 2) | 2);
}

// A screen of 4 bits shows only the palette's first 16 entries: the interface colours
// come from those. Modes that show all 256, and those that show none (true colour,
// size 0), search the whole palette.
TEST_F(PaletteTest, InterfaceColoursComeFromTheEntriesTheModeShows) {
    struct Case {
        int16_t bitsPerPixel, paletteSize;
        int16_t white, black, grey;
    };
    const Case cases[] = {
        // Uniform entries 0-15 are (0, 0-96, 0-255): 15 is (0, 96, 255), 14 (0, 96, 128).
        {4, 16, 15, 0, 14},
        {8, 256, 0xFF, 0, (4 << 5) | (4 << 2) | 2},
        {32, 0, 0xFF, 0, (4 << 5) | (4 << 2) | 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        // Only bitsPerPixel and paletteSize differ between cases. Those two decide how much of the
        // palette the interface-colour search uses.
        modeTable[0] = VideoModeEntry{640, 480, c.bitsPerPixel, 8192, 8, 1, c.paletteSize};
        currentModeEntry = &modeTable[0];
        loadPredefinedPalette(PaletteUniform);
        EXPECT_EQ(interfaceColours.white, c.white);
        EXPECT_EQ(interfaceColours.black, c.black);
        EXPECT_EQ(interfaceColours.grey, c.grey);
    }
}

// Five pushes are made, but only four are kept. The pops return reds 3, 2, 1 and 0, so the fifth
// push (red 4) is lost. Entry 255 set after the pushes survives every pop.
TEST_F(PaletteTest, PushKeepsFourAndPopLeavesEntry255) {
    loadPredefinedPalette(PaletteGreyScale);
    for (int i = 0; i < 5; ++i) {
        currentPalette.entries[0] = PaletteEntry{uint8_t(i), 0, 0};
        pushPalette();
    }
    currentPalette.entries[255] = PaletteEntry{1, 2, 3};
    const int expectedReds[] = {3, 2, 1, 0};
    for (int red : expectedReds) {
        popPalette();
        EXPECT_EQ(currentPalette.entries[0].red, red);
        expectEntry(currentPalette.entries[255], 1, 2, 3);
    }
    currentPalette.entries[0] = PaletteEntry{9, 9, 9};
    // A pop on an empty stack leaves the current palette as it was.
    popPalette(); // empty: nothing changes
    expectEntry(currentPalette.entries[0], 9, 9, 9);
}

// PalettePrevious brings back the palette captured by rememberPreviousPalette: entry 1 of Acad16,
// pure red. It also sends that palette to the display.
TEST_F(PaletteTest, PreviousPaletteComesBackAsKind10) {
    loadPredefinedPalette(PaletteAcad16);
    rememberPreviousPalette();
    loadPredefinedPalette(PaletteGreyScale);
    loadPredefinedPalette(PalettePrevious);
    expectEntry(currentPalette.entries[1], 255, 0, 0);
    EXPECT_EQ(displayPalette[1], (std::array<uint8_t, 3>{255, 0, 0}));
}

} // namespace
