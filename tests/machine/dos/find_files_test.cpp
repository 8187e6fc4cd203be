/*
 * Tests DOS wildcard matching directly, and find-first/find-next (interrupt 0x21 functions 0x4E
 * and 0x4F) against a scratch folder mapped as C:. The fixture's SetUp makes the files, boots, and
 * points the transfer area at its own 128-byte array. Its find method calls find-first, then
 * find-next until carry is set, and after each success copies the name at offset 0x1E and the
 * attribute at 0x15 of that area. The tests compare the names, attributes, size and error codes
 * this yields.
 */
#include "machine/machine_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace machine::dos {
bool matchesPattern(std::string_view pattern, std::string_view dosName);
}

namespace {

using machinetest::PcTest;
using machinetest::ScratchFolder;

TEST(WildcardTest, NameAndExtensionMatchFieldByField) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Pattern and name are compared as an eight-character name field and a three-character
    // extension field, with case ignored. A * fills the rest of its field, and anything after it
    // in that field is ignored. A ? matches any character, including the padding after a short
    // name. Characters beyond a field's width are dropped. "*" with no dot matches only names
    // without an extension, and an empty pattern matches nothing.
    const Case cases[] = {
        {"*.*", "IMAGE.GIF", true},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*", "IMAGE.GIF", false},
        {"*.GIF", "IMAGE.GIF", true},
        {"*.gif", "IMAGE.GIF", true},
        {"*.GIF", "IMAGE.GIFF", true}, // the extension field holds three characters
        {"*.GIF", "IMAGE.PCX", false},
        {"?MAGE.GIF", "IMAGE.GIF", true},
        {"IM?.GIF", "IMAGE.GIF", false},
        {"IMAGE?.GIF", "IMAGE.GIF", true},
        {"A*.G*", "ABC.GIF", true},
        {"A*X.GIF", "ABC.GIF", true}, // * ends the field
        {"*.", "README", true},
        {"*.", "IMAGE.GIF", false},
        {"LONGNAMES.GIF", "LONGNAME.GIF", true},
        {"*.*", "..", true},
        {"*.*", ".", true},
        {"*.GIF", "..", false},
        {"", "IMAGE.GIF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.name);
        EXPECT_EQ(machine::dos::matchesPattern(c.pattern, c.name), c.matches);
    }
}

class FindFilesTest : public PcTest {
  protected:
    ScratchFolder scratch;
    // SetUp hands this array to function 0x1A, so every find call fills it.
    uint8_t area[128] = {};

    // b.gif holds five bytes for the size check. .hidden and the pics folder appear only when the
    // hidden (0x02) or directory (0x10) attribute bit is asked for.
    void SetUp() override {
        scratch.file("b.gif", "12345");
        scratch.file("a.gif");
        scratch.file("c.txt");
        scratch.file(".hidden");
        scratch.file("pics/old.gif");
        machine::Config config;
        config.drives = {{'C', scratch.path().string()}};
        machine::boot(config);
        pc::Regs regs;
        regs.ax = 0x1A00;
        regs.buffer = area;
        pc::intr(0x21, regs);
    }

