// The palette editor driven through the real menus, checked on screenshots.
#include "support/dialog_script.h"
#include "support/menu_script.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A colour as the 6-bit DAC shows it.
unsigned shown(int red, int green, int blue) {
    auto dac = [](int c) { return unsigned(((c >> 2) << 2) | ((c >> 2) >> 4)); };
    return (dac(red) << 16) | (dac(green) << 8) | dac(blue);
}
constexpr unsigned black = 0x000000, white = 0xFFFFFF;

const std::string openEditPalette = editItem(1);
const std::string openNearestColour = stateItem(9);
const std::string openColourPicker = stateItem(0);
// A right click inside the dialog and one outside it.
const std::string rightInside = "click right 300 200\nidle 30\n";
const std::string rightOutside = "click right 600 50\nidle 30\n";

// The dialog opens centred on the pointer at (320, 240): its corner is (220, 105), and
// slider k spans x = 250-399, y = 115 + 40k (+10 for H, S, V). The pointer goes to a
// slider's fourth row, above the printed value; bars are probed below it, clear of the
// pointer's cross.
constexpr int sliderLeft = 250, sliderRight = 399;
int sliderTop(int slider) {
    const int tops[] = {115, 155, 195, 245, 285, 325};
    return tops[slider];
}
int barRow(int slider) {
    return sliderTop(slider) + 25;
}
std::string onSlider(int slider, int x) {
    return std::to_string(x) + " " + std::to_string(sliderTop(slider) + 3);
}
std::string clickSlider(int slider, int x) {
    return "click left " + onSlider(slider, x) + "\nidle 20\n";
}
enum { R, G, B, H, S, V };
constexpr int backgroundX = 225, backgroundY = 110;

// Slider colours in the uniform palette: the entries nearest to (255, 50, 50),
// (50, 255, 50) and (50, 50, 255).
const unsigned redBar = uniformColour(0xE9), greenBar = uniformColour(0x5D),
               blueBar = uniformColour(0x4B);

TEST(PaletteEditorRun, SlidersFollowThePointerAndAcceptOrCancel) {
    const std::string script =
        openEditPalette + "screenshot open.png\n" +
        // Press on the left end of R, drag to its right end and one column beyond.
        "move " + onSlider(R, sliderLeft) + "\ndown left\nidle 20\nscreenshot left.png\n" +
        "move " + onSlider(R, sliderRight) + "\nidle 20\nscreenshot right.png\n" + "move " +
        onSlider(R, sliderRight + 1) + "\nidle 20\nscreenshot beyond.png\n" + "up left\nidle 10\n" +
        clickSlider(G, sliderLeft) + clickSlider(B, sliderLeft) + "screenshot red.png\n" +
        rightInside + "screenshot accepted.png\n" + openEditPalette + "screenshot reopened.png\n" +
        clickSlider(R, sliderLeft) + "screenshot dialled.png\n" + rightOutside + openEditPalette +
        "screenshot cancelled.png\n" + rightOutside + keyThenClick;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto shot = [&](const char* name) { return readPng(run.folder / name); };

    // The drawing colour 255 starts white: H 0, S 0, V 99.
    const Image open = shot("open.png");
    ASSERT_EQ(open.width, 640);
    EXPECT_EQ(open.pixel(backgroundX, backgroundY), white);
    EXPECT_EQ(open.pixel(398, barRow(R)), redBar);
    EXPECT_EQ(open.pixel(251, barRow(H)), black);
    EXPECT_EQ(open.pixel(396, barRow(V)), blueBar);
    EXPECT_EQ(open.pixel(397, barRow(V)), black);

    // Left end: R 0, shown live as cyan; H becomes 180 (bar 149 x 180 / 359 = 74 long).
    const Image left = shot("left.png");
    EXPECT_EQ(left.pixel(backgroundX, backgroundY), shown(0, 255, 255));
    EXPECT_EQ(left.pixel(sliderLeft + 1, barRow(R)), black);
    EXPECT_EQ(left.pixel(sliderLeft + 73, barRow(H)), redBar);
    EXPECT_EQ(left.pixel(sliderLeft + 74, barRow(H)), black);

    // Right end: 255, white again; one column beyond leaves the slider as it was.
    for (const char* name : {"right.png", "beyond.png"}) {
        SCOPED_TRACE(name);
        const Image image = shot(name);
        EXPECT_EQ(image.pixel(backgroundX, backgroundY), white);
        EXPECT_EQ(image.pixel(398, barRow(R)), redBar);
        EXPECT_EQ(image.pixel(sliderRight, barRow(R)), white); // the frame
        EXPECT_EQ(image.pixel(sliderLeft + 1, barRow(H)), black);
    }

    // Pure red: H 0, S 100, V 99.
    const Image red = shot("red.png");
    EXPECT_EQ(red.pixel(backgroundX, backgroundY), shown(255, 0, 0));
    EXPECT_EQ(red.pixel(sliderLeft + 1, barRow(H)), black);
    EXPECT_EQ(red.pixel(398, barRow(S)), greenBar);
    EXPECT_EQ(red.pixel(396, barRow(V)), blueBar);
    EXPECT_EQ(red.pixel(397, barRow(V)), black);

    // Accepted: the screen under the dialog is back, and the next dialog starts from
    // the changed entry.
    EXPECT_EQ(shot("accepted.png").pixel(backgroundX, backgroundY), black);
    const Image reopened = shot("reopened.png");
    EXPECT_EQ(reopened.pixel(backgroundX, backgroundY), shown(255, 0, 0));
    EXPECT_EQ(reopened.pixel(398, barRow(R)), redBar);
    EXPECT_EQ(reopened.pixel(sliderLeft + 1, barRow(G)), black);

    // Dialled to black, then cancelled: the entry stays red.
    EXPECT_EQ(shot("dialled.png").pixel(backgroundX, backgroundY), black);
    const Image cancelled = shot("cancelled.png");
    EXPECT_EQ(cancelled.pixel(backgroundX, backgroundY), shown(255, 0, 0));
    EXPECT_EQ(cancelled.pixel(398, barRow(R)), redBar);
}

