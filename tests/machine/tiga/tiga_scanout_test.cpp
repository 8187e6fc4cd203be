// What the board's monitor shows: the frame buffer in each pixel format, the hardware
// cursor and the real-time magnifier laid over it, neither of them in board memory.
#include "machine/tiga/tiga_support.h"

namespace {

using namespace machinetest;

class TigaScanoutTest : public TigaTest {
  protected:
    machine::Frame frame() const {
        machine::Frame picture;
        EXPECT_TRUE(machine::scanout(picture));
        return picture;
    }
    void loadModule() {
        fbitCode = uint16_t(
            int16_t(call(LoadModule, {pc::farBuffer(const_cast<char*>("tigafbit"))})) | 0x4000);
        typed(TypedBuffers, 0x7E33, {immediate16(1), replyBuffer(&serviceHandle, 2)});
        fbitSet(4, 0, 0);
        fbitSet(0, 0, 0);
        service(true);
    }
    void fbitSet(int subfunction, int a, int b) const {
        typed(TypedRequest, fbitCode,
              {immediate16(uint16_t(subfunction)), immediate16(uint16_t(a)),
               immediate16(uint16_t(b))});
    }
    void service(bool running) const {
        typed(TypedReply, 0x7E28,
              {immediate16(10), immediate16(serviceHandle), immediate16(running ? 1 : 0),
               signed16(-1)});
    }
    uint16_t fbitCode = 0;
    uint16_t serviceHandle = 0;
};

TEST_F(TigaScanoutTest, DirectColourModes) {
    bootTiga();
    ASSERT_TRUE(selectConfiguration(3)); // 640 × 480, 16 bits: 5-5-5
    setColour(0x7C00);
    plain(0x3C10, {1, 2});
    setColour(0x03E0 | 0x0010);
    plain(0x3C10, {2, 2});
    machine::Frame picture = frame();
    EXPECT_EQ(pixelOf(picture, 1, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelOf(picture, 2, 2), (Rgb{0, 255, 0x84}));

    ASSERT_TRUE(selectConfiguration(4)); // 512 × 480, 32 bits: green, red, blue, 0
    putBoardBytes(0x4000 * 3 + 5 * 32, {0x11, 0x22, 0x33, 0x00});
    picture = frame();
    EXPECT_EQ(picture.width, 512);
    EXPECT_EQ(pixelOf(picture, 5, 3), (Rgb{0x22, 0x11, 0x33}));
}

TEST_F(TigaScanoutTest, CursorCrossIsOverTheScreenNotInIt) {
    bootTiga();
    setColour(0x0F);
    fillRect(40, 40, 100, 100);
    const auto before = boardBytes((120 * 640 + 100) * 8, 40);
    call(CursorInit, {pc::farWord(0), pc::farWord(0)});
    plain(0x3E44, {255, 0, 255, 0, 8, 1});
    plain(0x3E36, {1});
    call(MoveCursor, {pc::farWord(120), pc::farWord(120)});
    machine::Frame picture = frame();
    // Index 0Fh inverted is F0h: grey 240 on the grey ramp; the centre shows through.
    EXPECT_EQ(pixelOf(picture, 128, 120), (Rgb{240, 240, 240}));
    EXPECT_EQ(pixelOf(picture, 120, 112), (Rgb{240, 240, 240}));
    EXPECT_EQ(pixelOf(picture, 120, 120), (Rgb{15, 15, 15}));
    EXPECT_EQ(pixelOf(picture, 129, 120), (Rgb{15, 15, 15}));
    EXPECT_EQ(pixelOf(picture, 121, 121), (Rgb{15, 15, 15}));
    EXPECT_EQ(boardBytes((120 * 640 + 100) * 8, 40), before);

    plain(0x3E36, {0});
    EXPECT_EQ(pixelOf(frame(), 128, 120), (Rgb{15, 15, 15}));
    // At the screen's edge the cross is cut, and nothing breaks.
    plain(0x3E36, {1});
    call(MoveCursor, {pc::farWord(0xFFFE), pc::farWord(479)});
    EXPECT_EQ(pixelOf(frame(), 6, 479), (Rgb{255, 255, 255}));
}

TEST_F(TigaScanoutTest, MagnifierShowsThePixelsAroundTheCursorEnlarged) {
    bootTiga();
    // A 2 × 2 checker of colours 1, 2 / 3, 4 at (300, 200).
    const int colours[4] = {1, 2, 3, 4};
    for (int index = 0; index < 4; ++index) {
        setColour(uint32_t(colours[index]));
        plain(0x3C10, {300 + index % 2, 200 + index / 2});
    }
    setColour(9);
    plain(0x3C10, {10 + 32, 20}); // just right of where the view will end
    plain(0x3E36, {0});           // cursor hidden: only the magnifier draws
    call(MoveCursor, {pc::farWord(300), pc::farWord(200)});
    loadModule();
    // View at (10, 20), zoom 4, 8 × 6 source pixels, cursor pixel at (2, 1) of the view.
    fbitSet(2, 4, 4);
    fbitSet(1, 10, 20);
    fbitSet(3, 8, 6);
    fbitSet(5, 2, 1);
    const machine::Frame plainPicture = frame();
    EXPECT_EQ(pixelOf(plainPicture, 10 + 2 * 4, 20 + 1 * 4), (Rgb{0, 0, 0})) << "display still off";

    fbitSet(0, 1, 0);
    machine::Frame picture = frame();
    for (int index = 0; index < 4; ++index) {
        const int column = 2 + index % 2;
        const int rowInView = 1 + index / 2;
        for (int dy = 0; dy < 4; ++dy) {
            for (int dx = 0; dx < 4; ++dx) {
                const uint8_t grey = uint8_t(colours[index]);
                ASSERT_EQ(pixelOf(picture, 10 + column * 4 + dx, 20 + rowInView * 4 + dy),
                          (Rgb{grey, grey, grey}));
            }
        }
    }
    EXPECT_EQ(pixelOf(picture, 10 + 1 * 4, 20 + 1 * 4), (Rgb{0, 0, 0}));
    // The view ends after 8 × 4 columns; the board itself never changed.
    EXPECT_EQ(pixelOf(frame(), 10 + 32, 20), (Rgb{9, 9, 9}));
    EXPECT_EQ(pixel(10 + 2 * 4, 20 + 1 * 4), 0);

    // It follows the cursor.
    call(MoveCursor, {pc::farWord(301), pc::farWord(200)});
    EXPECT_EQ(pixelOf(frame(), 10 + 2 * 4, 20 + 1 * 4), (Rgb{2, 2, 2}));

    // Stopping the service or switching the display off removes it.
    service(false);
    EXPECT_EQ(frame().rgb, plainPicture.rgb);
    service(true);
    fbitSet(0, 0, 0);
    EXPECT_EQ(frame().rgb, plainPicture.rgb);
}

TEST_F(TigaScanoutTest, MagnifierNearTheEdgesShowsZeroOffTheScreen) {
    bootTiga();
    setColour(255);
    fillRect(640, 480, 0, 0);
    call(MoveCursor, {pc::farWord(0), pc::farWord(0)});
    loadModule();
    fbitSet(2, 16, 16);
    fbitSet(1, 600, 440); // the view runs off the screen's corner
    fbitSet(3, 16, 16);
    fbitSet(5, 8, 8);
    fbitSet(0, 1, 0);
    const machine::Frame picture = frame();
    EXPECT_EQ(pixelOf(picture, 600, 440), (Rgb{0, 0, 0})) << "source left of and above the screen";
    EXPECT_EQ(pixelOf(picture, 639, 479), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelOf(picture, 599, 440), (Rgb{255, 255, 255}));
    // Zoom or size 0 shows nothing rather than dividing by it.
    fbitSet(2, 0, 0);
    EXPECT_EQ(pixelOf(frame(), 600, 440), (Rgb{255, 255, 255}));
}

} // namespace
