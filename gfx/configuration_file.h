// The configuration file that keeps a board's mode table with the default font and
// palette, named after the program's own path. The back-ends read it at
// initialisation and write it after a mode change; start-up takes the font and
// palette from it.
#pragma once

#include <cstddef>
#include <cstdint>

struct VideoModeEntry;

extern char configPath[128];
extern char* fontFileName;
extern char* paletteFileName;

// The back-end's routine that enumerates the board's modes into the mode table.
using BuildModesRoutine = int16_t (*)();
// The back-end's answer whether the board offers row `index` of a configuration file
// as it stands there.
using OfferedModeRoutine = bool (*)(int16_t index, const VideoModeEntry& row);

// The program's path with its file name's extension replaced by CFG (added when the
// name has none); empty when the result would not fit `size`.
void configPathFor(const char* programPath, char* path, size_t size);
void computeConfigPath();
// The file's table when the board offers every row of it (any row, without `offered`);
// otherwise, or with option n, the board's table, written to the file.
void readOrBuildModes(BuildModesRoutine build, OfferedModeRoutine offered);
// Says nothing when the file cannot be written; the file before it then stays.
int16_t writeConfiguration();
// No path and no font or palette names: the names an earlier run read are freed.
void resetConfigurationFile();
int16_t findMode(int16_t width, int16_t height, int16_t bitsPerPixel, int32_t linePitch,
                 int16_t paletteBits, int16_t pages);
