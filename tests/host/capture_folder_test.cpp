/*
 * Checks how host::nextCaptureFile picks the next picture name in a folder: one past the highest
 * vormelNNNN.png number found, whatever the case of the name. Any other name is skipped, a missing
 * or empty folder gives 0001, and the number gains a fifth digit after 9999. Each test makes its
 * files with touch and reads the chosen name with next.
 */
#include "host/capture_folder.h"

#include "support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class CaptureFolder : public testing::Test {
  protected:
    void touch(const char* name) { std::ofstream(folder_ / name) << "x"; }
    std::string next() { return host::nextCaptureFile(folder_).filename().string(); }

    // A folder of each test's own: ctest runs these tests side by side.
    ScratchFolder scratch_;
    // Set from scratch_, which is declared above it and so is built first.
    std::filesystem::path folder_ = scratch_.path();
};

TEST_F(CaptureFolder, StartsAtOneInAnEmptyOrMissingFolder) {
    EXPECT_EQ(next(), "vormel0001.png");
    EXPECT_EQ(host::nextCaptureFile(folder_ / "missing").filename(), "vormel0001.png");
}

TEST_F(CaptureFolder, NumbersOnFromTheHighestNotTheCount) {
    touch("vormel0002.png");
    touch("VORMEL0041.PNG");
    touch("vormel0007.png");
    EXPECT_EQ(next(), "vormel0042.png");
}

TEST_F(CaptureFolder, IgnoresOtherNames) {
    touch("vormel0005.png");
    for (const char* name : {"vormel9999.jpg", "vormel12.png", "vormel00x9.png", "other0100.png",
                             "vormel0100.png.bak", "xvormel0100.png"}) {
        touch(name);
    }
    EXPECT_EQ(next(), "vormel0006.png");
}

TEST_F(CaptureFolder, GrowsADigitPastNineThousandNineHundredNinetyNine) {
    touch("vormel9999.png");
    EXPECT_EQ(next(), "vormel10000.png");
    touch("vormel10000.png");
    EXPECT_EQ(next(), "vormel10001.png");
}

} // namespace
