#include "imagefiles/targa_reader.h"

#include "imagefiles/open_file.h"
#include "imagefiles/targa_context.h"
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

void tell(const LoadOptions& options, const char* text) {
    if (options.verbose) {
        std::printf("%s", text);
    }
}

enum class FooterCheck { Accepted, Refused };

FooterCheck checkFooter(ByteReader& input, const LoadOptions& options) {
    // A file too short to hold a footer has none; a netpbm 1 x 1 picture is 21 bytes.
    if (input.size() < size_t(footerDistance)) {
        return FooterCheck::Accepted;
    }
    input.seek(input.size() - size_t(footerDistance));
    uint8_t signature[16];
    if (!input.readBytes(signature, sizeof signature)) {
        tell(options, "Error reading signature\n");
        return FooterCheck::Refused;
    }
    if (std::memcmp(signature, extendedSignature, sizeof signature) == 0) {
        tell(options, "Extended TGA file not supported yet\n");
        return FooterCheck::Refused;
    }
    return FooterCheck::Accepted;
}

bool drawnType(int imageType) {
    return (imageType >= 1 && imageType <= 3) || (imageType >= 9 && imageType <= 11);
}

// The loaders place and step in 16-bit screen coordinates, and an empty side leaves
// nothing to place; such images are refused before anything is allocated.
bool headerIsDrawable(const TargaHeader& header, const LoadOptions& options) {
    if (!drawnType(header.imageType)) {
        return true;
    }
    if (header.width == 0 || header.height == 0 || header.width > largestSide ||
        header.height > largestSide) {
        if (options.verbose) {
            std::printf("Can't handle an image of %u x %u pixels\n", unsigned(header.width),
                        unsigned(header.height));
        }
        return false;
    }
    return true;
}

void skipColourMap(ByteReader& input, const TargaHeader& header) {
    input.skip(size_t(header.colourMapLength) * (header.colourMapEntrySize / 8));
}

} // namespace

namespace targa {

int16_t readTarga(const char* name, ByteReader& input, ImageSink& sink,
                  const LoadOptions& options) {
    if (checkFooter(input, options) == FooterCheck::Refused) {
        return 0;
    }
    TargaContext context{input, sink, options};
    input.seek(0);
    uint8_t headerBytes[headerSize] = {};
    readPaddedBytes(context, headerBytes, headerSize);
    context.header = parseHeader(headerBytes);
    const TargaHeader& header = context.header;

    std::unique_ptr<uint8_t[]> imageId;
    if (header.idLength != 0) {
        imageId.reset(new (std::nothrow) uint8_t[header.idLength]);
        if (imageId) {
            readPaddedBytes(context, imageId.get(), header.idLength);
        } else {
            tell(options, "\nInsufficient memory available for Image ID");
            input.skip(header.idLength);
        }
    }

    if (options.verbose) {
        dumpHeader(name, header, imageId.get(), options);
        std::printf("Press any key to continue...");
        std::fflush(stdout);
        if (pc::readKey() == 0) {
            pc::readKey(); // the scan code of an extended key
        }
    }

    if (!headerIsDrawable(header, options)) {
        return 0;
    }

    if (header.colourMapType == 1) {
        if (header.imageType == 2 || header.imageType == 10) {
            skipColourMap(input, header);
        } else {
            loadColourMap(context);
        }
    }
    tell(options, "About to decode TGA image\n");

    const auto xOrigin = int16_t(header.xOrigin), yOrigin = int16_t(header.yOrigin);
    const auto width = int16_t(header.width), height = int16_t(header.height);
    const int16_t depth = header.pixelDepth, descriptor = header.descriptor;
    int16_t result = 0;
    if (header.imageType >= 1 && header.imageType <= 3) {
        context.rawPixelReader = rawPixelReaderFor(header.pixelDepth);
        result = loadRawImage(context, xOrigin, yOrigin, width, height, depth, descriptor);
    } else if (header.imageType >= 9 && header.imageType <= 11) {
        result = loadRunLengthImage(context, xOrigin, yOrigin, width, height, depth, descriptor);
    }
    return result;
}

} // namespace targa

int16_t readTarga(const char* name, ByteReader& input, ImageSink& sink,
                  const LoadOptions& options) {
    tell(options, "In process_targa_file\n");
    return targa::readTarga(name, input, sink, options);
}

int16_t process_targa_file(const char* name, ImageSink& sink, const LoadOptions& options) {
    tell(options, "In process_targa_file\n");
    const UnopenedMessage message{options.verbose ? stdout : nullptr, "Could not open file %s\n"};
    return readDosFile(name, 0, message, [&](ByteReader& input) {
        return targa::readTarga(name, input, sink, options);
    });
}
