/*
 * Tests a stack of saved screen areas kept in expanded-memory pages, run against a 640 x 480
 * screen held in a host vector that the fake driver block routines read and write. Each test boots
 * the machine with a given amount of expanded memory, calls setUpEms, then pushes areas with the
 * save routines and pops them with the restore routines, checking the fields of emsStack and what
 * was printed. The fixture's useDepth and boot must run in that order: useDepth sizes the screen
 * and the mode row, and boot installs the driver table and clears the stack. The interfaceSave
 * flag on the stack switches saves that do not fit the pages into host memory.
 */
#include "ems/ems_stack.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 640 x 480 screen in host memory at the depth of the current mode row.
std::vector<uint8_t> screen;
// Set by useDepth from the mode's bits per pixel and used as the byte stride of every row copy
// below.
int bytesPerPixel = 1;
constexpr int screenWidth = 640, screenHeight = 480;

// Rows are 640 pixels apart; the spare bytes at the end of the vector lie past the last row.
uint8_t* at(int x, int y) {
    return &screen[(size_t(y) * screenWidth + x) * bytesPerPixel];
}

// Copies a block row by row with no bottom check, so a read of one row past the screen lands in
// the spare bytes.
void fakeRead(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
    auto* out = static_cast<uint8_t*>(pixels);
    for (int row = 0; row < height; ++row) {
        std::memcpy(out + size_t(row) * width * bytesPerPixel, at(x, y + row),
                    size_t(width) * bytesPerPixel);
    }
}
// Rows at or below the screen height are skipped, so the extra row an aligned restore carries
// never reaches the spare bytes.
void fakeWrite(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    const auto* in = static_cast<const uint8_t*>(pixels);
    for (int row = 0; row < height; ++row) {
        if (y + row < screenHeight) {
            std::memcpy(at(x, y + row), in + size_t(row) * width * bytesPerPixel,
                        size_t(width) * bytesPerPixel);
        }
    }
}
// Stands in for the pointer and idle hooks, which these tests do not need to act.
void nothing() {}

class EmsStackTest : public ::testing::Test {
  protected:
    // Each test starts at 8 bits; tests at other depths call useDepth again before boot.
    void SetUp() override { useDepth(8); }
    // Powers the machine off so the next boot starts with no expanded memory allocated.
    void TearDown() override { machine::powerOff(); }

    void useDepth(int bits) {
        // 8 bits give 1 byte, 16 give 2 and any other depth 4.
        bytesPerPixel = bits == 8 ? 1 : bits == 16 ? 2 : 4;
        // Two spare rows and columns' worth of bytes let block reads that run past the screen stay
        // inside the vector.
        screen.assign(size_t(screenWidth + 2) * (screenHeight + 2) * bytesPerPixel, 0);
        // Width, height, depth, a pitch of 640, 8 palette bits and 1 page, as the mode table row
        // the stack sizes its pages from.
        modeTable[0] =
            VideoModeEntry{screenWidth, screenHeight, int16_t(bits), screenWidth, 8, 1, 256};
        currentModeEntry = &modeTable[0];
        screenMaxX = screenWidth - 1;
        screenMaxY = screenHeight - 1;
    }

    // Boots with emsKb of expanded memory, records the display device and installs the fake block
    // routines; the stack is reset last so no state from a previous case survives.
    void boot(int emsKb) {
        machine::Config config;
        config.emsKb = emsKb;
        machine::boot(config);
        recordDevice(DeviceVesa, 2);
        driverTable = GraphicsDriver{};
        driverTable.readBlock = fakeRead;
        driverTable.writeBlock = fakeWrite;
        driverTable.hidePointer = nothing;
        driverTable.showPointer = nothing;
        driverTable.waitIdle = nothing;
        emsStack = EmsStack{};
    }
};

