// A second opinion on GIF files: giflib's decoder, used to check what our reader
// shows and what our writer wrote.
#pragma once

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gifreference {

using Colour = std::array<uint8_t, 3>;

// One decoded frame, copied out of giflib's structures so that it remains usable after the file is
// closed. localColours is empty when the frame has no local colour table, because coloursOf turns
// a null map into an empty vector.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // rows top to bottom, interlacing undone
    std::vector<Colour> localColours;
};

// decoded stays false when the file cannot be opened or read, and every other field then keeps its
// default, so callers check decoded before anything else.
struct File {
    bool decoded = false;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Colour> globalColours;
    std::vector<Image> images;
};

// Copies ColorCount entries in table order, so a 256-entry global table gives 256 colours and a
// null map gives none.
inline std::vector<Colour> coloursOf(const ColorMapObject* map) {
    std::vector<Colour> colours;
    if (map != nullptr) {
        for (int i = 0; i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            colours.push_back({c.Red, c.Green, c.Blue});
        }
    }
    return colours;
}

inline File decode(const std::string& path) {
    File file;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    // On an open failure there is no handle to close, so the empty, undecoded File goes back at
    // once.
    if (gif == nullptr) {
        return file;
    }
    // DGifSlurp reads every frame into SavedImages; only on success are the screen size, the
    // colours and the frames copied.
    if (DGifSlurp(gif) == GIF_OK) {
        file.decoded = true;
        file.screenWidth = gif->SWidth;
        file.screenHeight = gif->SHeight;
        file.globalColours = coloursOf(gif->SColorMap);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& saved = gif->SavedImages[i];
            Image image;
            image.width = saved.ImageDesc.Width;
            image.height = saved.ImageDesc.Height;
            // RasterBits holds width × height indices, and the size_t casts keep the product out
            // of int arithmetic; a 640 × 17 frame copies 10880 bytes.
            image.pixels.assign(saved.RasterBits,
                                saved.RasterBits + size_t(image.width) * size_t(image.height));
            image.localColours = coloursOf(saved.ImageDesc.ColorMap);
            file.images.push_back(std::move(image));
        }
    }
    // The handle is closed on both paths, after everything needed has been copied, because closing
    // frees the structures gif points into.
    DGifCloseFile(gif, &error);
    return file;
}

} // namespace gifreference
