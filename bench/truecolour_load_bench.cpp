// Loading a 1024 x 768 true-colour picture onto a 1024 x 768 screen of 256 colours,
// where every pixel is dithered to RRRGGGBB: a 24-bit TGA stored top to bottom (read
// in bulk blocks), the same stored bottom to top (read row by row), and a 24-bit BMP.
// The baseline is memcpy of the picture's 2.25 MB of pixel bytes, as the files hold them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_screen.h"
#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"
#include "imagefiles/bmp_reader.h"
#include "imagefiles/targa_reader.h"
#include "machine/machine.h"
#include "support/screen_startup.h"

namespace {

constexpr int width = 1024, height = 768;

// Smooth colour gradients with grain, as a scanned photograph has: blue, green, red.
std::vector<uint8_t> makePicture() {
    std::vector<uint8_t> triplets(size_t(width) * height * 3);
    uint32_t seed = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 9) - 4;
            uint8_t* pixel = &triplets[(size_t(y) * width + x) * 3];
            pixel[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x / 91.0)) + grain, 0, 255));
            pixel[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y / 67.0)) + grain, 0, 255));
            pixel[2] = uint8_t(std::clamp((x + y) * 255 / (width + height) + grain, 0, 255));
        }
    }
    return triplets;
}

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

enum class Storage { TopDown, BottomUp };

std::vector<uint8_t> targaFile(const std::vector<uint8_t>& triplets, Storage storage) {
    std::vector<uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0};
    put16(file, 0);
    put16(file, 0);
    put16(file, width);
    put16(file, height);
    file.push_back(24);
    file.push_back(storage == Storage::TopDown ? 0x20 : 0x00);
    for (int row = 0; row < height; ++row) {
        const int y = storage == Storage::TopDown ? row : height - 1 - row;
        const auto start = triplets.begin() + long(y) * width * 3;
        file.insert(file.end(), start, start + width * 3);
    }
    return file;
}

std::vector<uint8_t> bmpFile(const std::vector<uint8_t>& triplets) {
    std::vector<uint8_t> file;
    put16(file, 0x4D42);
    put32(file, uint32_t(54 + triplets.size()));
    put32(file, 0);
    put32(file, 54);
    put32(file, 40);
    put32(file, width);
    put32(file, height);
    put16(file, 1);
    put16(file, 24);
    for (int i = 0; i < 6; ++i) {
        put32(file, 0);
    }
    for (int row = 0; row < height; ++row) {
        const auto start = triplets.begin() + long(height - 1 - row) * width * 3;
        file.insert(file.end(), start, start + width * 3);
    }
    return file;
}

// A PC with the screen and drive B: on a scratch folder holding the three files.
struct Screen {
    std::filesystem::path folder;

    Screen() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tcbXXXXXX").string();
        folder = mkdtemp(pattern.data());
        const std::vector<uint8_t> picture = makePicture();
        write("TOPDOWN.TGA", targaFile(picture, Storage::TopDown));
        write("BOTTOMUP.TGA", targaFile(picture, Storage::BottomUp));
        write("PICTURE.BMP", bmpFile(picture));

        machine::Config config;
        config.drives.push_back({'B', folder.string()});
        startBenchScreenForReaders(config);
    }
    ~Screen() {
        machine::powerOff();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::FILE* file = std::fopen((folder / name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
};

void setPixelCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
    state.counters["pixels"] = benchmark::Counter(double(state.iterations()) * width * height,
                                                  benchmark::Counter::kIsRate);
}

void TrueColourBaselineMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> picture = makePicture();
    std::vector<uint8_t> copy(picture.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), picture.data(), picture.size());
        benchmark::ClobberMemory();
    }
    setPixelCounters(state);
}

// The readers' return values do not tell a load from a failure alike in every format, so
// the check is of the screen: what one load, untimed, leaves there. The dither's noise runs
// on from call to call: set back, every load draws the same screen.
template <typename Load> void loadRepeatedly(benchmark::State& state, Load load) {
    Screen screen;
    const uint64_t expected = expectedScreen(state, [&load] {
        resetDitherNoise();
        load();
    });
    for (auto _ : state) {
        resetDitherNoise();
        benchmark::DoNotOptimize(load());
    }
    checkScreen(state, expected);
    setPixelCounters(state);
}

void TargaTopDown24BitOnto8BitScreen(benchmark::State& state) {
    loadRepeatedly(state, [] {
        return readOntoScreen(process_targa_file, "B:\\TOPDOWN.TGA", keepImageOrigin);
    });
}
void TargaBottomUp24BitOnto8BitScreen(benchmark::State& state) {
    loadRepeatedly(state, [] {
        return readOntoScreen(process_targa_file, "B:\\BOTTOMUP.TGA", keepImageOrigin);
    });
}
void Bmp24BitOnto8BitScreen(benchmark::State& state) {
    loadRepeatedly(
        state, [] { return readOntoScreen(read_bmp_file, "B:\\PICTURE.BMP", keepImageOrigin); });
}

BENCHMARK(TrueColourBaselineMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(TargaTopDown24BitOnto8BitScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(TargaBottomUp24BitOnto8BitScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Bmp24BitOnto8BitScreen)->Unit(benchmark::kMillisecond);

} // namespace
