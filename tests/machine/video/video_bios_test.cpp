/*
 * Checks the plain video BIOS of int 10h: a mode set by function 00h reads back through function
 * 0Fh with 80 columns, the cursor position set by 02h reads back through 03h, and clearing the
 * screen with function 06h prints nothing to standard output.
 */
#include "machine/video/video_support.h"
#include "support/captured_stdout.h"

#include <string>

namespace {

using namespace machinetest;

class VideoBiosTest : public PcTest {
  protected:
    void SetUp() override { machine::boot({}); }
};

TEST_F(VideoBiosTest, SetModeAndCurrentMode) {
    struct Case {
        uint8_t mode;
        bool graphics;
    };
    for (const Case c : {Case{0x13, true}, Case{0x03, false}, Case{0x2E, true}}) {
        SCOPED_TRACE(int(c.mode));
        pc::Regs regs;
        regs.ax = c.mode;
        pc::intr(0x10, regs);
        EXPECT_EQ(machine::inGraphicsMode(), c.graphics);
        regs = {};
        regs.ax = 0x0F00;
        pc::intr(0x10, regs);
        EXPECT_EQ(regs.al(), c.mode);
        // 80 columns are reported for the graphics modes too.
        EXPECT_EQ(regs.ah(), 80);
    }
}

TEST_F(VideoBiosTest, CursorPositionReadsBack) {
    pc::Regs regs;
    regs.ax = 0x0200;
    regs.dx = 0x0C28; // row 12, column 40
    pc::intr(0x10, regs);
    regs = {};
    regs.ax = 0x0300;
    pc::intr(0x10, regs);
    EXPECT_EQ(regs.dx, 0x0C28);
}

TEST_F(VideoBiosTest, ClearingTheScreenWritesNothingIntoAFileOrPipe) {
    CapturedStdout captured;
    pc::Regs regs;
    regs.ax = 0x0600;
    regs.bx = 0x0700;
    regs.cx = 0x0000;
    // Rows 0 to 24 and columns 0 to 79, with AL 0 clearing the whole window.
    regs.dx = 0x184F;
    pc::intr(0x10, regs);
    EXPECT_EQ(captured.text(), "");
}

} // namespace
