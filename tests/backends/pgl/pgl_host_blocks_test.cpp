// Pixel blocks through the host port at 210h-214h, checked in the word memory of a fake
// host port: edge pixels merged into the words they share, clipping at every side,
// transparent writes, reads that take exactly the columns asked for at any start and
// width, and the address registers as they were found. The generic layer's transfer
// hooks go the same way.
#include "backends/pgl/pgl_fixture.h"
#include "gfx/drawing_state.h"
#include "gfx/program_settings.h"
#include "support/captured_stdout.h"
#include "support/screen_startup.h"

#include <algorithm>

namespace pgltest {
namespace {

constexpr uint8_t background = 0xEE;

class PglHostBlocksTest : public ::testing::Test {
  protected:
    FakeHostPort port;
    machine::Config config;

    void SetUp() override {
        config.display = machine::DisplayKind::None;
        machine::boot(config);
        port.install(0x210);
        clearProgramState();
        pgl::transport.hostPortBase = 0x210;
        screenMaxX = 639;
        screenMaxY = 479;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) {
                port.setPixel(x, y, background);
            }
            for (int x = 630; x < 640; ++x) {
                port.setPixel(x, y, background);
            }
        }
        port.setPixel(0, 479, background);
        port.low = 0x5C28;
        port.high = 0xFFFF;
        port.accesses.clear();
    }
    void TearDown() override { machine::powerOff(); }

    std::vector<uint8_t> row(int y, int x0, int x1) const {
        std::vector<uint8_t> pixels;
        for (int x = x0; x <= x1; ++x) {
            pixels.push_back(port.pixel(x, y));
        }
        return pixels;
    }
    bool dataPortUsed() const {
        for (const std::string& access : port.accesses) {
            if (access.substr(2, 3) == "214") {
                return true;
            }
        }
        return false;
    }
    void expectRegistersRestored() const {
        EXPECT_EQ(port.low, 0x5C28);
        EXPECT_EQ(port.high, 0xFFFF);
    }
};

using Bytes = std::vector<uint8_t>;

TEST_F(PglHostBlocksTest, OddEdgesAreMergedIntoTheirWords) {
    const uint8_t data[4] = {1, 2, 3, 4};
    pgl::hostPutBlock(3, 0, 6, 0, data);
    EXPECT_EQ(row(0, 2, 7), (Bytes{background, 1, 2, 3, 4, background}));
    EXPECT_EQ(row(1, 2, 7), Bytes(6, background));
    expectRegistersRestored();
}

TEST_F(PglHostBlocksTest, OneOddOrEvenPixel) {
    const uint8_t data[1] = {9};
    pgl::hostPutBlock(5, 1, 5, 1, data);
    pgl::hostPutBlock(8, 1, 8, 1, data);
    EXPECT_EQ(row(1, 4, 9), (Bytes{background, 9, background, background, 9, background}));
}

TEST_F(PglHostBlocksTest, ALeftEdgeBeyondTheScreenSkipsTheFirstBytesOfEveryRow) {
    const uint8_t data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    pgl::hostPutBlock(-2, 0, 3, 1, data);
    EXPECT_EQ(row(0, 0, 4), (Bytes{3, 4, 5, 6, background}));
    EXPECT_EQ(row(1, 0, 4), (Bytes{9, 10, 11, 12, background}));
}

TEST_F(PglHostBlocksTest, ClippedAtTheRightAndBottomEdges) {
    uint8_t data[8 * 3];
    for (int i = 0; i < int(sizeof data); ++i) {
        data[i] = uint8_t(i + 1);
    }
    pgl::hostPutBlock(636, 478, 643, 480, data); // 8 wide and 3 rows: 4 columns, 2 rows on
    EXPECT_EQ(row(478, 636, 639), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(row(479, 636, 639), (Bytes{9, 10, 11, 12}));
    EXPECT_EQ(port.word(uint32_t(480 * 8192 + 636 * 8)), 0); // nothing below the screen
    EXPECT_EQ(port.word(uint32_t(478 * 8192 + 640 * 8)), 0); // nor right of it
    const uint8_t above[6] = {1, 2, 3, 4, 5, 6};
    pgl::hostPutBlock(0, -1, 2, 0, above); // the first row is above the screen
    EXPECT_EQ(row(0, 0, 3), (Bytes{4, 5, 6, background}));
}

TEST_F(PglHostBlocksTest, BlocksOffTheScreenDrawNothing) {
    const uint8_t data[16] = {};
    struct Case {
        const char* name;
        int16_t x0, y0, x1, y1;
    };
    for (const Case c :
         {Case{"below", 0, 480, 3, 481}, Case{"above", 0, -5, 3, -1}, Case{"left", -9, 0, -1, 0},
          Case{"right", 640, 0, 643, 0}, Case{"empty", 5, 0, 4, 0}}) {
        SCOPED_TRACE(c.name);
        port.accesses.clear();
        pgl::hostPutBlock(c.x0, c.y0, c.x1, c.y1, data);
        EXPECT_FALSE(dataPortUsed());
    }
}

TEST_F(PglHostBlocksTest, TransparentWritesLeaveZeroPixelsAlone) {
    blockTransparency.transparency = 1;
    const uint8_t data[8] = {0x05, 0x00, 0x00, 0x00, 0x07, 0x08, 0x00, 0x09};
    pgl::hostPutBlock(0, 0, 7, 0, data);
    EXPECT_EQ(row(0, 0, 8),
              (Bytes{5, background, background, background, 7, 8, background, 9, background}));
    const uint8_t edges[4] = {3, 0, 0, 0};
    pgl::hostPutBlock(9, 1, 12, 1, edges);
    EXPECT_EQ(row(1, 8, 13),
              (Bytes{background, 3, background, background, background, background}));
    expectRegistersRestored();

    // Putting back what was under a menu ignores transparency.
    blockTransparency.restoringUnder = 1;
    pgl::hostPutBlock(0, 2, 7, 2, data);
    EXPECT_EQ(row(2, 0, 8), (Bytes{5, 0, 0, 0, 7, 8, 0, 9, background}));
}

TEST_F(PglHostBlocksTest, VerboseNamesTheBlock) {
    programSettings.verbose = 1;
    const uint8_t data[4] = {1, 2, 3, 4};
    CapturedStdout captured;
    pgl::hostPutBlock(-2, 3, 1, 3, data);
    EXPECT_EQ(captured.text(), "in hst2gsp -2,3,1,3\n");
}

TEST_F(PglHostBlocksTest, ReadingAnOddWidthTakesTheLastByteOfEachRow) {
    for (int x = 0; x < 5; ++x) {
        port.setPixel(x, 0, uint8_t(x + 1));
        port.setPixel(x, 1, uint8_t(x + 11));
    }
    uint8_t buffer[11];
    std::memset(buffer, 0x77, sizeof buffer);
    pgl::hostGetBlock(0, 0, 4, 0, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 6), (Bytes{1, 2, 3, 4, 5, 0x77}));
    std::memset(buffer, 0x77, sizeof buffer);
    pgl::hostGetBlock(0, 0, 4, 1, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 11), (Bytes{1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 0x77}));
    expectRegistersRestored();
}

