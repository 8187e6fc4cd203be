#include "gfx/palette.h"

#include "gfx/graphics_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

Palette currentPalette{};
int16_t paletteRed[256];
int16_t paletteGreen[256];
int16_t paletteBlue[256];
Palette previousPalette{};
InterfaceColours interfaceColours{};

namespace {
constexpr int stackDepthMax = 4;
Palette paletteStack[stackDepthMax];
int16_t paletteStackDepth = 0;
// Entries 0-254: a pop leaves entry 255 as it is.
constexpr size_t stackedBytes = 765;
} // namespace

void resetPalette() {
    currentPalette = Palette{};
    previousPalette = Palette{};
    interfaceColours = InterfaceColours{};
    std::fill(std::begin(paletteRed), std::end(paletteRed), 0);
    std::fill(std::begin(paletteGreen), std::end(paletteGreen), 0);
    std::fill(std::begin(paletteBlue), std::end(paletteBlue), 0);
    std::fill(std::begin(paletteStack), std::end(paletteStack), Palette{});
    paletteStackDepth = 0;
}

uint16_t paletteWord(int16_t index) {
    const PaletteEntry& entry = currentPalette.entries[index & 0xFF];
    return uint16_t((entry.red / 8) * 1024 + (entry.green / 8) * 32 + entry.blue / 8);
}

namespace {

// The first `entries` of the palette only.
int16_t nearestColourAmong(int entries, int16_t red, int16_t green, int16_t blue) {
    int best = -1;
    int bestDistance = 765;
    for (int i = 0; i < entries; ++i) {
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

// A 16-colour screen shows the palette's first 16 entries; a mode with no palette of
// its own (size 0) maps indices through all 256.
int shownEntries() {
    if (currentModeEntry != nullptr && currentModeEntry->paletteSize > 0 &&
        currentModeEntry->paletteSize < 256) {
        return currentModeEntry->paletteSize;
    }
    return 256;
}

} // namespace

int16_t nearestColour(int16_t red, int16_t green, int16_t blue) {
    return nearestColourAmong(256, red, green, blue);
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
        // A display without a palette of its own (the generic layer's deep modes) reads
        // nothing back: the program's copy then stays as it is.
        const PaletteEntry& kept = currentPalette.entries[i];
        uint8_t rgb[3] = {kept.red, kept.green, kept.blue};
        graphicsDriver->getPaletteEntry(int16_t(i), rgb);
        currentPalette.entries[i] = PaletteEntry{rgb[0], rgb[1], rgb[2]};
    }
    refreshComponentTables();
    // Interface colours the screen cannot show would draw menus in whatever the low
    // bits of their indices pick.
    const int shown = shownEntries();
    interfaceColours.white = nearestColourAmong(shown, 255, 255, 255);
    interfaceColours.black = nearestColourAmong(shown, 0, 0, 0);
    interfaceColours.grey = nearestColourAmong(shown, 128, 128, 128);
    graphicsDriver->setPointerColour(interfaceColours.white);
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
