// The seed fill: the 4-connected area of the seed's value inside the clip, each pixel
// drawn once, ending whatever the operation does (one that changes nothing included).
#include "machine/raster/raster_canvas.h"

#include "machine/raster/raster_internal.h"

#include <cstdlib>
#include <deque>

namespace {

using namespace machinetest;
using raster::RasterOp;
using raster::Rect;

TEST(RasterSeedFill, FillsAroundHolesAndStopsAtDiagonals) {
    Canvas canvas = Canvas::fromArt({
        "..........#.......",
        ".######...#..###..",
        ".#....#...#..#.#..",
        ".#.##.#...#..###..",
        ".#....#....#......",
        ".######.....#.....",
        "...........#.#....",
        "..........#...#...",
        "...........#.#....",
        "............#.....",
    });
    raster::seedFill(canvas.surface, canvas.state(2), 0, 0);
    EXPECT_EQ(canvas.art(), joined({
                                "2222222222#.......",
                                "2######222#..###..",
                                "2#....#222#..#.#..",
                                "2#.##.#222#..###..",
                                "2#....#2222#......",
                                "2######22222#.....",
                                "22222222222#.#....",
                                "2222222222#...#...",
                                "22222222222#.#....",
                                "222222222222#.....",
                            }));
    // The hole inside the ring and the diamond's inside are areas of their own.
    raster::seedFill(canvas.surface, canvas.state(3), 12, 7);
    EXPECT_EQ(canvas.at(12, 6), 3u);
    EXPECT_EQ(canvas.at(2, 2), 0u);
    EXPECT_TRUE(canvas.guardsIntact());
}

// An operation that leaves the pixels as they were, or turns them back into the seed's
// value, must not make the fill go round for ever; XOR shows that no pixel is drawn twice.
TEST(RasterSeedFill, EndsWhateverTheOperationDoes) {
    const std::vector<std::string> shape = {
        "#####.....", "#...#.###.", "#.#.#.#.#.", "#...#.###.", "#####.....",
    };
    struct Case {
        RasterOp op;
        uint32_t colour;
        bool transparent;
        char result; // what the area around the squares becomes
    };
    const Case cases[] = {
        {RasterOp::Dest, 5, false, '.'},         {RasterOp::Source, 0, false, '.'},
        {RasterOp::SourceOrDest, 0, false, '.'}, {RasterOp::SourceAndDest, 7, false, '.'},
        {RasterOp::Max, 0, false, '.'},          {RasterOp::Xor, 4, false, '4'},
        {RasterOp::Source, 0, true, '.'},        {RasterOp::NotDest, 0, true, '.'},
        {RasterOp::NotDest, 1, true, '?'},       {RasterOp::Add, 6, false, '6'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " colour " << c.colour);
        Canvas canvas = Canvas::fromArt(shape);
        raster::DrawState state = canvas.state(c.colour, c.op);
        state.transparent = c.transparent;
        raster::seedFill(canvas.surface, state, 5, 0);
        std::vector<std::string> expected = shape;
        const char result = c.result == '?' ? char(0xFF) : c.result;
        for (int y = 0; y < 5; ++y) {
            for (int x = 5; x < 10; ++x) {
                // The area is the column of 0s at x = 5, the rows above and below the right
                // square, and the column at x = 9.
                const bool inArea = x == 5 || x == 9 || y == 0 || y == 4;
                if (inArea) {
                    expected[size_t(y)][size_t(x)] = result;
                }
            }
        }
        Canvas expectedCanvas = Canvas::fromArt(expected);
        EXPECT_EQ(canvas.art(), expectedCanvas.art());
    }
}

TEST(RasterSeedFill, StaysInsideTheClip) {
    Canvas canvas = Canvas::fromArt({
        "........",
        "..####..",
        "..#..#..",
        "..####..",
        "........",
    });
    raster::DrawState state = canvas.state(2);
    state.clip = Rect{1, 1, 6, 3};
    raster::seedFill(canvas.surface, state, 1, 2);
    // The column at x = 6 is cut off by the clip; a seed outside the clip fills nothing.
    raster::seedFill(canvas.surface, state, 0, 0);
    raster::seedFill(canvas.surface, state, 3, 4);
    EXPECT_EQ(canvas.art(), joined({
                                "........",
                                ".2####..",
                                ".2#..#..",
                                ".2####..",
                                "........",
                            }));
}

// The 4-connected area by a plain breadth-first search, as the reference.
std::vector<bool> areaOf(const Canvas& canvas, int seedX, int seedY, const Rect& clip) {
    const int width = canvas.surface.width, height = canvas.surface.height;
    std::vector<bool> in(size_t(width * height), false);
    const uint32_t value = canvas.at(seedX, seedY);
    std::deque<std::pair<int, int>> queue{{seedX, seedY}};
    in[size_t(seedY * width + seedX)] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const std::pair<int, int> neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (nx < clip.x || nx >= clip.x + clip.width || ny < clip.y ||
                ny >= clip.y + clip.height || in[size_t(ny * width + nx)] ||
                canvas.at(nx, ny) != value) {
                continue;
            }
            in[size_t(ny * width + nx)] = true;
            queue.push_back({nx, ny});
        }
    }
    return in;
}

// Random boards of two values in every pixel size, sparse and dense, values that differ only in
// their high byte, and a stack of waiting spans so small that they overflow into the waiting
// bitmap: the fill covers the area the reference finds, each pixel once.
TEST(RasterSeedFill, CoversExactlyTheConnectedArea) {
    srand(5);
    for (int trial = 0; trial < 120; ++trial) {
        const int bytesPerPixel = trial % 3 == 0 ? 1 : trial % 3 == 1 ? 2 : 4;
        const int width = 5 + rand() % 200, height = 3 + rand() % 40;
        const uint32_t other = bytesPerPixel == 1 ? 1 : bytesPerPixel == 2 ? 0x100 : 0x1000000;
        // Sparse boards give long runs, searched many pixels at a time.
        const int density = trial % 4 == 0 ? 1 + rand() % 4 : 20 + rand() % 30;
        Canvas canvas(width, height, bytesPerPixel);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (rand() % 100 < density) {
                    canvas.set(x, y, other);
                }
            }
        }
        const int seedX = rand() % width, seedY = rand() % height;
        const Rect clip =
            trial % 2 == 0 ? Rect{0, 0, width, height} : Rect{1, 1, width - 2, height - 2};
        if (seedX < clip.x || seedX >= clip.x + clip.width || seedY < clip.y ||
            seedY >= clip.y + clip.height) {
            continue;
        }
        const std::vector<bool> area = areaOf(canvas, seedX, seedY, clip);
        const uint32_t seedValue = canvas.at(seedX, seedY);
        for (size_t stackLimit : {size_t(1), size_t(3), size_t(100000)}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", stack " << stackLimit);
            Canvas filled(width, height, bytesPerPixel);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    filled.set(x, y, canvas.at(x, y));
                }
            }
            const RasterOp op = trial % 5 < 2 ? RasterOp::Source : RasterOp::Xor;
            raster::DrawState state = filled.state(0x5A, op);
            state.clip = clip;
            raster::seedFillWithStackLimit(filled.surface, state, seedX, seedY, stackLimit);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool in = area[size_t(y * width + x)];
                    const uint32_t drawn = op == RasterOp::Source ? 0x5A : seedValue ^ 0x5A;
                    ASSERT_EQ(filled.at(x, y), in ? drawn : canvas.at(x, y))
                        << "at " << x << "," << y << "\n"
                        << canvas.art();
                }
            }
            ASSERT_TRUE(filled.guardsIntact());
        }
    }
}

} // namespace
