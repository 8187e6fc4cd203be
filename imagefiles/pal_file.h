// ASCII palette files: "PAL", a count, then one "red green blue" line per entry.
#pragma once

#include "gfx/palette.h"
#include "imagefiles/byte_reader.h"

#include <cstdint>

// 0 when written, -1 when the file cannot be created or written; a file by the name is
// then as it was.
int16_t write_pal_file(const char* name);
// -1 when the file cannot be opened or is not a palette file; the palette is unchanged then.
int16_t read_pal_file(const char* name);
// Reads the entries over `palette`; false, with `palette` as it was, when the bytes
// are not a palette file.
bool readPal(ByteReader& input, Palette& palette);
