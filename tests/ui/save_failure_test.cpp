// A save that writes nothing says so: RAW and PAL saves whose file cannot be created
// or written show a message box, and a save that worked shows none. A save cut short
// by a full disk keeps the file it was to replace and leaves nothing of its own.
#include "edit/box_marking.h"
#include "ems/ems_stack.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "interaction/mouse.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"
#include "ui/load_save_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps the screen as it was when the program first waited for a click, then clicks.
class ClickingHost : public machine::Host {
  public:
    int waits = 0;
    std::vector<uint8_t> screenWhileWaiting;
    void idle() override {
        if (mouseState.buttons & 3) {
            machine::mouseButton(machine::MouseButton::Left, false);
            return;
        }
        if (waits++ == 0) {
            screenWhileWaiting.assign(640 * 480, 0);
            graphicsDriver->readBlock(0, 0, 640, 480, screenWhileWaiting.data());
        }
        machine::mouseButton(machine::MouseButton::Left, true);
    }
};

class SaveFailureTest : public VesaScreenTest {
  protected:
    ClickingHost host;
    void SetUp() override {
        VesaScreenTest::SetUp();
        // Names that lead to a device that takes no bytes.
        std::filesystem::create_symlink("/dev/full", folder / "FULL.RAW");
        std::filesystem::create_symlink("/dev/full", folder / "FULL.PAL");
        start();
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        VesaScreenTest::TearDown();
    }
    // A fresh run, with `spaceOnD` bytes on drive D:'s disk when given.
    void start(std::optional<uint64_t> spaceOnD = std::nullopt) {
        machine::attachHost(nullptr);
        machine::powerOff();
        startScreen(VesaMode640x480x8, spaceOnD);
        readBackPalette(); // the interface colours the box is drawn in
        ASSERT_EQ(setUpEms(), 1);
        mouseState = MouseState{};
        ASSERT_EQ(startMouse(screenMaxX, screenMaxY), 0);
        machine::attachHost(&host);
        markedBox.box = Rect16{0, 0, 8, 8};
        markedBox.set = 1;
    }
    // A few pixels of different colours in the marked box.
    static void drawIntoTheBox() {
        for (int16_t i = 0; i < 8; ++i) {
            graphicsDriver->setColour(int16_t(i * 29 + 3));
            graphicsDriver->plotPixel(i, int16_t((i * 3) % 8));
        }
    }
    std::set<std::filesystem::path> folderEntries() const {
        std::set<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            entries.insert(entry.path().filename());
        }
        return entries;
    }
    // Saves through the save command; what it printed, and whether it ended the run.
    struct Saved {
        std::string printed;
        bool exited = false;
        int status = 0;
    };
    Saved save(const char* name) {
        host = ClickingHost{};
        std::string path = name;
        Saved saved;
        CapturedStdout captured;
        try {
            EXPECT_EQ(save_image_file(path.data()), 0);
        } catch (const machine::ProgramExit& exit) {
            saved.exited = true;
            saved.status = exit.status;
        }
        saved.printed = captured.text();
        return saved;
    }
};

TEST_F(SaveFailureTest, ASaveThatWritesNothingShowsABoxAndOneThatWorkedNone) {
    struct Case {
        const char* name;
        bool fails;
    };
    const Case cases[] = {
        {"Q:\\OUT.RAW", true},  {"D:\\NOFOLDER\\OUT.PAL", true}, {"D:\\FULL.RAW", true},
        {"D:\\FULL.PAL", true}, {"D:\\OUT.RAW", false},          {"D:\\OUT.PAL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = ClickingHost{};
        std::string name = c.name;
        EXPECT_EQ(save_image_file(name.data()), 0);
        EXPECT_EQ(host.waits > 0, c.fails);
        if (c.fails) {
            // The box stood on the screen until the click, and left nothing behind.
            EXPECT_TRUE(std::any_of(host.screenWhileWaiting.begin(), host.screenWhileWaiting.end(),
                                    [](uint8_t pixel) { return pixel != 0; }));
            EXPECT_EQ(readIndices(0, 0, 640, 480), std::vector<uint8_t>(640 * 480, 0));
        }
    }
}

// A disk that fills up after every count of bytes up to the file's whole length: each
// save that does not fit fails as a failed write of its format says, and leaves the old
// file and the folder as they were; the one that fits replaces the old file whole.
TEST_F(SaveFailureTest, ASaveCutShortKeepsTheOldFileAndLeavesNothingElse) {
    struct Format {
        const char* name;
        const char* host;
        bool exits; // the GIF writer ends the run, the others show a box
    };
    const Format formats[] = {
        {"D:\\OLD.RAW", "OLD.RAW", false},
        {"D:\\OLD.PAL", "OLD.PAL", false},
        {"D:\\OLD.GIF", "OLD.GIF", true},
    };
    // Longer than any of the new files, so that a file written over it in place shows.
    const std::vector<uint8_t> old(5000, 'o');
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        writeFile(format.host, old);
        start();
        drawIntoTheBox();
        const Saved whole = save(format.name);
        ASSERT_FALSE(whole.exited);
        EXPECT_EQ(host.waits, 0);
        const std::vector<uint8_t> saved = readFile(format.host);
        ASSERT_GT(saved.size(), 2u);
        ASSERT_NE(saved, old);

        const uint64_t length = saved.size();
        for (const uint64_t space : {uint64_t(0), uint64_t(1), length / 2, length - 1, length}) {
            SCOPED_TRACE(space);
            writeFile(format.host, old);
            start(space);
            drawIntoTheBox();
            const std::set<std::filesystem::path> before = folderEntries();
            const Saved cut = save(format.name);
            const bool fits = space == length;
            EXPECT_EQ(cut.exited, !fits && format.exits);
            EXPECT_EQ(host.waits > 0, !fits && !format.exits);
            if (cut.exited) {
                EXPECT_EQ(cut.status, 1);
                EXPECT_EQ(cut.printed, "error writing output file\n");
            }
            EXPECT_EQ(readFile(format.host), fits ? saved : old);
            EXPECT_EQ(folderEntries(), before);
        }
    }
}

} // namespace
