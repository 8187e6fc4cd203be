// The file dialog end to end where folders are deep, full or odd, and where a typed
// name says where to save.
#include "support/dialog_script.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A 4 x 4 RAW picture whose pixels are `base` + x + 4y.
std::string rawPicture(int base) {
    std::string bytes = {4, 0, 4, 0};
    for (int i = 0; i < 16; ++i) {
        bytes += char(base + i);
    }
    return bytes;
}
// Loaded with its corner dragged to (100, 100): pixel (1, 2) of the picture.
unsigned loadedPixel(const ProgramRun& run, const char* screenshot) {
    const Image image = readPng(run.folder / screenshot);
    return image.width == 640 ? image.pixel(101, 102) : 0xFFFFFFFFu;
}
const std::string placeAt100 = "click left 104 104\nidle 30\n";

TEST(DialogRun, AStartFolderSevenLevelsDeepIsTheDialogsFolder) {
    // More than the 63 characters DOS keeps of a current directory on C:: the PC gives
    // the folder a drive of its own, and the dialog lists it.
    const std::string deep = "PROJECTS/VORMEL/PICTURES/HOLIDAYS/SUMMER24/BEACHDAY/ORIGINAL";
    // "\", IN.RAW, then the drives.
    const std::string script = openDialog(loadItem) + typePattern("*.RAW") +
                               "screenshot dialog.png\n" + loadRow(1) + placeAt100 +
                               "screenshot loaded.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, {{"IN.RAW", rawPicture(40)}}, deep);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(loadedPixel(run, "loaded.png"), uniformColour(40 + 1 + 4 * 2));
}

TEST(DialogRun, AFullFolderStillOffersTheWayOut) {
    // 600 pictures in BIG; the one to load sits in the folder above.
    std::vector<InputFile> files;
    for (int i = 0; i < 600; ++i) {
        files.push_back({"F" + std::to_string(1000 + i) + ".RAW", rawPicture(200)});
    }
    files.push_back({"../KEEP.RAW", rawPicture(40)});
    // In BIG, row 1 is "\..". Above it: "\", "\..", "\BIG", KEEP.RAW, drives.
    const std::string script = openDialog(loadItem) + typePattern("*.RAW") +
                               "screenshot full.png\n" + clickRow(1) + loadRow(3) + placeAt100 +
                               "screenshot loaded.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {}, files, "BIG");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(loadedPixel(run, "loaded.png"), uniformColour(40 + 1 + 4 * 2));
}

TEST(DialogRun, ATypedDriveOrLeadingBackslashSavesWhereTyped) {
    const std::string markBox = "click right 320 240\nidle 30\nclick left " + mainItem(2) +
                                "\nidle 30\nclick left\nidle 30\nclick left 100 100\nidle 10\n"
                                "click left 107 103\nidle 30\n";
    // E: is SAVED. With "*.RAW" the list in the start folder is "\", "\..", "\SAVED",
    // C:, E:; on E: it is "\", "\SUB", OUT1.RAW, C:, E:.
    const std::string script = markBox + openDialog(saveItem) + typePattern("E:\\OUT1.RAW") +
                               clickOk + openDialog(saveItem) + typePattern("*.RAW") + clickRow(4) +
                               clickRow(1) + "screenshot sub.png\n" + typePattern("\\OUT2.RAW") +
                               clickOk + openDialog(saveItem) + typePattern("OUT3.RAW") + clickOk +
                               keyThenClick;
    const ProgramRun run =
        runProgram(script, {"--drive=E:SAVED"}, {{"SAVED/SUB/KEEP.TXT", "keep"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::filesystem::path saved = run.folder / "SAVED";
    EXPECT_EQ(readFile(saved / "OUT1.RAW").size(), 4u + 8 * 4);
    EXPECT_EQ(readFile(saved / "OUT2.RAW").size(), 4u + 8 * 4);
    EXPECT_EQ(readFile(saved / "SUB/OUT3.RAW").size(), 4u + 8 * 4);
    EXPECT_FALSE(std::filesystem::exists(saved / "SUB/OUT2.RAW"));
}

TEST(DialogRun, LoadAndSaveKeepPatternsOfTheirOwn) {
    const std::string markBox = "click right 320 240\nidle 30\nclick left " + mainItem(2) +
                                "\nidle 30\nclick left\nidle 30\nclick left 100 100\nidle 10\n"
                                "click left 107 103\nidle 30\n";
    // The pointer leaves the pattern line before a screenshot shows it.
    const auto shot = [](const char* name) {
        return "move 320 240\nidle 10\nscreenshot " + std::string(name) + "\n";
    };
    // With "*.RAW": "\", "\..", IN.RAW, OUT.RAW, C:\.
    const std::string script =
        openDialog(loadItem) + typePattern("*.RAW") + shot("load_typed.png") + clickCancel +
        markBox + openDialog(saveItem) + typePattern("OUT.RAW") + shot("save_typed.png") + clickOk +
        openDialog(loadItem) + "screenshot load_again.png\n" + loadRow(2) + placeAt100 +
        "screenshot loaded.png\n" + openDialog(saveItem) + "screenshot save_again.png\n" +
        clickCancel + keyThenClick;
    const ProgramRun run = runProgram(script, {}, {{"IN.RAW", rawPicture(40)}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(readFile(run.folder / "OUT.RAW").size(), 4u + 8 * 4);
    EXPECT_EQ(loadedPixel(run, "loaded.png"), uniformColour(40 + 1 + 4 * 2));
    // The pattern line, rows 155 to 180 of the dialog at (232, 92), as each dialog left it.
    auto patternLine = [&](const char* screenshot) {
        const Image image = readPng(run.folder / screenshot);
        std::vector<unsigned> pixels;
        for (int y = 155; y <= 180 && image.width == 640; ++y) {
            for (int x = 232; x < 408; ++x) {
                pixels.push_back(image.pixel(x, y));
            }
        }
        return pixels;
    };
    EXPECT_FALSE(patternLine("load_typed.png").empty());
    EXPECT_EQ(patternLine("load_again.png"), patternLine("load_typed.png"));
    EXPECT_EQ(patternLine("save_again.png"), patternLine("save_typed.png"));
    EXPECT_NE(patternLine("save_again.png"), patternLine("load_again.png"));
}

// A folder of its own for what the run's folder cannot hold, removed afterwards.
class HostFolder {
  public:
    HostFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "VFXXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("no folder");
        }
        path_ = pattern;
    }
    ~HostFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST(DialogRun, AFifoTypedOrClickedIsAFileThatCannotBeOpened) {
    HostFolder folder;
    ASSERT_EQ(mkfifo((folder.path() / "PIPE.RAW").c_str(), 0600), 0);
    std::ofstream(folder.path() / "GOOD.RAW", std::ios::binary) << rawPicture(40);
    // On E: with "*.RAW": "\", GOOD.RAW, PIPE.RAW, C:, E:.
    const std::string script =
        openDialog(loadItem) + typePattern("E:\\PIPE.RAW") + "screenshot typed.png\n" +
        clickCancel + openDialog(loadItem) + typePattern("*.RAW") + clickRow(3) + loadRow(2) +
        openDialog(loadItem) + loadRow(1) + placeAt100 + "screenshot loaded.png\n" + keyThenClick;
    const ProgramRun run = runProgram(script, {"--drive=E:" + folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(loadedPixel(run, "loaded.png"), uniformColour(40 + 1 + 4 * 2));
}

} // namespace
