// Routing a chosen file to its reader or writer by the extension alone.
#pragma once

#include <cstdint>

enum : int16_t {
    FileUnknown = 0,
    FileGif = 1,
    FileTga = 2,
    FilePcx = 3,
    FilePal = 4,
    FileRaw = 5,
    FileFont = 7,
    FileBmp = 8,
};

// Upper-cases the name in place and returns its kind.
int16_t file_kind(char* name);
int16_t load_image_file(char* name);
int16_t save_image_file(char* name);
// The GIF writer's pixel source over the marked area (relative to the image origin).
int16_t markedAreaPixel(int16_t x, int16_t y);