// 1024 KB is 64 pages of 16 KB and is taken whole; 4096 KB would be 256 pages but only 128 are
// taken; with none, setUpEms returns 0.
TEST_F(EmsStackTest, SetUpTakesAtMost128Pages) {
    struct Case {
        int emsKb;
        int16_t result, pages;
    };
    for (const Case& c : {Case{4096, 1, 128}, Case{1024, 1, 64}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.emsKb);
        boot(c.emsKb);
        EXPECT_EQ(setUpEms(), c.result);
        EXPECT_EQ(emsStack.pagesAllocated, c.pages);
        EXPECT_EQ(emsStack.pagesFree, c.pages);
    }
}

// x 5 rounds down to 4 and width 7 grows to 8, so columns 5 to 11 stay covered; 20 rows become 21.
TEST_F(EmsStackTest, AlignedSaveWidensToEvenColumnsAndOneMoreRow) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    emsSaveAreaAligned(5, 10, 7, 20);
    ASSERT_EQ(emsStack.count, 1);
    const EmsStackEntry& entry = emsStack.entries[0];
    EXPECT_EQ(entry.x, 4);
    EXPECT_EQ(entry.width, 8);
    EXPECT_EQ(entry.rows, 21);
    EXPECT_EQ(entry.pageCount, 1);
}

// The whole screen needs 20 pages at 8 bits, 41 at 16 and 81 at 32, each taken from the 128.
TEST_F(EmsStackTest, WholeScreenPageCounts) {
    struct Case {
        int bits;
        int16_t pages;
    };
    for (const Case& c : {Case{8, 20}, Case{16, 41}, Case{32, 81}}) {
        SCOPED_TRACE(c.bits);
        useDepth(c.bits);
        boot(4096);
        ASSERT_EQ(setUpEms(), 1);
        emsSaveAreaAligned(0, 0, 640, 480);
        EXPECT_EQ(emsStack.entries[0].pageCount, c.pages);
        EXPECT_EQ(emsStack.pagesFree, 128 - c.pages);
    }
}

TEST_F(EmsStackTest, SecondLargeSaveIsRefusedWithThePagesLeft) {
    useDepth(32);
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    emsSaveAreaAligned(0, 0, 640, 480);
    CapturedStdout captured;
    emsSaveAreaAligned(0, 0, 640, 480);
    // After the first 32-bit screen takes 81 pages, 128 - 81 leaves 47, short of the 81 another
    // screen needs, so the push is refused and the count stays 1.
    EXPECT_EQ(captured.text(), "Not enough pages left! need 81, have 47\n");
    EXPECT_EQ(emsStack.count, 1);
}

// The small area is pushed first and the whole screen on top, so the whole screen must be popped
// first.
TEST_F(EmsStackTest, RestorePutsPixelsBackLastInFirstOut) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            *at(x, y) = uint8_t(x * 7 + y * 13);
        }
    }
    const std::vector<uint8_t> original = screen;
    emsSaveAreaAligned(100, 100, 300, 200); // 7 pages of 54 rows
    emsSaveAreaAligned(0, 0, 640, 480);
    std::fill(screen.begin(), screen.end(), 0);
    // Pops the top entry, the whole screen, back into the cleared vector.
    emsRestoreAreaAligned(0, 0, 640, 480);
    EXPECT_EQ(screen, original);
    std::fill(screen.begin(), screen.end(), 0);
    // Pops the small area; only its rectangle, columns 100 to 399 and rows 100 to 300, is written.
    emsRestoreAreaAligned(100, 100, 300, 200);
    EXPECT_EQ(*at(100, 100), original[100 * 640 + 100]);
    EXPECT_EQ(*at(399, 300), original[300 * 640 + 399]);
    EXPECT_EQ(*at(99, 100), 0);
    // With both entries popped every page is free again and allocation starts over from page 0.
    EXPECT_EQ(emsStack.count, 0);
    EXPECT_EQ(emsStack.pagesFree, 128);
    EXPECT_EQ(emsStack.nextPage, 0);
}