TEST(PaletteEditorRun, NearestColourTakesTheEntryWithTheSmallestSumOfDifferences) {
    // In the "acad 256 color" palette, (255, 191, 255) lies 64 from white, which entries
    // 7 and 255 both hold, and 104 by sum from the grey 254 (215, 215, 215), although
    // nearer to that grey in a straight line. Entry 7 wins: the sum decides, and of
    // equal sums the lower index.
    // "palette" lists "acad 256 color" fifth, centred at (515, 371); its choices keep
    // the menu open until the pointer leaves it.
    const std::string chooseAcad256 =
        stateItem(3) + "click left 515 371\nidle 30\nmove 20 20\nidle 40\n";
    const std::string script = chooseAcad256 + openNearestColour + "screenshot open.png\n" +
                               clickSlider(G, sliderLeft + 112) + "screenshot dialled.png\n" +
                               rightInside + "screenshot picked.png\n" + rightInside +
                               "screenshot again.png\n" + rightOutside + "screenshot closed.png\n" +
                               openColourPicker + "screenshot picker.png\n" +
                               "click left 600 450\nidle 30\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto shot = [&](const char* name) { return readPng(run.folder / name); };

    const Image open = shot("open.png");
    ASSERT_EQ(open.width, 640);
    EXPECT_EQ(open.pixel(backgroundX, backgroundY), white);
    const unsigned greenBarColour = open.pixel(398, barRow(G));
    EXPECT_NE(greenBarColour, black);

    // G 191: the bar ends after 149 x 191 / 255 = 111 columns.
    const Image dialled = shot("dialled.png");
    EXPECT_EQ(dialled.pixel(backgroundX, backgroundY), shown(255, 191, 255));
    EXPECT_EQ(dialled.pixel(sliderLeft + 110, barRow(G)), greenBarColour);
    EXPECT_EQ(dialled.pixel(sliderLeft + 111, barRow(G)), black);

    // White taken, not the grey; the sliders show the entry's colour.
    const Image picked = shot("picked.png");
    EXPECT_EQ(picked.pixel(backgroundX, backgroundY), white);
    EXPECT_EQ(picked.pixel(398, barRow(G)), greenBarColour);
    // A second right click inside keeps the same entry.
    EXPECT_EQ(shot("again.png").rgb, picked.rgb);
    EXPECT_EQ(shot("closed.png").pixel(backgroundX, backgroundY), black);

    // The colour picker at (192, 112) marks the drawing colour's cell by exclusive-or
    // with the interface white, itself entry 7: cell 7 carries the black diagonal, cell
    // 255 none.
    const Image picker = shot("picker.png");
    EXPECT_EQ(picker.pixel(192 + 16 * 7 + 1, 112 + 1), black);
    EXPECT_EQ(picker.pixel(192 + 16 * 7 + 2, 112 + 1), white);
    EXPECT_EQ(picker.pixel(192 + 16 * 15 + 1, 112 + 16 * 15 + 1), white);
}

} // namespace
