// Any bytes read as a PAL palette file: the reader must refuse them or fill the
// palette, without a crash or an access out of bounds, and leave the palette as it was
// when it refuses.
#include "imagefiles/byte_reader.h"
#include "imagefiles/pal_file.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader input(data, size);
    Palette palette{};
    std::memset(&palette, 0x5A, sizeof palette);
    Palette before = palette;
    if (!readPal(input, palette) && std::memcmp(&before, &palette, sizeof palette) != 0) {
        std::abort(); // a refused file changed the palette
    }
    return 0;
}
