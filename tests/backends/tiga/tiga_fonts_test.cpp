// Font files installed into board memory and font selection: the header check, what
// reaches the board when the header's length lies, refused memory, refused fonts.
#include "backends/tiga/fake_tiga_driver.h"

#include "support/scratch_folder.h"

namespace tigatest {
namespace {

using Requests = std::vector<std::string>;

// A font file: the 8040h mark, the stated length, then `body` bytes.
std::vector<uint8_t> fontFile(uint32_t statedLength, size_t body) {
    std::vector<uint8_t> bytes = {0x40,
                                  0x80,
                                  uint8_t(statedLength),
                                  uint8_t(statedLength >> 8),
                                  uint8_t(statedLength >> 16),
                                  uint8_t(statedLength >> 24)};
    for (size_t i = 0; i < body; ++i) {
        bytes.push_back(uint8_t(i * 7 + 3));
    }
    return bytes;
}

class TigaFontsTest : public TigaBackendTest {
  protected:
    ScratchFolder folder;

    void SetUp() override {
        TigaBackendTest::SetUp();
        config.drives = {{'D', folder.path().string()}};
        start();
        ASSERT_EQ(initResult, 0);
        driver.calls.clear();
        driver.allocations.clear();
    }

    // Everything the board received by entry 17, in address order, as one stream.
    std::vector<uint8_t> boardBytes() const {
        std::vector<uint8_t> all;
        for (const auto& [address, bytes] : driver.boardWrites) {
            EXPECT_EQ(address, fontAddress + uint32_t(all.size()) * 8);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }

    // The first board memory after the line buffer and the work area.
    uint32_t fontAddress = 0x00400000 + (2048 + 1) * 8 + (20000 + 1) * 8;
};

TEST_F(TigaFontsTest, FontFileIsCopiedWholeAndInstalled) {
    const std::vector<uint8_t> file = fontFile(38, 32);
    folder.bytes("SMALL.FNT", file);
    int16_t font = 0;
    const Requests sent = requests([&] { font = graphicsDriver->loadFont("D:\\SMALL.FNT"); });
    EXPECT_EQ(font, 3);
    EXPECT_EQ(sent,
              (Requests{"12: 7E0F 1 0 4 26 0", "17: * B110 42 26 0", "12: 7C32 1 0 4 B110 42"}));
    EXPECT_EQ(boardBytes(), file);
}

TEST_F(TigaFontsTest, LengthThatLiesSendsOnlyWhatTheFileHolds) {
    struct Case {
        const char* name;
        uint32_t statedLength;
        size_t body;
        size_t sent;
    };
    const Case cases[] = {
        {"longer than the file", 1000, 32, 38},
        {"beyond 16 bits, file short", 0x10026, 32, 38},
        {"shorter than the file", 10, 32, 10},
        // A file of more than 64 KB goes in pieces; its length does not wrap.
        {"a file beyond 16 bits", 70000, 70000 - 6, 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = fontFile(c.statedLength, c.body);
        folder.bytes("LIAR.FNT", file);
        driver.boardWrites.clear();
        driver.allocations.clear();
        driver.nextAddress = fontAddress;
        EXPECT_EQ(graphicsDriver->loadFont("D:\\LIAR.FNT"), 3);
        EXPECT_EQ(driver.allocations, (std::vector<uint32_t>{c.statedLength}));
        EXPECT_EQ(boardBytes(), std::vector<uint8_t>(file.begin(), file.begin() + long(c.sent)));
    }
}

TEST_F(TigaFontsTest, FilesThatAreNoFontsAndRefusedMemory) {
    folder.bytes("WRONG.FNT", {0x41, 0x80, 6, 0, 0, 0});
    folder.bytes("SHORT.FNT", {0x40, 0x80, 6});
    folder.bytes("GOOD.FNT", fontFile(16, 10));
    EXPECT_EQ(requests([] { EXPECT_EQ(graphicsDriver->loadFont("D:\\MISSING.FNT"), 0); }),
              Requests{});
    EXPECT_EQ(requests([] { EXPECT_EQ(graphicsDriver->loadFont("D:\\WRONG.FNT"), -1); }),
              Requests{});
    EXPECT_EQ(requests([] { EXPECT_EQ(graphicsDriver->loadFont("D:\\SHORT.FNT"), -1); }),
              Requests{});
    driver.refuseMemory = true;
    EXPECT_EQ(requests([] { EXPECT_EQ(graphicsDriver->loadFont("D:\\GOOD.FNT"), 0); }),
              (Requests{"12: 7E0F 1 0 4 10 0"}));
}

TEST_F(TigaFontsTest, SelectingAFontTakesItsCellOrRefusesIt) {
    driver.fontHeight = 20;
    driver.fontWidth = 10;
    int16_t result = -5;
    EXPECT_EQ(requests([&] { result = graphicsDriver->selectFont(3); }),
              (Requests{"12: 7C33 1 0 2 3", "13: 7E41 2 2 2 3 81 3A *"}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(displayInfo->cellHeight, 20);
    EXPECT_EQ(displayInfo->cellWidth, 10);

    // -1 is the font in force: nothing to select, only its record to read.
    driver.fontHeight = 14;
    EXPECT_EQ(requests([&] { result = graphicsDriver->selectFont(-1); }),
              (Requests{"13: 7E41 2 2 2 FFFF 81 3A *"}));
    EXPECT_EQ(displayInfo->cellHeight, 14);

    driver.refuseFontSelection = true;
    driver.fontHeight = 30;
    Requests sent;
    EXPECT_EQ(printedBy([&] { sent = requests([&] { result = graphicsDriver->selectFont(5); }); }),
              "can't select font 5\n");
    EXPECT_EQ(sent, (Requests{"12: 7C33 1 0 2 5"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(displayInfo->cellHeight, 14);
}

} // namespace
} // namespace tigatest
