/*
 * Reads a PNG with libpng's simplified API, header first and then the pixels converted to packed
 * 8-bit RGB.
 */
#include "support/png_image.h"

#include <png.h>

Image readPng(const std::filesystem::path& file) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        return image;
    }
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A failed decode clears the buffer, so the image stays empty with zero width and height.
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        image.rgb.clear();
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}
