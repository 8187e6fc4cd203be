#include "gfx/palette.h"

#include "app/editor_state.h"
#include "gfx/graphics_driver.h"
#include "machine/pc.h"
#include "ui/mouse.h"

#include <cstdlib>
#include <cstring>

Palette currentPalette{};
int16_t paletteRed[256];
int16_t paletteGreen[256];
int16_t paletteBlue[256];
Palette previousPalette{};

namespace {
constexpr int stackDepthMax = 4;
Palette paletteStack[stackDepthMax];
int16_t paletteStackDepth = 0;
// Entries 0-254: a pop leaves entry 255 as it is.
constexpr size_t stackedBytes = 765;
} // namespace

int16_t nearestColour(int16_t red, int16_t green, int16_t blue) {
    int best = -1;
    int bestDistance = 765;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& entry = currentPalette.entries[i];
        const int distance =
            std::abs(red - entry.red) + std::abs(green - entry.green) + std::abs(blue - entry.blue);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return int16_t(best);
}

void refreshComponentTables() {
    for (int i = 0; i < 256; ++i) {
        paletteRed[i] = currentPalette.entries[i].red;
        paletteGreen[i] = currentPalette.entries[i].green;
        paletteBlue[i] = currentPalette.entries[i].blue;
    }
}

void readBackPalette() {
    for (int i = 0; i < 256; ++i) {
        uint8_t rgb[3] = {0, 0, 0};
        graphicsDriver->getPaletteEntry(int16_t(i), rgb);
        currentPalette.entries[i] = PaletteEntry{rgb[0], rgb[1], rgb[2]};
    }
    refreshComponentTables();
    editorState.uiWhite = nearestColour(255, 255, 255);
    editorState.uiBlack = nearestColour(0, 0, 0);
    editorState.uiGrey = nearestColour(128, 128, 128);
    graphicsDriver->setPointerColour(editorState.uiWhite);
}

void applyPalette() {
    refreshComponentTables();
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& entry = currentPalette.entries[i];
        graphicsDriver->setPaletteEntry(int16_t(i), entry.red, entry.green, entry.blue);
    }
    readBackPalette();
}

void loadPredefinedPalette(int16_t kind) {
    if (const Palette* builtIn = builtInPalette(kind)) {
        currentPalette = *builtIn;
    } else if (kind == PalettePrevious) {
        currentPalette = previousPalette;
    } else {
        return;
    }
    applyPalette();
}

void uniformDefaultPalette() {
    loadPredefinedPalette(PaletteUniform);
    applyPalette();
}

void rememberPreviousPalette() {
    previousPalette = currentPalette;
}

int16_t pushPalette() {
    if (paletteStackDepth < stackDepthMax) {
        std::memcpy(&paletteStack[paletteStackDepth], &currentPalette, stackedBytes);
        ++paletteStackDepth;
    }
    return 1;
}

int16_t popPalette() {
    if (paletteStackDepth > 0) {
        --paletteStackDepth;
        std::memcpy(&currentPalette, &paletteStack[paletteStackDepth], stackedBytes);
        applyPalette();
    }
    return 1;
}

namespace {

// A space pauses until the next key; "+" and "-" set the direction; a digit the delay.
void cycleKey(int& direction, long& delay) {
    if (!pc::keyWaiting()) {
        return;
    }
    const int key = pc::readKey();
    if (key == ' ') {
        pc::readKey();
    } else if (key == '+') {
        direction = 1;
    } else if (key == '-') {
        direction = -1;
    } else if (key >= '0' && key <= '9') {
        delay = long(key - '0') * 5000;
    }
}

void rotate(int direction) {
    PaletteEntry* entries = currentPalette.entries;
    if (direction > 0) {
        const PaletteEntry first = entries[0];
        std::memmove(&entries[0], &entries[1], 255 * sizeof(PaletteEntry));
        entries[255] = first;
    } else {
        const PaletteEntry last = entries[255];
        std::memmove(&entries[1], &entries[0], 255 * sizeof(PaletteEntry));
        entries[0] = last;
    }
}

// A counted busy wait; it passes an idle point now and then as every busy wait must.
void countIdly(long delay) {
    for (long count = 0; count < delay; ++count) {
        if ((count & 1023) == 0) {
            pc::idle();
        }
    }
}

} // namespace

int16_t cyclePalette() {
    int direction = 1;
    long delay = 0;
    graphicsDriver->hidePointer();
    const Palette backup = currentPalette;
    while ((readMouse().buttons & 3) == 0) {
        cycleKey(direction, delay);
        rotate(direction);
        graphicsDriver->setPaletteRange(256, 0, &currentPalette.entries[0].red);
        graphicsDriver->waitIdle();
        countIdly(delay);
    }
    if (mouseButton(1)) {
        currentPalette = backup;
    }
    applyPalette();
    graphicsDriver->showPointer();
    waitButtonsUp();
    return 1;
}
