// The kind of an image or palette file, decided by its extension alone.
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
