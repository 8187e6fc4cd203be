// The PGL display as the program drives it: the back-end started as start-up starts it
// on the emulated board, then driven through the driver table, each iteration ending
// with waitIdle so that the board's firmware has executed everything it was sent.
//   - a whole screen as one pixel block: through the host port (type 15, 1024 x 768,
//     goal: within 4 x memcpy of the same bytes), as row packets DBh through the
//     host-port queue (type 16, 1024 x 768) and through the shared-memory window
//     (type 2, 640 x 480);
//   - 10,000 short lines, one FFh packet each, on types 15 and 2, against memcpy of
//     the same packet bytes, packet by packet.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/pgl/pgl_board.h"
#include "support/screen_startup.h"

namespace {

constexpr int lineCount = 10000;
constexpr int lineLength = 16;
constexpr size_t linePacketBytes = 9; // FFh and four words

struct Screen {
    int width, height;
    size_t bytes() const { return size_t(width) * size_t(height); }
};
constexpr Screen largeScreen{1024, 768};
constexpr Screen smallScreen{640, 480};

void startPglBoard(int boardType) {
    machine::Config config;
    config.display = machine::DisplayKind::Pgl;
    config.pglBoard = boardType;
    if (startPglScreen(config) != 0) {
        throw std::runtime_error("the PGL screen did not start");
    }
}

void stopPglBoard() {
    graphicsDriver->shutdown();
    machine::powerOff();
}

// A picture without pixels of value 0, which a transparent board would leave out.
std::vector<uint8_t> picture(size_t bytes) {
    std::vector<uint8_t> pixels(bytes);
    uint32_t seed = 1;
    for (uint8_t& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = uint8_t(1 + (seed >> 16) % 255);
    }
    return pixels;
}

bool screenArrived(const std::vector<uint8_t>& source, const Screen& screen) {
    const std::vector<uint8_t>& frame = machine::pgl::board().frameBuffer;
    for (int y = 0; y < screen.height; ++y) {
        if (std::memcmp(frame.data() + size_t(y) * 1024, source.data() + size_t(y) * screen.width,
                        size_t(screen.width)) != 0) {
            return false;
        }
    }
    return true;
}

void copyScreen(benchmark::State& state, const Screen& screen) {
    const std::vector<uint8_t> source = picture(screen.bytes());
    std::vector<uint8_t> target(screen.bytes());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), screen.bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screen.bytes()));
}

void writeScreen(benchmark::State& state, int boardType, const Screen& screen) {
    startPglBoard(boardType);
    const std::vector<uint8_t> source = picture(screen.bytes());
    for (auto _ : state) {
        graphicsDriver->writeBlock(0, 0, int16_t(screen.width), int16_t(screen.height),
                                   source.data());
        graphicsDriver->waitIdle();
        benchmark::ClobberMemory();
    }
    if (!screenArrived(source, screen)) {
        state.SkipWithError("the screen did not arrive");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screen.bytes()));
    stopPglBoard();
}

void PglBackendBaselineMemcpyScreen1024(benchmark::State& state) {
    copyScreen(state, largeScreen);
}
BENCHMARK(PglBackendBaselineMemcpyScreen1024);

void PglBackendHostPortBlockType15(benchmark::State& state) {
    writeScreen(state, 15, largeScreen);
}
BENCHMARK(PglBackendHostPortBlockType15);

void PglBackendRowPacketsType16(benchmark::State& state) {
    writeScreen(state, 16, largeScreen);
}
BENCHMARK(PglBackendRowPacketsType16);

void PglBackendBaselineMemcpyScreen640(benchmark::State& state) {
    copyScreen(state, smallScreen);
}
BENCHMARK(PglBackendBaselineMemcpyScreen640);

void PglBackendRowPacketsType2(benchmark::State& state) {
    writeScreen(state, 2, smallScreen);
}
BENCHMARK(PglBackendRowPacketsType2);

struct Line {
    int16_t x0, y0, x1, y1;
};

// Lines of 16 pixels, each leaning its own way, spread over the screen.
std::vector<Line> shortLines(const Screen& screen) {
    std::vector<Line> lines(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        const int x = (i * 37) % (screen.width - lineLength);
        const int y = (i * 13) % (screen.height - lineLength);
        lines[size_t(i)] =
            Line{int16_t(x), int16_t(y), int16_t(x + lineLength - 1), int16_t(y + i % lineLength)};
    }
    return lines;
}

void PglBackendBaselineMemcpyLinePackets(benchmark::State& state) {
    const std::vector<Line> lines = shortLines(largeScreen);
    std::vector<uint8_t> packets(lineCount * linePacketBytes);
    uint8_t packet[linePacketBytes] = {0xFF};
    for (auto _ : state) {
        uint8_t* out = packets.data();
        for (const Line& line : lines) {
            std::memcpy(packet + 1, &line, sizeof line);
            std::memcpy(out, packet, linePacketBytes);
            out += linePacketBytes;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(PglBackendBaselineMemcpyLinePackets);

void drawLines(benchmark::State& state, int boardType, const Screen& screen) {
    startPglBoard(boardType);
    const std::vector<Line> lines = shortLines(screen);
    for (auto _ : state) {
        for (const Line& line : lines) {
            graphicsDriver->drawLine(line.x0, line.y0, line.x1, line.y1);
        }
        graphicsDriver->waitIdle();
        benchmark::ClobberMemory();
    }
    // The last line's far end, in the colour the back-end starts with.
    const Line& last = lines.back();
    if (machine::pgl::board().frameBuffer[size_t(last.y1) * 1024 + size_t(last.x1)] != 255) {
        state.SkipWithError("the lines were not drawn");
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    stopPglBoard();
}

void PglBackendLinesType15(benchmark::State& state) {
    drawLines(state, 15, largeScreen);
}
BENCHMARK(PglBackendLinesType15);

void PglBackendLinesType2(benchmark::State& state) {
    drawLines(state, 2, smallScreen);
}
BENCHMARK(PglBackendLinesType2);

} // namespace