TEST_F(EmsStackTest, SmallerRestoreWritesOnlyItsRowsAndFreesAllPages) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    std::fill(screen.begin(), screen.end(), 9);
    emsSaveAreaAligned(0, 0, 640, 480);
    std::fill(screen.begin(), screen.end(), 0);
    // A restore smaller than its entry writes just its own h + 1 rows yet still releases all the
    // pages the entry held.
    emsRestoreAreaAligned(0, 0, 640, 10);
    EXPECT_EQ(*at(0, 10), 9); // rows 0-10: h + 1 rows
    EXPECT_EQ(*at(0, 11), 0);
    EXPECT_EQ(emsStack.pagesFree, 128);
}

TEST_F(EmsStackTest, StackHolds32Entries) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    for (int i = 0; i < 32; ++i) {
        emsSaveAreaAligned(0, 0, 8, 8);
    }
    CapturedStdout captured;
    // The 33rd push is refused with a message and the count stays at 32.
    emsSaveAreaAligned(0, 0, 8, 8);
    EXPECT_EQ(captured.text(), "EMM stack full!\n");
    EXPECT_EQ(emsStack.count, 32);
}

// With no expanded memory a save reports one page needed and none left, the restore finds an empty
// stack, and releaseEms prints nothing.
TEST_F(EmsStackTest, WithoutExpandedMemoryEverySaveAndRestoreSaysSo) {
    boot(0);
    EXPECT_EQ(setUpEms(), 0);
    CapturedStdout captured;
    emsSaveAreaAligned(10, 10, 100, 50);
    emsRestoreAreaAligned(10, 10, 100, 50);
    releaseEms();
    EXPECT_EQ(captured.text(), "Not enough pages left! need 1, have 0\nEMM stack empty!\n");
}

// The generic save keeps x, width and rows exactly as passed: no even-column widening and no extra
// row.
TEST_F(EmsStackTest, GenericVariantUsesFourBytesWithoutAlignment) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    emsSaveAreaGeneric(5, 10, 7, 20);
    const EmsStackEntry& entry = emsStack.entries[0];
    EXPECT_EQ(entry.x, 5);
    EXPECT_EQ(entry.width, 7);
    EXPECT_EQ(entry.rows, 20);
}

// The areas under menus and dialogs come back whatever the user has pushed: what the
// pages cannot take is kept in memory, in its place on the stack.
TEST_F(EmsStackTest, InterfaceAreasThePagesCannotTakeAreKeptInMemory) {
    useDepth(32);
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth * 4; ++x) {
            screen[size_t(y) * screenWidth * 4 + x] = uint8_t(x * 7 + y * 13);
        }
    }
    const std::vector<uint8_t> original = screen;
    emsSaveAreaAligned(0, 0, 640, 480); // 81 of 128 pages
    CapturedStdout captured;
    // While set, a save that the pages cannot take is kept in host memory instead of being
    // refused.
    emsStack.interfaceSave = true;
    emsSaveAreaAligned(0, 50, 640, 300); // needs 51 of 47 pages: kept in memory
    emsSaveAreaAligned(10, 10, 8, 8);    // fits a page
    emsStack.interfaceSave = false;
    EXPECT_EQ(captured.text(), "");
    // count covers only entries in pages: the whole screen and the 8 x 8 area, not the area held
    // in memory.
    EXPECT_EQ(emsStack.count, 2);
    ASSERT_EQ(emsStack.inMemory.size(), 1u);

    std::fill(screen.begin(), screen.end(), 0);
    // The 8 x 8 area is on top, so it comes back from the pages and the memory entry stays.
    emsRestoreAreaAligned(10, 10, 8, 8);
    EXPECT_EQ(emsStack.count, 1);
    EXPECT_EQ(emsStack.inMemory.size(), 1u) << "the newest area came from the pages";
    // This pop is served from host memory, so the page count is unchanged.
    emsRestoreAreaAligned(0, 50, 640, 300);
    EXPECT_TRUE(emsStack.inMemory.empty());
    EXPECT_EQ(emsStack.count, 1);
    // Row 49 lies above the restored rows 50 to 350 and stays cleared.
    EXPECT_EQ(*at(0, 49), 0);
    for (int y = 50; y <= 350; ++y) {
        ASSERT_EQ(0, std::memcmp(at(0, y), &original[size_t(y) * screenWidth * 4], 640 * 4))
            << "row " << y;
    }
    // The whole screen, pushed first, is popped last and brings back every byte.
    emsRestoreAreaAligned(0, 0, 640, 480);
    EXPECT_EQ(emsStack.count, 0);
    EXPECT_EQ(0, std::memcmp(screen.data(), original.data(), size_t(640) * 480 * 4));
}

