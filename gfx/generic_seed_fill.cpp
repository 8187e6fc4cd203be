// The generic layer's area fill: runs along each row from a seed, with seeds for the
// rows above and below kept on a stack.
//
// Every pixel the fill has passed is marked in a map of the screen, and a marked pixel
// never matches again. The fill so ends whatever the plot does to a pixel: a raster
// operation that leaves it unchanged, or a viewport that clips it away, would
// otherwise let the same run be found and pushed for ever. Each passed pixel pushes at
// most one seed above and one below, so the stack, which grows as needed, stays below
// twice the number of pixels on the screen.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"

#include <cstddef>
#include <vector>

namespace {

struct Seed {
    int16_t x, y;
};

class SeedFill {
  public:
    SeedFill(uint32_t target, uint32_t fill)
        : target(target), fill(fill), width(int32_t(screenMaxX) + 1),
          passed(size_t(width) * (int32_t(screenMaxY) + 1), false) {}

    void run(int16_t x, int16_t y) {
        seeds.push_back(Seed{x, y});
        while (!seeds.empty()) {
            const Seed seed = seeds.back();
            seeds.pop_back();
            fillRun(seed);
        }
    }

  private:
    // A pixel off the screen reads as the fill colour, which ends a run at the edge.
    bool matches(int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x > screenMaxX || y > screenMaxY) {
            return false;
        }
        if (passed[size_t(y) * width + x]) {
            return false;
        }
        const uint32_t pixel = genericReadPixel(int16_t(x), int16_t(y));
        return pixel == target && pixel != fill;
    }

    // A neighbour row gets one seed per stretch of matching pixels beside the run.
    void lookAt(int32_t x, int32_t y, bool& pushed) {
        if (matches(x, y)) {
            if (!pushed) {
                seeds.push_back(Seed{int16_t(x), int16_t(y)});
                pushed = true;
            }
        } else {
            pushed = false;
        }
    }

    void walk(int32_t x, int32_t y, int32_t step) {
        bool pushedBelow = false, pushedAbove = false;
        while (matches(x, y)) {
            passed[size_t(y) * width + x] = true;
            genericPlotPixel(int16_t(x), int16_t(y));
            lookAt(x, y + 1, pushedBelow);
            lookAt(x, y - 1, pushedAbove);
            x += step;
        }
    }

    void fillRun(Seed seed) {
        walk(seed.x, seed.y, 1);
        walk(int32_t(seed.x) - 1, seed.y, -1);
    }

    uint32_t target, fill;
    int32_t width;
    std::vector<bool> passed;
    std::vector<Seed> seeds;
};

} // namespace

void genericSeedFill(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x > screenMaxX || y > screenMaxY) {
        return;
    }
    const uint32_t target = genericReadPixel(x, y);
    if (target == genericState.colour) {
        return;
    }
    SeedFill(target, genericState.colour).run(x, y);
}
