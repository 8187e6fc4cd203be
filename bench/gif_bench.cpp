// GIF decoding and encoding of one 1024 x 768 picture of 256 colours, ours against
// giflib's: read_gif_file into the video memory of a 1024 x 768 VESA screen against
// DGifSlurp into memory, and write_gif_file against giflib's encoder, both from memory
// to a file.
#include <benchmark/benchmark.h>

#include <gif_lib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_screen.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"
#include "imagefiles/gif_reader.h"
#include "imagefiles/gif_writer.h"
#include "machine/machine.h"
#include "support/screen_startup.h"

namespace {

constexpr int width = 1024, height = 768;

// Smooth shading with grain, as a scanned picture reduced to 256 colours has.
std::vector<uint8_t> makePicture() {
    // One byte per pixel, row by row, at index y * width + x.
    std::vector<uint8_t> pixels(size_t(width) * height);
    uint32_t seed = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A fixed seed gives the same picture in every run, so every benchmark and check sees
            // identical bytes.
            seed = seed * 1103515245u + 12345u;
            const double shade =
                128 + 70 * std::sin(x / 37.0) * std::cos(y / 53.0) + 50 * std::sin((x + y) / 71.0);
            // (seed >> 16) % 7 is 0 to 6, so the grain is -3 to 3. The shade is 128 ± 70 ± 50, or
            // 8 to 248, so the stored value stays within 5 to 252 and never wraps.
            const int grain = int((seed >> 16) % 7) - 3;
            pixels[size_t(y) * width + x] = uint8_t(int(shade) + grain);
        }
    }
    return pixels;
}

// Built once at static initialisation and shared by both encoders and every pixel check.
const std::vector<uint8_t> picture = makePicture();

int16_t pictureSource(int16_t x, int16_t y) {
    // The pixel callback that write_gif_file reads the picture through, one call per pixel.
    return picture[size_t(y) * width + x];
}

ColorMapObject* greyColourMap() {
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        // Entry i is (i, i, 255 - i), the same table GifEncodeOurs builds, so both encoders write
        // the same colours.
        colours[i] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(255 - i)};
    }
    return GifMakeMapObject(256, colours);
}

bool writeWithGiflib(const std::string& path) {
    int error = 0;
    // With false for the existence test, giflib overwrites the file, so every timed round can
    // write the same path.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) {
        return false;
    }
    ColorMapObject* map = greyColourMap();
    // Colour resolution 8 and background 0 go in the screen descriptor. The image covers the whole
    // screen, is not interlaced, and has no local map.
    bool written = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
                   EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < height; ++y) {
        // Each row is width contiguous bytes of the picture. The const_cast only fits giflib's
        // non-const parameter.
        written = EGifPutLine(gif, const_cast<GifPixelType*>(&picture[size_t(y) * width]), width) ==
                  GIF_OK;
    }
    // The close comes before && written so that the file is closed even after a failed write.
    written = EGifCloseFile(gif, &error) == GIF_OK && written;
    GifFreeMapObject(map);
    return written;
}

// Whether giflib finds the picture, pixel for pixel, in the file.
bool fileHoldsPicture(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        return false;
    }
    // The memcmp runs only after the size checks pass, so RasterBits holds the picture.size()
    // bytes it compares.
    const bool held =
        DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 &&
        gif->SavedImages[0].ImageDesc.Width == width &&
        gif->SavedImages[0].ImageDesc.Height == height &&
        std::memcmp(gif->SavedImages[0].RasterBits, picture.data(), picture.size()) == 0;
    DGifCloseFile(gif, &error);
    return held;
}

bool screenHoldsPicture() {
    std::vector<uint8_t> screen(picture.size());
    // On the 8-bit mode each pixel reads back as one byte, so a buffer of picture size holds the
    // whole screen.
    graphicsDriver->readBlock(0, 0, width, height, screen.data());
    return screen == picture;
}

