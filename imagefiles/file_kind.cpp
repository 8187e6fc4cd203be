/*
 * Maps a file name to a kind by upper-casing it in place and comparing its extension with a fixed
 * table.
 */
#include "imagefiles/file_kind.h"

#include <cctype>
#include <cstring>

namespace {

struct KindByExtension {
    const char* extension;
    int16_t kind;
};
constexpr KindByExtension fileKinds[] = {
    {".GIF", FileGif},  {".FRA", FileGif}, {".TGA", FileTga}, {".PCX", FilePcx},
    {".FNT", FileFont}, {".BMP", FileBmp}, {".PAL", FilePal}, {".RAW", FileRaw},
};

} // namespace

int16_t file_kind(char* name) {
    for (char* c = name; *c; ++c) {
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    }
    // The extension is looked for only after the last backslash, so a dot in a directory name is
    // not taken.
    const char* base = std::strrchr(name, '\\');
    const char* extension = std::strrchr(base ? base : name, '.');
    if (extension == nullptr) {
        return FileUnknown;
    }
    for (const KindByExtension& entry : fileKinds) {
        // The match is exact, so ".GIFX" is unknown, while both ".GIF" and ".FRA" give FileGif.
        if (std::strcmp(extension, entry.extension) == 0) {
            return entry.kind;
        }
    }
    return FileUnknown;
}
