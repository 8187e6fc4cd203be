// The text screen follows what the program prints on standard output, as the BIOS
// teletype would write it, while standard output itself gets the very same bytes.
#include "machine/machine_fixture.h"
#include "support/captured_stdout.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace machinetest;

// Each test starts on a machine booted with the default configuration, and the text-screen
// readings below take whatever that machine has drawn since.
class TextScreenTest : public PcTest {
  protected:
    void SetUp() override { machine::boot({}); }

    // Prints `text` as the program would; returns what reached standard output.
    static std::string print(const std::string& text) {
        // The capture lasts until print returns, so the text written here is what it records, and
        // the tests compare that with the input to show the screen copy leaves the stream's bytes
        // as they were.
        CapturedStdout captured;
        std::fputs(text.c_str(), stdout);
        return captured.text();
    }
    static machine::TextScreen screen() {
        machine::TextScreen text;
        machine::textScreen(text);
        return text;
    }
    static std::string row(int index) {
        // Trailing blanks are cut. On an all-blank row find_last_not_of gives npos, npos + 1 wraps
        // to 0, and erase(0) leaves an empty string.
        std::string line = screen().rows[std::size_t(index)];
        return line.erase(line.find_last_not_of(' ') + 1);
    }
    // INT 10h function 06h with AL = 0 blanks the window up to DX = 184Fh (row 24, column 79) in
    // attribute 07h. Clearing regs before function 02h zeroes DX and BH, so the cursor goes to row
    // 0, column 0 of page 0.
    static void clearThroughTheBios() {
        pc::Regs regs;
        regs.ax = 0x0600;
        regs.bx = 0x0700;
        regs.dx = 0x184F;
        pc::intr(0x10, regs);
        regs = {};
        regs.ax = 0x0200;
        pc::intr(0x10, regs);
    }
};

TEST_F(TextScreenTest, PrintedTextLandsAsTheTeletypeWritesIt) {
    struct Case {
        const char* what;
        std::string printed;
        std::vector<std::string> rows; // from row 0
        int cursorRow;
        int cursorColumn;
    };
    const std::string eightyColumns(80, 'x');
    // In the backspace case, CR returns to column 0 and X overwrites a. The first backspace goes
    // back to column 0 and the second stays there, so Y overwrites X, giving Ybc.
    const Case cases[] = {
        {"lines",
         "BMP: can't handle this type (4D42)\nnext",
         {"BMP: can't handle this type (4D42)", "next"},
         1,
         4},
        {"a line not ended yet", "Polygon full: ", {"Polygon full:"}, 0, 14},
        {"a tab goes to the next eighth column", "a\tb\n", {"a       b", ""}, 1, 0},
        {"carriage return and backspace overwrite", "abc\rX\b\bY\n", {"Ybc"}, 1, 0},
        {"a full row wraps", eightyColumns + "y\n", {eightyColumns, "y", ""}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case boots again, so its rows and cursor are measured from its own start.
        machine::boot({});
        EXPECT_EQ(print(c.printed), c.printed);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(row(int(i)), c.rows[i]) << "row " << i;
        }
        EXPECT_EQ(screen().cursorRow, c.cursorRow);
        EXPECT_EQ(screen().cursorColumn, c.cursorColumn);
    }
}

TEST_F(TextScreenTest, ScrollsUpBelowTheLastRow) {
    std::string printed;
    for (int line = 0; line < 27; ++line) {
        printed += "line " + std::to_string(line) + "\n";
    }
    print(printed);
    EXPECT_EQ(row(0), "line 3");
    EXPECT_EQ(row(23), "line 26");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(screen().cursorRow, 24);
}

TEST_F(TextScreenTest, RowsTellNewWritesFromOld) {
    print("old\n");
    const machine::TextScreen before = screen();
    print("new\n");
    const machine::TextScreen after = screen();
    EXPECT_GT(after.writes, before.writes);
    // The second print writes only row 1. Row 0's count is unchanged and row 2, reached by the
    // newline alone, stays at 0.
    EXPECT_EQ(after.rowWrites[0], before.rowWrites[0]);
    EXPECT_GT(after.rowWrites[1], before.rowWrites[0]);
    EXPECT_EQ(after.rowWrites[2], 0u);
}

TEST_F(TextScreenTest, ClearingThroughTheBiosBlanksItAndHomesTheCursor) {
    print("first\nsecond\n");
    clearThroughTheBios();
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(screen().rowWrites[0], 0u);
    print("third\n");
    EXPECT_EQ(row(0), "third");
}

// The fixture has already booted, so power off first to see the stream stdout names without a
// machine.
TEST_F(TextScreenTest, PowerOffHandsStandardOutputBack) {
    machine::powerOff();
    std::FILE* const ownOutput = stdout;
    machine::boot({});
    EXPECT_NE(stdout, ownOutput);
    machine::powerOff();
    EXPECT_EQ(stdout, ownOutput);
    EXPECT_EQ(print("after\n"), "after\n");
}

} // namespace