// A PC with a 1024 x 768 screen of 256 colours and drive B: on a scratch folder that
// holds the picture as written by giflib.
struct GifSession {
    std::filesystem::path folder;

    GifSession() {
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "gifbenchXXXXXX").string();
        folder = mkdtemp(pattern.data());
        // Written before the machine starts, so drive B already holds it.
        if (!writeWithGiflib((folder / "PICTURE.GIF").string())) {
            throw std::runtime_error("giflib did not write the picture");
        }
        machine::Config config;
        // Maps the program's B: to the host folder: B:\PICTURE.GIF is folder/PICTURE.GIF.
        config.drives.push_back({'B', folder.string()});
        startBenchScreenForReaders(config);
    }
    ~GifSession() {
        // The machine powers off before its drive's folder is removed.
        machine::powerOff();
        std::filesystem::remove_all(folder);
    }
    std::string hostPath(const char* name) const { return (folder / name).string(); }
};

void GifDecodeOurs(benchmark::State& state) {
    GifSession session;
    for (auto _ : state) {
        // With the origin kept at the corner, every round decodes the whole file to 0, 0, where
        // screenHoldsPicture looks.
        benchmark::DoNotOptimize(readOntoScreen(read_gif_file, "B:\\PICTURE.GIF", keepImageOrigin));
    }
    // Checked once, after timing, on what the last round left.
    if (!screenHoldsPicture()) {
        state.SkipWithError("the picture is not on the screen");
    }
    // Counting pixels as items makes the rate read as pixels decoded per second.
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(GifDecodeOurs)->Unit(benchmark::kMillisecond);

void GifDecodeGiflib(benchmark::State& state) {
    GifSession session;
    const std::string path = session.hostPath("PICTURE.GIF");
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        const bool decoded = gif != nullptr && DGifSlurp(gif) == GIF_OK;
        DGifCloseFile(gif, &error);
        if (!decoded) {
            state.SkipWithError("giflib did not decode the picture");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(GifDecodeGiflib)->Unit(benchmark::kMillisecond);

void GifEncodeOurs(benchmark::State& state) {
    GifSession session;
    // The same colour table as greyColourMap, so the two encoders' file sizes compare like for
    // like.
    int16_t red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = int16_t(i);
        green[i] = int16_t(i);
        blue[i] = int16_t(255 - i);
    }
    for (auto _ : state) {
        // The writer ends the program when it cannot write.
        try {
            write_gif_file("B:\\OURS.GIF", width, height, 8, red, green, blue, pictureSource);
        } catch (const machine::ProgramExit&) {
            state.SkipWithError("the writer ended the program");
            break;
        }
    }
    // After an error there is no file worth checking, and no rate is reported.
    if (state.error_occurred()) {
        return;
    }
    // Our file is checked through giflib's decoder, pixel for pixel.
    if (!fileHoldsPicture(session.hostPath("OURS.GIF"))) {
        state.SkipWithError("the file does not hold the picture");
        return;
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    // File size as a counter, to compare compression with the giflib benchmark's.
    state.counters["bytes"] = double(std::filesystem::file_size(session.hostPath("OURS.GIF")));
}
BENCHMARK(GifEncodeOurs)->Unit(benchmark::kMillisecond);

void GifEncodeGiflib(benchmark::State& state) {
    GifSession session;
    // A name of its own, so the session's PICTURE.GIF is never overwritten.
    const std::string path = session.hostPath("GIFLIB.GIF");
    for (auto _ : state) {
        if (!writeWithGiflib(path)) {
            state.SkipWithError("giflib did not write the picture");
            break;
        }
    }
    if (state.error_occurred()) {
        return;
    }
    // The last round's file is decoded back and compared with the picture, as for our encoder.
    if (!fileHoldsPicture(path)) {
        state.SkipWithError("the file does not hold the picture");
        return;
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(GifEncodeGiflib)->Unit(benchmark::kMillisecond);

} // namespace
