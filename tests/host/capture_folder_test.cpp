#include "host/capture_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class CaptureFolder : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) / "capture_folder_test";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void touch(const char* name) { std::ofstream(folder_ / name) << "x"; }
    std::string next() { return host::nextCaptureFile(folder_).filename().string(); }

    std::filesystem::path folder_;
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
