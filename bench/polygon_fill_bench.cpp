// Converting and filling a polygon of 1000 vertices that covers most of the 1024 x 768
// screen, against its baseline: drawLine of the very spans the conversion fills, with
// nothing converted. The conversion should add at most twice the fill's own cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "bench_screen.h"
#include "edit/span_table.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"

namespace {

constexpr int vertexCount = 1000;

// A star of 500 points round the screen's centre, between ellipses of 500 x 380 and
// 430 x 320 pixels: thin spikes give rows of many crossings.
std::vector<int16_t> starPolygon() {
    std::vector<int16_t> points;
    for (int i = 0; i <= vertexCount; ++i) {
        const double angle = 2 * M_PI * (i % vertexCount) / vertexCount;
        const bool outer = i % 2 == 0;
        points.push_back(int16_t(512 + std::lround((outer ? 500 : 430) * std::cos(angle))));
        points.push_back(int16_t(384 + std::lround((outer ? 380 : 320) * std::sin(angle))));
    }
    return points;
}

// The conversion reports every polygon on the text screen; here that goes nowhere. While
// the PC runs, stdout hands its writes on to the process's own buffered stream, so every
// stream is flushed on the way in and out.
class QuietTextScreen {
  public:
    QuietTextScreen() {
        std::fflush(nullptr);
        kept = dup(1);
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        dup2(fileno(nowhere), 1);
        std::fclose(nowhere);
    }
    ~QuietTextScreen() {
        std::fflush(nullptr);
        dup2(kept, 1);
        close(kept);
    }

  private:
    int kept;
};

struct Session {
    Session() { startBenchScreen(machine::Config{}); }
    ~Session() { machine::powerOff(); }
};

struct Span {
    int16_t xa, xb, y;
    bool operator==(const Span&) const = default;
};
void collectSpan(int16_t xa, int16_t xb, int16_t y, void* spans) {
    static_cast<std::vector<Span>*>(spans)->push_back({xa, xb, y});
}

// The spans of the polygon converted last.
std::vector<Span> currentSpans() {
    std::vector<Span> spans;
    walkSpans(collectSpan, &spans);
    return spans;
}

void PolygonSpansBaseline(benchmark::State& state) {
    Session session;
    const std::vector<int16_t> star = starPolygon();
    std::vector<Span> spans;
    {
        QuietTextScreen quiet;
        convertPolygon(vertexCount, star.data(), 0);
    }
    walkSpans(collectSpan, &spans);
    int64_t pixels = 0;
    for (const Span& span : spans) {
        pixels += span.xb - span.xa + 1;
    }
    auto round = [&spans](int16_t colour) {
        graphicsDriver->setColour(colour);
        for (const Span& span : spans) {
            graphicsDriver->drawLine(span.xa, span.y, span.xb, span.y);
        }
    };
    int16_t colour = 0;
    for (auto _ : state) {
        colour = nextFillColour(colour);
        round(colour);
    }
    if (!screenMatchesOneRound([&] { round(colour); })) {
        state.SkipWithError("the screen is not what one round of spans draws");
    }
    state.counters["spans"] = double(spans.size());
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(PolygonSpansBaseline);

// Argument: 1 converts and fills, 0 only converts.
void PolygonConvert(benchmark::State& state) {
    Session session;
    const std::vector<int16_t> star = starPolygon();
    const int16_t draw = int16_t(state.range(0));
    QuietTextScreen quiet;
    // The star's spans, converted once untimed; then a triangle's take their place, so
    // that the star's are found afterwards only if the timed conversions made them.
    convertPolygon(vertexCount, star.data(), 0);
    const std::vector<Span> expectedSpans = currentSpans();
    const int16_t triangle[] = {10, 10, 100, 10, 10, 100, 10, 10};
    convertPolygon(3, triangle, 0);
    auto round = [&star, draw](int16_t colour) {
        graphicsDriver->setColour(colour);
        convertPolygon(vertexCount, star.data(), draw);
    };
    int16_t colour = 0;
    for (auto _ : state) {
        colour = nextFillColour(colour);
        round(colour);
    }
    if (expectedSpans.empty() || currentSpans() != expectedSpans) {
        state.SkipWithError("the polygon's spans are not all there");
    } else if (draw != 0 && !screenMatchesOneRound([&] { round(colour); })) {
        state.SkipWithError("the screen is not what one filled polygon draws");
    }
}
BENCHMARK(PolygonConvert)->Arg(1)->Arg(0);

} // namespace
