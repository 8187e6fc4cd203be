// The program's own 256-entry palette and what hangs on it: the component tables,
// the interface colours, the built-in palettes, the palette stack, the previous
// image's palette and palette cycling.
#pragma once

#include <cstdint>

struct PaletteEntry {
    uint8_t red, green, blue;
};
struct Palette {
    PaletteEntry entries[256];
};
static_assert(sizeof(Palette) == 768);

extern Palette currentPalette;
extern int16_t paletteRed[256];
extern int16_t paletteGreen[256];
extern int16_t paletteBlue[256];
extern Palette previousPalette;

// The entries nearest white, black and grey among those the screen shows, which menus,
// boxes and the pointer draw in; chosen again whenever the palette is applied.
struct InterfaceColours {
    int16_t white, black, grey;
};
extern InterfaceColours interfaceColours;

// Built-in palette kinds (the state menu's palette values use the same numbers).
enum : int16_t {
    PaletteCone = 1,
    PaletteUniform = 4,
    PaletteGreyScale = 7,
    PaletteAcad16 = 8,
    PaletteAcad256 = 9,
    PalettePrevious = 10,
};

// The pixel an index draws in 16-bit modes, which have no palette: its entry as a
// 15-bit word, red in bits 14-10, green in 9-5, blue in 4-0 (5 high bits of each).
uint16_t paletteWord(int16_t index);
// -1 when no entry is nearer than 765.
int16_t nearestColour(int16_t red, int16_t green, int16_t blue);
void refreshComponentTables();
void readBackPalette();
void applyPalette();
void loadPredefinedPalette(int16_t kind);
void uniformDefaultPalette();
void rememberPreviousPalette();
int16_t pushPalette();
int16_t popPalette();
// The palette, its component tables, the interface colours, the previous image's
// palette and the palette stack as they are before the first start.
void resetPalette();
// The built-in table of a kind, or nullptr.
const Palette* builtInPalette(int16_t kind);