// Blocks that start or end in the middle of a word: the edge pixel comes from the half
// of its word that holds it, never from its neighbour.
TEST_F(PglHostBlocksTest, ReadingTakesExactlyTheColumnsAskedForAtAnyStartAndWidth) {
    auto shade = [](int x, int y) { return uint8_t(x * 5 + y * 64 + 1); };
    for (int y = 0; y <= 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            port.setPixel(x, y, shade(x, y));
        }
        for (int x = 630; x < 640; ++x) {
            port.setPixel(x, y, shade(x, y));
        }
    }
    struct Case {
        int16_t x0, width, rows;
    };
    // The last two run past the screen's right edge, where the buffer keeps its bytes.
    const Case cases[] = {
        {3, 1, 2},   {4, 1, 2},   {3, 2, 1},   {4, 2, 1},   {3, 3, 3},  {4, 3, 3},
        {5, 4, 2},   {1, 13, 4},  {2, 13, 4},  {1, 14, 1},  {0, 16, 2}, {631, 9, 2},
        {639, 1, 1}, {633, 7, 1}, {635, 8, 1}, {638, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x0 << ", width " << c.width);
        const int columns = std::min<int>(c.width, 640 - c.x0);
        Bytes buffer(size_t(c.width * c.rows + 1), 0x77);
        port.accesses.clear();
        pgl::hostGetBlock(c.x0, 1, int16_t(c.x0 + c.width - 1), int16_t(c.rows), buffer.data());
        Bytes expected(buffer.size(), 0x77);
        for (int r = 0; r < c.rows; ++r) {
            for (int k = 0; k < columns; ++k) {
                expected[size_t(r * c.width + k)] = shade(c.x0 + k, 1 + r);
            }
        }
        EXPECT_EQ(buffer, expected);
        expectRegistersRestored();
        // The whole words of a row go as one string: no more data reads than the words
        // the row touches.
        int dataReads = 0;
        for (const std::string& access : port.accesses) {
            dataReads += access.substr(0, 5) == "R 214";
        }
        EXPECT_EQ(dataReads, c.rows * ((c.x0 + columns - 1) / 2 - c.x0 / 2 + 1));
    }
}

TEST_F(PglHostBlocksTest, ReadingPastTheScreenStaysInsideTheBuffer) {
    uint8_t buffer[4 * 3 + 1];
    std::memset(buffer, 0x77, sizeof buffer);
    pgl::hostGetBlock(636, 478, 639, 480, buffer); // 4 wide, 3 rows asked, 2 on the screen
    EXPECT_EQ(buffer[8], 0x77);
    EXPECT_EQ(buffer[12], 0x77);
}

TEST_F(PglHostBlocksTest, TransferHooksAddressTheGenericFrameBuffer) {
    const uint8_t pixel[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    const uint32_t address = uint32_t(2 * 16384 + 3 * 32);
    pgl::writeSpanToBoard(pixel, address, sizeof pixel);
    EXPECT_EQ(port.word(address), 0x0201);
    EXPECT_EQ(port.word(address + 48), 0x0006);
    expectRegistersRestored();
    uint8_t back[8] = {};
    pgl::readSpanFromBoard(address, back, sizeof back);
    EXPECT_EQ(Bytes(back, back + 8), Bytes(pixel, pixel + 8));
    expectRegistersRestored();
}

} // namespace
} // namespace pgltest
