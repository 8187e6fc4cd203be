// Remove, rename and exclusive creation through the PC's DOS, and a drive whose disk
// fills up: what a save needs to put a new file in the place of an old one.
#include "machine/machine_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using machinetest::PcTest;
using machinetest::ScratchFolder;

class RemoveRenameTest : public PcTest {
  protected:
    ScratchFolder scratch;

    void SetUp() override {
        scratch.file("drive/OLD.RAW", "old");
        scratch.file("drive/NEW.TMP", "new");
        scratch.file("drive/Long Picture.raw", "long");
        scratch.file("drive/SUB/INNER.TXT", "inner");
        scratch.file("other/ELSE.TXT", "else");
        boot({});
    }
    void boot(const std::vector<std::pair<char, uint64_t>>& diskSpace) {
        machine::powerOff();
        machine::Config config;
        config.drives = {{'C', (scratch.path() / "drive").string()},
                         {'D', (scratch.path() / "other").string()},
                         {'X', "/dev"}};
        config.diskSpace = diskSpace;
        machine::boot(config);
    }
    std::vector<std::string> names(const std::string& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path() / folder)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Writes `bytes` into a new file; whether every byte went out and the close held.
    static bool write(const char* dosPath, const std::string& bytes) {
        std::FILE* file = pc::dosOpen(dosPath, "wb");
        if (!file) {
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && written;
    }
};

TEST_F(RemoveRenameTest, ARenameReplacesAFileInPlaceUnderItsHostName) {
    namespace fs = std::filesystem;
    fs::permissions(scratch.path() / "drive/OLD.RAW",
                    fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(pc::dosRename("new.tmp", "C:\\OLD.RAW"), 0);
    EXPECT_EQ(scratch.read("drive/OLD.RAW"), "new");
    // The new file is no more open to others than the old one was.
    EXPECT_EQ(fs::status(scratch.path() / "drive/OLD.RAW").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "drive/NEW.TMP"));

    // An alias names the host file that takes the new contents.
    scratch.file("drive/NEW.TMP", "newer");
    EXPECT_EQ(pc::dosRename("NEW.TMP", "LONGPI~1.RAW"), 0);
    EXPECT_EQ(scratch.read("drive/Long Picture.raw"), "newer");

    // A name nobody has yet is taken as given.
    scratch.file("drive/NEW.TMP", "fresh");
    EXPECT_EQ(pc::dosRename("NEW.TMP", "SUB\\Fresh.RAW"), 0);
    EXPECT_EQ(scratch.read("drive/SUB/Fresh.RAW"), "fresh");
    EXPECT_EQ(names("drive"), (std::vector<std::string>{"Long Picture.raw", "OLD.RAW", "SUB"}));
}

TEST_F(RemoveRenameTest, WhatIsNoFileOnTheSameDriveIsNeitherRenamedNorReplaced) {
    const char* const refused[][2] = {
        {"MISSING.TMP", "OLD.RAW"},  // nothing to rename
        {"SUB", "FOLDER"},           // a folder
        {"NEW.TMP", "SUB"},          // a folder in the way
        {"NEW.TMP", "D:\\ELSE.TXT"}, // another drive
        {"NEW.TMP", "NOFOLDER\\OLD.RAW"},
        {"NEW.TMP", "BAD*.RAW"},
        {nullptr, "OLD.RAW"},
        {"NEW.TMP", nullptr},
    };
    for (const auto& names : refused) {
        SCOPED_TRACE(names[0] ? names[0] : "null");
        SCOPED_TRACE(names[1] ? names[1] : "null");
        EXPECT_EQ(pc::dosRename(names[0], names[1]), -1);
    }
    EXPECT_EQ(scratch.read("drive/NEW.TMP"), "new");
    EXPECT_EQ(scratch.read("drive/OLD.RAW"), "old");
    EXPECT_EQ(scratch.read("other/ELSE.TXT"), "else");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "drive/SUB"));

    // A device is no file to replace.
    boot({});
    scratch.file("drive/NEW.TMP", "new");
    std::filesystem::create_symlink("/dev/null", scratch.path() / "drive/NULL.RAW");
    EXPECT_EQ(pc::dosRename("NEW.TMP", "NULL.RAW"), -1);
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() / "drive/NULL.RAW"));
}

TEST_F(RemoveRenameTest, RemoveTakesFilesOnly) {
    EXPECT_EQ(pc::dosRemove("old.raw"), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "drive/OLD.RAW"));
    for (const char* name : {"OLD.RAW", "SUB", "X:\\NULL", "Q:\\OLD.RAW", "BAD*.RAW"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pc::dosRemove(name), -1);
    }
    EXPECT_EQ(pc::dosRemove(nullptr), -1);
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "drive/SUB"));
}

TEST_F(RemoveRenameTest, ExclusiveCreationOpensNoFileThatExists) {
    EXPECT_EQ(pc::dosOpen("old.raw", "wbx"), nullptr);
    EXPECT_EQ(pc::dosOpen("LONGPI~1.RAW", "wbx"), nullptr);
    EXPECT_EQ(scratch.read("drive/OLD.RAW"), "old");
    EXPECT_EQ(scratch.read("drive/Long Picture.raw"), "long");
    std::FILE* file = pc::dosOpen("BRAND.NEW", "wbx");
    ASSERT_NE(file, nullptr);
    std::fputs("made", file);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(scratch.read("drive/BRAND.NEW"), "made");
}

// The disk's space is counted over every file of the drive in the run: a write that
// finds it gone fails, the bytes before it stay, and other drives write on.
TEST_F(RemoveRenameTest, AFullDiskFailsTheWriteThatFindsNoRoom) {
    boot({{'C', 10}});
    EXPECT_TRUE(write("FIRST.RAW", "123456"));
    EXPECT_FALSE(write("SECOND.RAW", "abcdef"));
    EXPECT_EQ(scratch.read("drive/FIRST.RAW"), "123456");
    EXPECT_EQ(scratch.read("drive/SECOND.RAW"), "abcd");
    EXPECT_FALSE(write("THIRD.RAW", "x"));
    EXPECT_TRUE(write("THIRD.RAW", "")); // an empty file takes no room
    EXPECT_TRUE(write("D:\\ELSE.TXT", std::string(100, 'e')));
    // What is on the disk still reads, and text mode fails as binary does.
    std::FILE* file = pc::dosOpen("FIRST.RAW", "r");
    ASSERT_NE(file, nullptr);
    char read[8] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, file), 6u);
    std::fclose(file);
    EXPECT_EQ(std::string(read), "123456");
    file = pc::dosOpen("NOTES.TXT", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("line\n", file);
    EXPECT_NE(std::fclose(file), 0);

    // A disk with room for exactly what is written takes it all.
    boot({{'C', 6}});
    EXPECT_TRUE(write("EXACT.RAW", "654321"));
    EXPECT_EQ(scratch.read("drive/EXACT.RAW"), "654321");
}

} // namespace
