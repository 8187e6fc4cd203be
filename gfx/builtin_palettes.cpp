// The five built-in palettes, computed once from their construction rules.
#include "gfx/palette.h"

#include <algorithm>

namespace {

PaletteEntry rgb(int red, int green, int blue) {
    return PaletteEntry{uint8_t(red), uint8_t(green), uint8_t(blue)};
}

// 16 ramps of 16: grey, twelve hues from dark to light, and three tinted greys.
Palette makeCone() {
    // Entries 0 to 15 are a grey ramp, rows 1 to 12 are the hues, and rows 13 to 15 are tinted
    // greys. Row k holds entries 16*k to 16*k+15.
    Palette palette{};
    // Components of the twelve full hues in halves: 2 = full, 1 = half, 0 = none.
    constexpr int hues[12][3] = {{2, 0, 0}, {2, 0, 1}, {2, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0, 1, 2},
                                 {0, 2, 2}, {0, 2, 1}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}};
    // Each pair gives the strong component a and the weak component b of one step of the three
    // tinted-grey rows. Row 13 puts a in red, row 14 in green, and row 15 in blue.
    constexpr int tintPairs[16][2] = {{0, 0},     {17, 0},    {51, 17},   {68, 17},
                                      {102, 34},  {119, 34},  {153, 51},  {170, 51},
                                      {204, 68},  {204, 85},  {221, 119}, {221, 136},
                                      {238, 170}, {238, 187}, {255, 221}, {255, 238}};
    for (int j = 0; j < 16; ++j) {
        palette.entries[j] = rgb(17 * j, 17 * j, 17 * j);
        for (int hue = 0; hue < 12; ++hue) {
            int component[3];
            for (int c = 0; c < 3; ++c) {
                const int half = hues[hue][c];
                // The lower half of each row runs from black to the full hue. A full component
                // rises by 34 per step and is capped, so at j = 8 it reaches min(255, 272) = 255,
                // while a half component reaches 17*8 = 136.
                if (j <= 8) {
                    component[c] = half == 2 ? std::min(255, 34 * j) : half == 1 ? 17 * j : 0;
                } else {
                    // The upper half of each row runs toward white. For hue 1 {2, 0, 1} at j = 12,
                    // red stays 255, green is 34*4 = 136 and blue is 136 + 17*4 = 204, giving
                    // (255, 136, 204).
                    component[c] = half == 2 ? 255 : half == 1 ? 136 + 17 * (j - 8) : 34 * (j - 8);
                }
            }
            // Hue h fills row h+1, since row 0 is the grey ramp.
            palette.entries[16 * (hue + 1) + j] = rgb(component[0], component[1], component[2]);
        }
        const int a = tintPairs[j][0], b = tintPairs[j][1];
        palette.entries[16 * 13 + j] = rgb(a, b, b);
        palette.entries[16 * 14 + j] = rgb(b, a, b);
        palette.entries[16 * 15 + j] = rgb(b, b, a);
    }
    return palette;
}

// Index bits RRRGGGBB.
Palette makeUniform() {
    // For example, index 0xE3 gives red level 7, green level 0 and blue level 3, which is (255, 0,
    // 255). Red and green have eight levels each and blue has four.
    constexpr int redGreenLevels[8] = {0, 32, 64, 96, 128, 160, 192, 255};
    constexpr int blueLevels[4] = {0, 64, 128, 255};
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette.entries[i] =
            rgb(redGreenLevels[(i >> 5) & 7], redGreenLevels[(i >> 2) & 7], blueLevels[i & 3]);
    }
    return palette;
}

// Each index is its own intensity on all three channels.
Palette makeGreyScale() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette.entries[i] = rgb(i, i, i);
    }
    return palette;
}