// The page stack is filled to its 32 entries, so each interface save after it goes to host memory.
TEST_F(EmsStackTest, InterfaceAreasPastAFullStackComeBackInOrder) {
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    for (int i = 0; i < 32; ++i) {
        emsSaveAreaAligned(0, 0, 8, 8);
    }
    std::fill(screen.begin(), screen.end(), 5);
    // The two areas are saved over screens of 5 and then 6, so each restore shows which copy it
    // came from.
    emsStack.interfaceSave = true;
    emsSaveAreaAligned(20, 20, 40, 10);
    std::fill(screen.begin(), screen.end(), 6);
    emsSaveAreaAligned(30, 30, 40, 10);
    emsStack.interfaceSave = false;
    std::fill(screen.begin(), screen.end(), 0);
    emsRestoreAreaAligned(30, 30, 40, 10);
    EXPECT_EQ(*at(30, 30), 6);
    // The older area, columns 20 to 59 and rows 20 to 30, also covers (30, 30), so it now reads 5
    // there.
    emsRestoreAreaAligned(20, 20, 40, 10);
    EXPECT_EQ(*at(20, 20), 5);
    EXPECT_EQ(*at(30, 30), 5);
    // The memory entries leave the 32 page entries as they were.
    EXPECT_EQ(emsStack.count, 32);
}

// Without expanded memory the flag changes nothing: the same two messages appear as for an
// ordinary save.
TEST_F(EmsStackTest, WithoutExpandedMemoryInterfaceSavesAreRefusedAsBefore) {
    boot(0);
    EXPECT_EQ(setUpEms(), 0);
    CapturedStdout captured;
    emsStack.interfaceSave = true;
    emsSaveAreaAligned(10, 10, 100, 50);
    emsStack.interfaceSave = false;
    emsRestoreAreaAligned(10, 10, 100, 50);
    EXPECT_EQ(captured.text(), "Not enough pages left! need 1, have 0\nEMM stack empty!\n");
}

// The user's own pushes ask first, and hear once why they do not fit.
TEST_F(EmsStackTest, UserPushesAskWhetherTheyFit) {
    useDepth(32);
    boot(4096);
    ASSERT_EQ(setUpEms(), 1);
    // areaStackTakes checks against the stack only while saveArea is this routine.
    driverTable.saveArea = emsSaveAreaAligned;
    const ScreenArea screenArea{0, 0, 640, 480};
    const std::vector<ScreenArea> rows(33, ScreenArea{0, 0, 8, 1});
    CapturedStdout captured;
    // One 32-bit screen needs 81 pages of 128 and fits.
    EXPECT_TRUE(areaStackTakes(&screenArea, 1));
    EXPECT_TRUE(areaStackTakes(rows.data(), 32));
    // 33 areas exceed the 32 entries; this prints the stack-full line once.
    EXPECT_FALSE(areaStackTakes(rows.data(), 33));
    emsSaveAreaAligned(0, 0, 640, 480);
    // With 81 pages used, 47 remain for the 81 a second screen needs, which prints the second
    // line.
    EXPECT_FALSE(areaStackTakes(&screenArea, 1));
    EXPECT_EQ(captured.text(), "EMM stack full!\nNot enough pages left! need 81, have 47\n");

    // With any other saveArea routine every count is taken and nothing is printed.
    driverTable.saveArea = [](int16_t, int16_t, int16_t, int16_t) {};
    EXPECT_TRUE(areaStackTakes(rows.data(), 33)) << "a stack of its own keeps what it is given";
}

} // namespace
