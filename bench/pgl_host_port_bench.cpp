// The PGL board's host port: a whole 1024 x 768 screen of 8-bit pixels written, and read
// back, row by row as the program's block routines move it (the address registers set,
// then one word string through the data register per row), against memcpy of the same
// 768 KB (goal: within 4 x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/machine.h"
#include "machine/pc.h"

namespace {

constexpr int screenWidth = 1024, screenHeight = 768;
constexpr size_t screenBytes = size_t(screenWidth) * screenHeight;
constexpr uint16_t addressLow = 0x210, addressHigh = 0x212, data = 0x214;

std::vector<uint16_t> picture() {
    std::vector<uint16_t> words(screenBytes / 2);
    uint32_t seed = 1;
    for (uint16_t& word : words) {
        seed = seed * 1103515245u + 12345u;
        word = uint16_t(seed >> 16);
    }
    return words;
}

void bootBoard() {
    machine::Config config;
    config.display = machine::DisplayKind::Pgl;
    config.pglBoard = 15;
    machine::boot(config);
}

void setAddress(uint32_t address) {
    pc::outpw(addressLow, uint16_t(address));
    pc::outpw(addressHigh, uint16_t(address >> 16));
}

// One screen through the data register, row by row.
void writeScreen(const std::vector<uint16_t>& source) {
    for (int y = 0; y < screenHeight; ++y) {
        setAddress(uint32_t(y) * 8192);
        pc::outpwString(data, source.data() + size_t(y) * screenWidth / 2, screenWidth / 2);
    }
}

void readScreen(std::vector<uint16_t>& destination) {
    for (int y = 0; y < screenHeight; ++y) {
        setAddress(uint32_t(y) * 8192);
        pc::inpwString(data, destination.data() + size_t(y) * screenWidth / 2, screenWidth / 2);
    }
}

void PglHostPortBaselineMemcpy(benchmark::State& state) {
    const std::vector<uint16_t> source = picture();
    std::vector<uint8_t> screen(screenBytes);
    for (auto _ : state) {
        std::memcpy(screen.data(), source.data(), screenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(PglHostPortBaselineMemcpy);

void PglHostPortWriteScreen(benchmark::State& state) {
    bootBoard();
    const std::vector<uint16_t> source = picture();
    for (auto _ : state) {
        writeScreen(source);
        benchmark::ClobberMemory();
    }
    std::vector<uint16_t> written(source.size());
    readScreen(written);
    if (written != source) {
        state.SkipWithError("the screen did not arrive");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
    machine::powerOff();
}
BENCHMARK(PglHostPortWriteScreen);

void PglHostPortReadScreen(benchmark::State& state) {
    bootBoard();
    const std::vector<uint16_t> source = picture();
    writeScreen(source);
    std::vector<uint16_t> destination(screenBytes / 2);
    for (auto _ : state) {
        readScreen(destination);
        benchmark::ClobberMemory();
    }
    if (destination != source) {
        state.SkipWithError("the screen was not read back");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
    machine::powerOff();
}
BENCHMARK(PglHostPortReadScreen);

} // namespace