    struct Found {
        std::string name;
        uint8_t attribute;
    };
    // Every entry find first/next gives, or the error code of find first.
    std::vector<Found> find(const char* pattern, uint16_t attributes, uint16_t* error = nullptr) {
        std::vector<Found> found;
        pc::Regs regs;
        regs.ax = 0x4E00;
        regs.cx = attributes;
        regs.buffer = const_cast<char*>(pattern);
        pc::intr(0x21, regs);
        if (error) {
            *error = regs.carry ? regs.ax : 0;
        }
        // The cap of 100 entries stops the loop should find-next never set carry.
        while (!regs.carry && found.size() < 100) {
            found.push_back({reinterpret_cast<const char*>(area + 0x1E), area[0x15]});
            regs = {};
            regs.ax = 0x4F00;
            pc::intr(0x21, regs);
        }
        // Only checked when something was found; a failed find-first reports through error
        // instead.
        if (!found.empty()) {
            EXPECT_EQ(regs.ax, 0x12); // no more files
        }
        return found;
    }
    std::vector<std::string> names(const char* pattern, uint16_t attributes) {
        std::vector<std::string> list;
        for (const Found& entry : find(pattern, attributes)) {
            list.push_back(entry.name);
        }
        return list;
    }
};

TEST_F(FindFilesTest, AttributesSelectDirectoriesAndHiddenFiles) {
    using List = std::vector<std::string>;
    struct Case {
        const char* pattern;
        uint16_t attributes;
        List names;
    };
    // The expected lists fix the order of the results. .hidden is listed under its alias HIDDEN~1,
    // and a subfolder yields "." and ".." first. A pattern may carry a drive, a leading backslash,
    // or a ".." before the wildcard.
    const Case cases[] = {
        {"*.GIF", 0x00, {"A.GIF", "B.GIF"}},
        {"*.*", 0x00, {"A.GIF", "B.GIF", "C.TXT"}},
        {"*.*", 0x10, {"A.GIF", "B.GIF", "C.TXT", "PICS"}},
        {"*.*", 0x12, {"HIDDEN~1", "A.GIF", "B.GIF", "C.TXT", "PICS"}},
        {"C:\\PICS\\*.*", 0x10, {".", "..", "OLD.GIF"}},
        {"\\pics\\*.gif", 0x00, {"OLD.GIF"}},
        {"PICS\\..\\?.TXT", 0x00, {"C.TXT"}},
        {"B.GIF", 0x00, {"B.GIF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(names(c.pattern, c.attributes), c.names);
    }
}

TEST_F(FindFilesTest, TheTransferAreaCarriesAttributeAndSize) {
    // found[3] is PICS, by the order of the listing above. The size is a 32-bit value at 0x1A: the
    // low word is 5 and the high word 0 for b.gif.
    const std::vector<Found> found = find("*.*", 0x10);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[3].attribute & 0x10, 0x10); // PICS
    EXPECT_EQ(found[0].attribute & 0x10, 0x00);
    find("B.GIF", 0);
    EXPECT_EQ(word(area, 0x1A), 5);
    EXPECT_EQ(word(area, 0x1C), 0);
}

TEST_F(FindFilesTest, FailuresComeBackWithTheCarrySet) {
    struct Case {
        const char* pattern;
        uint16_t error;
    };
    // A path longer than a service reads, whose first 260 characters would find A.GIF.
    std::string tooLong = "\\";
    while (tooLong.size() < 255) {
        tooLong += ".\\";
    }
    tooLong += "A.GIF\\NOPE";
    // 0x12 means no file matched. 0x03 comes back for a missing folder, an unknown drive, a file
    // used as a folder, and an overlong path.
    for (const Case c : {Case{"*.PCX", 0x12}, Case{"NOPE\\*.*", 0x03}, Case{"Q:\\*.*", 0x03},
                         Case{"A.GIF\\*.*", 0x03}, Case{tooLong.c_str(), 0x03}}) {
        SCOPED_TRACE(c.pattern);
        uint16_t error = 0;
        EXPECT_TRUE(find(c.pattern, 0x10, &error).empty());
        EXPECT_EQ(error, c.error);
    }
}

// A fresh boot sets no transfer area, so find-first writes into the PSP at offset 0x80. The test
// finds that address through function 0x62.
TEST_F(FindFilesTest, WithoutASetTransferAreaResultsGoToThePsp) {
    machine::Config config;
    config.drives = {{'C', scratch.path().string()}};
    machine::boot(config);
    pc::Regs regs;
    regs.ax = 0x4E00;
    regs.buffer = const_cast<char*>("A.GIF");
    pc::intr(0x21, regs);
    ASSERT_FALSE(regs.carry);
    regs = {};
    regs.ax = 0x6200;
    pc::intr(0x21, regs);
    EXPECT_STREQ(static_cast<const char*>(pc::farPointer(regs.bx, 0x80 + 0x1E)), "A.GIF");
}

} // namespace
