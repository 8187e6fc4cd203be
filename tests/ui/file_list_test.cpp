/*
 * Tests the file dialog's list over drives backed by host folders. The cases are a folder holding
 * more entries than the list can take, a directory path near its length limit, typed names turned
 * into full paths, and a typed path naming an existing file. Each test creates its files before
 * boot. Boot maps C: and E:, finds the drives, reads the current directory and sets the pattern to
 * *.*.
 */
#include "machine/machine.h"
#include "machine/machine_fixture.h"
#include "ui/file_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The dialog's list over drive C: mapped to a scratch folder, E: to a second one.
class FileListTest : public machinetest::PcTest {
  protected:
    machinetest::ScratchFolder scratch;

    void boot() {
        // E: is mapped onto this subfolder, so it is made before the drives are configured.
        scratch.folder("e");
        machine::Config config;
        config.drives = {{'C', scratch.path().string()}, {'E', (scratch.path() / "e").string()}};
        machine::boot(config);
        findDrives();
        readCurrentDirectory();
        std::strcpy(fileList.patternText, "*.*");
    }
    // Collects every entry's name in list order, including the root, parent and drive entries
    // alongside files.
    static std::vector<std::string> names() {
        std::vector<std::string> list;
        for (int i = 0; i < fileList.count; ++i) {
            list.emplace_back(fileList.entries[i].name);
        }
        return list;
    }
    static bool listed(const std::string& name) {
        const std::vector<std::string> list = names();
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(FileListTest, AFullFolderStillListsTheWayOut) {
    // 600 files are more than fileListCapacity holds, so the list fills up. The test checks that
    // the root, parent and both drive entries still get their places.
    for (int i = 0; i < 600; ++i) {
        scratch.file("big/F" + std::to_string(1000 + i) + ".RAW");
    }
    scratch.folder("big/inner");
    boot();
    std::strcpy(fileList.directoryText, "\\BIG");
    rescanFileList();
    EXPECT_EQ(fileList.count, fileListCapacity);
    for (const char* way : {"\\", "\\..", "C:\\", "E:\\"}) {
        EXPECT_TRUE(listed(way)) << way;
    }
    // Files get what remains after those four entries, and one fewer if INNER made the list.
    EXPECT_EQ(fileList.fileCount, fileListCapacity - 4 - (listed("\\INNER") ? 1 : 0));
    // The root has no parent, and its room goes to the folder's own entries.
    std::strcpy(fileList.directoryText, "\\");
    rescanFileList();
    EXPECT_FALSE(listed("\\.."));
    EXPECT_TRUE(listed("\\BIG"));
}

TEST_F(FileListTest, EnteringAFolderThatDoesNotFitIsRefused) {
    boot();
    std::string full = "\\";
    // Adds nine-character components while the total stays within 130. The path ends at 126
    // characters, since 9, 18, … 126 pass and 135 would not, so \TOOLONG no longer fits.
    while (full.size() + 9 <= 130) {
        full += full.size() == 1 ? "FOLDER01" : "\\FOLDER01";
    }
    std::strcpy(fileList.directoryText, full.c_str());
    EXPECT_FALSE(enterEntry({"\\TOOLONG", EntryKind::Directory}));
    EXPECT_EQ(std::string(fileList.directoryText), full);
    // Going up still works at full length and drops only the last component.
    EXPECT_TRUE(enterEntry({"\\..", EntryKind::Directory}));
    EXPECT_EQ(std::string(fileList.directoryText), full.substr(0, full.rfind('\\')));
}

TEST_F(FileListTest, ATypedDriveOrLeadingBackslashIsKeptAsTyped) {
    boot();
    std::strcpy(fileList.driveText, "C");
    std::strcpy(fileList.directoryText, "\\PICS");
    struct Case {
        const char* typed;
        const char* path;
    };
    // Relative names get the current drive and directory. A name with a drive is kept as typed,
    // lower case included. A leading backslash keeps the typed path on the current drive.
    const Case cases[] = {
        {"OUT.RAW", "C:\\PICS\\OUT.RAW"},         {"SUB\\OUT.RAW", "C:\\PICS\\SUB\\OUT.RAW"},
        {"E:\\TMP\\OUT.RAW", "E:\\TMP\\OUT.RAW"}, {"e:out.raw", "e:out.raw"},
        {"\\TMP\\OUT.RAW", "C:\\TMP\\OUT.RAW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        char path[200];
        buildPath(path, sizeof path, c.typed);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(FileListTest, ATypedPathThatExistsIsListedAsAFile) {
    scratch.file("e/OUT.RAW");
    boot();
    std::strcpy(fileList.patternText, "E:\\OUT.RAW");
    rescanFileList();
    // The typed path counts as a file as well as being listed.
    EXPECT_EQ(fileList.fileCount, 1);
    ASSERT_TRUE(listed("E:\\OUT.RAW"));
    const FileEntry& typed = fileList.entries[fileList.count - 3]; // before the drives
    EXPECT_STREQ(typed.name, "E:\\OUT.RAW");
    EXPECT_EQ(typed.kind, EntryKind::File);
}

} // namespace
