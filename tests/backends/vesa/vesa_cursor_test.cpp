// The cursor cross: drawn by inverting, shown once, hidden by a nesting count.
#include "backends/vesa/vesa_screen.h"

namespace vesatest {
namespace {

// The cross at (x, y) inverted onto a blank screen: two strokes of 11 pixels whose
// shared centre is inverted twice.
Picture crossOn(Picture picture, int x, int y) {
    for (int i = -5; i <= 5; ++i) {
        picture.set(x + i, y, uint16_t(picture.at(x + i, y) ^ 0xFF));
        picture.set(x, y + i, uint16_t(picture.at(x, y + i) ^ 0xFF));
    }
    return picture;
}

TEST_F(VesaScreenTest, ModeSetLeavesTheCrossAtTheCentre) {
    start();
    graphicsDriver->pointerOn(319, 239);
    EXPECT_EQ(differences(crossOn(blankPicture(), 319, 239), screen()), "");
    graphicsDriver->setMode(mode800x600);
    EXPECT_EQ(differences(crossOn(blankPicture(), 399, 299), screen()), "");
}

TEST_F(VesaScreenTest, SecondPointerOnIsIgnored) {
    start();
    graphicsDriver->pointerOn(100, 100);
    graphicsDriver->pointerOn(200, 200);
    EXPECT_EQ(differences(crossOn(blankPicture(), 100, 100), screen()), "");
    graphicsDriver->pointerOff();
    EXPECT_EQ(differences(blankPicture(), screen()), "");
}

TEST_F(VesaScreenTest, HidingNests) {
    start();
    const Picture blank = blankPicture();
    const Picture shown = crossOn(blank, 50, 60);
    graphicsDriver->pointerOn(50, 60);
    struct Step {
        void (*call)();
        bool crossVisible;
    };
    const Step steps[] = {
        {[] { graphicsDriver->hidePointer(); }, false},
        {[] { graphicsDriver->hidePointer(); }, false},
        {[] { graphicsDriver->showPointer(); }, false},
        {[] { graphicsDriver->showPointer(); }, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call();
        EXPECT_EQ(differences(steps[i].crossVisible ? shown : blank, screen()), "")
            << "after step " << i;
    }
}

// A start after a run that ended with the pointer hidden (the program hands control away
// inside a hidden-pointer bracket) hides and shows its own pointer as it should.
TEST_F(VesaScreenTest, AStartForgetsThePointerOfTheRunBefore) {
    start();
    graphicsDriver->pointerOn(50, 60);
    graphicsDriver->hidePointer();
    start();
    graphicsDriver->pointerOn(50, 60);
    graphicsDriver->hidePointer();
    EXPECT_EQ(differences(blankPicture(), screen()), "");
    graphicsDriver->showPointer();
    EXPECT_EQ(differences(crossOn(blankPicture(), 50, 60), screen()), "");
}

TEST_F(VesaScreenTest, MovingTheCrossRestoresWhatWasUnderIt) {
    start();
    Picture picture = blankPicture();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, patternByte(x, y));
    showPicture(picture);
    graphicsDriver->setColour(12);
    graphicsDriver->setRasterOp(10);
    graphicsDriver->pointerOn(256, 102); // on the bank boundary of row 102
    graphicsDriver->movePointer(5, 3);   // partly off the screen
    EXPECT_EQ(differences(crossOn(picture, 5, 3), screen()), "");
    graphicsDriver->pointerOff();
    EXPECT_EQ(differences(picture, screen()), "");
    // The cross borrows colour and raster operation and gives them back.
    EXPECT_EQ(graphicsDriver->getRasterOp(), 10);
    graphicsDriver->setRasterOp(0);
    graphicsDriver->plotPixel(0, 0);
    EXPECT_EQ(screen().at(0, 0), 12);
}

// The clip box is the user's drawing's, not the cross's: the cross shows outside it,
// and one drawn under one box comes off whole under another.
TEST_F(VesaScreenTest, TheCrossIgnoresTheClipBox) {
    start();
    const Picture blank = blankPicture();
    setViewportArea(100, 100, 50, 50);
    graphicsDriver->pointerOn(148, 120); // its right arm outside the box
    EXPECT_EQ(differences(crossOn(blank, 148, 120), screen()), "");
    graphicsDriver->movePointer(300, 300);
    EXPECT_EQ(differences(crossOn(blank, 300, 300), screen()), "");
    setViewportArea(0, 0, 640, 480);
    graphicsDriver->hidePointer();
    EXPECT_EQ(differences(blank, screen()), "");
    graphicsDriver->showPointer();
    setViewportArea(290, 290, 5, 5);
    graphicsDriver->pointerOff();
    EXPECT_EQ(differences(blank, screen()), "");
    // The box is the drawing's again.
    EXPECT_EQ(displayInfo->viewX, 290);
    EXPECT_EQ(displayInfo->viewWidth, 5);
}

} // namespace
} // namespace vesatest
