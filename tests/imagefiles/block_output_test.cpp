// Which routine writes an image's indexed rows, by the depth of the mode in use. Modes of
// fewer than 8 bits (the 16-colour modes of some boards) take one index per byte like the
// 8-bit ones: no depth may leave a load without a routine.
#include "imagefiles/block_output.h"

#include <gtest/gtest.h>

TEST(BlockOutputTest, EveryDepthHasItsRoutine) {
    struct Case {
        int bitsPerPixel;
        BlockOutputRoutine indexed, uniform;
    };
    const Case cases[] = {
        {4, blockOutputIndexed8, blockOutputUniform8},
        {8, blockOutputIndexed8, blockOutputUniform8},
        {16, blockOutputIndexed16, blockOutputUniform16},
        {24, blockOutputTrueColour, blockOutputTrueColour},
        {32, blockOutputTrueColour, blockOutputTrueColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        EXPECT_EQ(blockOutputFor(c.bitsPerPixel, PaletteUse::Indexed), c.indexed);
        EXPECT_EQ(blockOutputFor(c.bitsPerPixel, PaletteUse::Uniform), c.uniform);
    }
}
