/*
 * Opens a TGA file and drives its decoding. It resets the shared context and refuses files that
 * carry the extended footer signature. It then reads the header and image ID, loads or skips the
 * colour map, and hands the image to the raw or run-length hook, with the placement routine stored
 * in the context. A ContextFile guard closes the file and clears the context's file and placement
 * on every return. Unopenable or refused files, and image types other than 1-3 and 9-11, give 0
 * without drawing.
 */
#include "imagefiles/targa_reader.h"

#include "gfx/program_settings.h"
#include "imagefiles/targa_context.h"
#include "imagefiles/targa_hooks.h"
#include "machine/pc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

using namespace targa;

namespace {

// A version 2 file has a 26-byte footer; its first 16 bytes are where this reader
// looks for the signature (the signature proper sits 8 bytes further on).
constexpr long footerDistance = 26;
constexpr char extendedSignature[16] = {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I',
                                        'O', 'N', '-', 'X', 'F', 'I', 'L', 'E'};

void tell(const char* text) {
    if (programSettings.verbose) {
        std::printf("%s", text);
    }
}

// Closes the file and forgets it in the reader's context on every way out, a fatal
// exit included.
struct ContextFile {
    std::FILE* file;
    ~ContextFile() {
        if (file != nullptr) {
            std::fclose(file);
        }
        // Later reads through readPaddedBytes then find no file and pad, and the placement goes
        // back to keepImageOrigin so a stale one is not reused.
        context.file = nullptr;
        context.place = keepImageOrigin;
    }
};

enum class FooterCheck { Accepted, Refused };

FooterCheck checkFooter(std::FILE* file) {
    // A file too short to hold a footer has none; a netpbm 1 x 1 picture is 21 bytes.
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) < footerDistance) {
        return FooterCheck::Accepted;
    }
    if (std::fseek(file, -footerDistance, SEEK_END) != 0) {
        tell("Error locating Extended TGA field\n");
        return FooterCheck::Refused;
    }
    char signature[16];
    if (std::fread(signature, 1, sizeof signature, file) < sizeof signature) {
        tell("Error reading signature\n");
        return FooterCheck::Refused;
    }
    // Only a matching signature refuses the file; any other 16 bytes, such as pixel data at the
    // end of a version 1 file, are accepted.
    if (std::memcmp(signature, extendedSignature, sizeof signature) == 0) {
        tell("Extended TGA file not supported yet\n");
        return FooterCheck::Refused;
    }
    return FooterCheck::Accepted;
}

bool drawnType(int imageType) {
    return (imageType >= 1 && imageType <= 3) || (imageType >= 9 && imageType <= 11);
}

// The loaders place and step in 16-bit screen coordinates, and an empty side leaves
// nothing to place; such images are refused before anything is allocated.
bool headerIsDrawable(const TargaHeader& header) {
    if (!drawnType(header.imageType)) {
        // Types the loaders do not draw pass here and end with nothing drawn and result 0.
        return true;
    }
    if (header.width == 0 || header.height == 0 || header.width > largestSide ||
        header.height > largestSide) {
        if (programSettings.verbose) {
            std::printf("Can't handle an image of %u x %u pixels\n", unsigned(header.width),
                        unsigned(header.height));
        }
        return false;
    }
    return true;
}

void skipColourMap(std::FILE* file, const TargaHeader& header) {
    // A map of 256 entries of 24 bits is stepped over as 256 × 3 = 768 bytes.
    const long bytes = long(header.colourMapLength) * (header.colourMapEntrySize / 8);
    std::fseek(file, bytes, SEEK_CUR);
}

} // namespace

int16_t process_targa_file(const char* name, PlaceImageRoutine place) {
    tell("In process_targa_file\n");
    ContextFile open{pc::dosOpen(name, "rb")};
    if (open.file == nullptr) {
        if (programSettings.verbose) {
            std::printf("Could not open file %s\n", name);
        }
        return 0;
    }
    // A fresh context drops the previous file's end flag, colour-map flag and pixel reader before
    // this file is read.
    context = TargaContext{};
    context.file = open.file;
    context.place = place;
    if (checkFooter(open.file) == FooterCheck::Refused) {
        return 0;
    }

    // The footer check left the position near the end; the header starts at byte 0.
    std::fseek(open.file, 0, SEEK_SET);
    uint8_t headerBytes[headerSize] = {};
    // A header cut short reads its missing bytes as 255 rather than failing.
    readPaddedBytes(headerBytes, headerSize);
    context.header = parseHeader(headerBytes);
    const TargaHeader& header = context.header;

    std::unique_ptr<uint8_t[]> imageId;
    if (header.idLength != 0) {
        imageId.reset(new (std::nothrow) uint8_t[header.idLength]);
        if (imageId) {
            readPaddedBytes(imageId.get(), header.idLength);
        } else {
            tell("\nInsufficient memory available for Image ID");
            // Without a buffer the ID is skipped, so the colour map and pixels are still read from
            // the right offset.
            std::fseek(open.file, header.idLength, SEEK_CUR);
        }
    }

    if (programSettings.verbose) {
        dumpHeader(name, header, imageId.get());
        std::printf("Press any key to continue...");
        std::fflush(stdout);
        if (pc::readKey() == 0) {
            pc::readKey(); // the scan code of an extended key
        }
    }

    // Checked after the dump, so verbose runs still show the header of a refused image.
    if (!headerIsDrawable(header)) {
        return 0;
    }

    if (header.colourMapType == 1) {
        // True-colour types 2 and 10 only step over the map; other types load it into the palette,
        // and colourMapLoaded then routes 8-bit pixels through it.
        if (header.imageType == 2 || header.imageType == 10) {
            skipColourMap(open.file, header);
        } else {
            loadColourMap(header);
            context.colourMapLoaded = true;
        }
    }
    tell("About to decode TGA image\n");

    const auto xOrigin = int16_t(header.xOrigin), yOrigin = int16_t(header.yOrigin);
    const auto width = int16_t(header.width), height = int16_t(header.height);
    const int16_t depth = header.pixelDepth, descriptor = header.descriptor;
    int16_t result = 0;
    if (header.imageType >= 1 && header.imageType <= 3) {
        // The raw loader reads rows through context.rawPixelReader, so it must be chosen from the
        // depth before the hook runs.
        context.rawPixelReader = rawPixelReaderFor(header.pixelDepth);
        result = rawTargaLoader(xOrigin, yOrigin, width, height, depth, descriptor);
    } else if (header.imageType >= 9 && header.imageType <= 11) {
        result = runLengthTargaLoader(xOrigin, yOrigin, width, height, depth, descriptor);
    }
    return result;
}