// Only the first 16 entries are set. The rest keep the values from palette{}.
Palette makeAcad16() {
    Palette palette{};
    constexpr int colours[16][3] = {{0, 0, 0},       {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                    {0, 255, 255},   {0, 0, 255}, {255, 0, 255}, {255, 255, 255},
                                    {127, 127, 127}, {127, 0, 0}, {127, 127, 0}, {0, 127, 0},
                                    {0, 127, 127},   {0, 0, 127}, {127, 0, 127}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        palette.entries[i] = rgb(colours[i][0], colours[i][1], colours[i][2]);
    }
    return palette;
}

Palette makeAcad256() {
    Palette palette{};
    constexpr int first[10][3] = {{0, 0, 0},       {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                  {0, 255, 255},   {0, 0, 255}, {255, 0, 255}, {255, 255, 255},
                                  {127, 127, 127}, {165, 0, 0}};
    for (int i = 0; i < 10; ++i) {
        palette.entries[i] = rgb(first[i][0], first[i][1], first[i][2]);
    }
    constexpr int hues[24][3] = {
        {255, 0, 0},   {255, 63, 0},  {255, 127, 0}, {255, 191, 0}, {255, 255, 0}, {191, 255, 0},
        {127, 255, 0}, {63, 255, 0},  {0, 255, 0},   {0, 255, 63},  {0, 255, 127}, {0, 255, 191},
        {0, 255, 255}, {0, 191, 255}, {0, 127, 255}, {0, 63, 255},  {0, 0, 255},   {63, 0, 255},
        {127, 0, 255}, {191, 0, 255}, {255, 0, 255}, {255, 0, 191}, {255, 0, 127}, {255, 0, 63}};
    // Each hue is scaled by five factors. A factor of 255 leaves the hue's value unchanged,
    // because (2*f*255 + 255) / 510 truncates to f.
    constexpr int shades[5] = {255, 165, 127, 76, 38};
    for (int hue = 0; hue < 24; ++hue) {
        for (int shade = 0; shade < 5; ++shade) {
            for (int pale = 0; pale < 2; ++pale) {
                int component[3];
                for (int c = 0; c < 3; ++c) {
                    // The pale variant moves each component halfway to 255. For hue 1 {255, 63, 0}
                    // that gives {255, 159, 127}. At shade 165 the unpaled green becomes (2*63*165
                    // + 255) / 510 = 41.
                    const int full = pale ? (hues[hue][c] + 255) / 2 : hues[hue][c];
                    // round(full * k / 255), halves up
                    component[c] = (2 * full * shades[shade] + 255) / 510;
                }
                // The 24 hues, 5 shades and 2 variants fill entries 10 to 249. The last one is 10
                // + 230 + 8 + 1 = 249.
                palette.entries[10 + 10 * hue + 2 * shade + pale] =
                    rgb(component[0], component[1], component[2]);
            }
        }
    }
    // Stored values that differ by one from the rule above.
    constexpr int stored[12][4] = {{29, 38, 23, 19},    {43, 165, 145, 82},  {63, 145, 165, 82},
                                   {89, 23, 38, 19},    {109, 19, 38, 23},   {123, 82, 165, 145},
                                   {143, 82, 145, 165}, {169, 19, 23, 38},   {189, 23, 19, 38},
                                   {203, 145, 82, 165}, {223, 165, 82, 145}, {249, 38, 19, 23}};
    // Each row holds an index followed by red, green and blue. This loop must run after the rule
    // loop, or the rule would write over these values.
    for (const auto& entry : stored) {
        palette.entries[entry[0]] = rgb(entry[1], entry[2], entry[3]);
    }
    constexpr int greys[6] = {55, 95, 135, 175, 215, 255};
    for (int i = 0; i < 6; ++i) {
        // Entries 250 to 255 form a six-step grey ramp.
        palette.entries[250 + i] = rgb(greys[i], greys[i], greys[i]);
    }
    return palette;
}

} // namespace

// All five palettes are built together on the first call, because every static is initialised
// before the switch runs. The returned pointers then stay valid for the rest of the program. Any
// other kind gives nullptr.
const Palette* builtInPalette(int16_t kind) {
    static const Palette cone = makeCone();
    static const Palette uniform = makeUniform();
    static const Palette greyScale = makeGreyScale();
    static const Palette acad16 = makeAcad16();
    static const Palette acad256 = makeAcad256();
    switch (kind) {
    case PaletteCone:
        return &cone;
    case PaletteUniform:
        return &uniform;
    case PaletteGreyScale:
        return &greyScale;
    case PaletteAcad16:
        return &acad16;
    case PaletteAcad256:
        return &acad256;
    default:
        return nullptr;
    }
}
