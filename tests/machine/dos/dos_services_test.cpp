/*
 * Exercises the emulated PC's DOS services through interrupt 0x21, booting the machine in each
 * test with its own drive mappings or configuration. Each helper loads AX with a function code,
 * runs the interrupt on a copy of the registers and reads the results back. Every test therefore
 * boots first and then calls the helpers in sequence. The tests cover interrupt vectors, drive
 * selection, current and changed directories, find-first into a transfer area, the environment
 * block with the program's path, and the carry-flag failure of an unknown function, all against
 * host folders made in a scratch folder.
 */
#include "machine/machine_fixture.h"
#include "support/working_folder.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using machinetest::PcTest;
using machinetest::ScratchFolder;

class DosServicesTest : public PcTest {
  protected:
    // Takes the registers by value so a caller can prepare them once. AX is overwritten with the
    // function code, and the registers as the interrupt left them are returned, carry flag
    // included.
    static pc::Regs dos(uint16_t ax, pc::Regs regs = {}) {
        regs.ax = ax;
        pc::intr(0x21, regs);
        return regs;
    }
    // Function 0x47. DX picks the drive: 0 is the current drive, 3 is C: and 4 is D:. A set carry
    // becomes the literal "error", so a test can compare a single string.
    static std::string currentDirectory(uint8_t drive = 0) {
        // 64 bytes hold the 63 characters DOS keeps of a current directory, plus the terminator.
        char buffer[64];
        pc::Regs regs;
        regs.dx = drive;
        regs.buffer = buffer;
        regs = dos(0x4700, regs);
        return regs.carry ? "error" : std::string(buffer);
    }
    static bool changeDirectory(const char* path) {
        pc::Regs regs;
        regs.buffer = const_cast<char*>(path);
        // Function 0x3B succeeds exactly when carry comes back clear.
        return !dos(0x3B00, regs).carry;
    }
    // The strings of the environment block, then the program's path after the count.
    static std::vector<std::string> environment(std::string& programPath) {
        // Function 0x62 puts the PSP segment in BX. The word at offset 0x2C of the PSP is the
        // environment block's segment.
        const uint16_t psp = dos(0x6200).bx;
        const uint16_t segment = *static_cast<uint16_t*>(pc::farPointer(psp, 0x2C));
        const auto* block = static_cast<const char*>(pc::farPointer(segment, 0));
        std::vector<std::string> strings;
        // The block is a run of zero-terminated strings ended by an empty one. Each step skips a
        // string and its terminator.
        while (*block) {
            strings.emplace_back(block);
            block += strings.back().size() + 1;
        }
        // Steps over the empty string's zero. A word count follows, expected to be 1, and then the
        // program path starts two bytes further on.
        ++block;
        EXPECT_EQ(word(block, 0), 1);
        programPath = block + 2;
        return strings;
    }
};

// Function 0x25 with AL=0x60 sets vector 0x60 from DS:DX, and function 0x35 reads it back as
// ES:BX.
TEST_F(DosServicesTest, SetVectorIsReadBackByGetVector) {
    machine::boot({});
    pc::Regs regs;
    regs.ds = 0x1234;
    regs.dx = 0x5678;
    dos(0x2560, regs);
    regs = dos(0x3560);
    EXPECT_EQ(regs.es, 0x1234);
    EXPECT_EQ(regs.bx, 0x5678);
    // The mouse driver's vector points at its own code, not at the BIOS's.
    EXPECT_NE(dos(0x3533).es, dos(0x3560).es);
}

// Only C: and the mapped E: exist. Function 0x0E answers 26 in AL in every case, whether or not
// the selection took.
TEST_F(DosServicesTest, SelectDriveKeepsToDrivesThatExist) {
    ScratchFolder folder;
    machine::Config config;
    config.drives = {{'E', folder.path().string()}};
    machine::boot(config);
    EXPECT_EQ(dos(0x1900).al(), 2); // C:
    struct Case {
        uint8_t select, current;
    };
    // Cases run in order. 0 (A:) and 3 (D:) are unmapped, so the drive stays at 2. 4 moves to E:,
    // 2 returns to C:, and the out-of-range 40 leaves C: current.
    for (const Case c : {Case{0, 2}, Case{3, 2}, Case{4, 4}, Case{2, 2}, Case{40, 2}}) {
        SCOPED_TRACE(int(c.select));
        pc::Regs regs;
        regs.dx = c.select;
        EXPECT_EQ(dos(0x0E00, regs).al(), 26);
        EXPECT_EQ(dos(0x1900).al(), c.current);
    }
}

// With no drives configured, C: reaches the host from its root. Its current directory is the
// host's working directory at boot, uppercased and joined with backslashes.
TEST_F(DosServicesTest, CurrentDirectoryOfDriveCIsTheHostsWorkingDirectory) {
    ScratchFolder folder;
    folder.folder("sub");
    {
        // The working directory is changed only around the boot, so what follows reads the state
        // DOS took at that moment.
        const WorkingFolder inside(folder.path() / "sub");
        machine::boot({});
    }
    std::string expected;
    for (const auto& part : (folder.path() / "sub").relative_path()) {
        std::string name = part.string();
        // Names over eight characters or with a dot would get ~ aliases that this expectation
        // cannot predict, so the test skips instead of failing.
        if (name.size() > 8 || name.find('.') != std::string::npos) {
            GTEST_SKIP() << "the temporary folder has names that need aliases";
        }
        for (char& c : name) {
            c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        expected += (expected.empty() ? "" : "\\") + name;
    }
    EXPECT_EQ(currentDirectory(), expected);
    // Asking for drive 3 explicitly names C:, which is also the default drive here.
    EXPECT_EQ(currentDirectory(3), expected);
}

// C: and D: map the same host folder but keep separate current directories.
TEST_F(DosServicesTest, ChangeDirectoryMovesTheCurrentDirectoryOfAMappedDrive) {
    ScratchFolder folder;
    folder.folder("pics/old");
    folder.folder("A Long Folder");
    machine::Config config;
    config.drives = {{'C', folder.path().string()}, {'D', folder.path().string()}};
    machine::boot(config);
    struct Case {
        const char* path;
        bool changed;
        std::string current;
    };
    // Each case starts where the previous one left off. "old" is relative to PICS and ".." backs
    // up one level. "\..\.." stays at the root. A drive-qualified path on C: works, while the
    // unmapped Q: fails and leaves PICS\OLD. The long name with spaces is stored as its alias
    // ALONGF~1.
    const Case cases[] = {
        {"PICS", true, "PICS"},       {"old", true, "PICS\\OLD"},
        {"..", true, "PICS"},         {"\\", true, ""},
        {"nothing", false, ""},       {"\\A Long Folder", true, "ALONGF~1"},
        {"\\..\\..", true, ""},       {"C:\\PICS\\OLD", true, "PICS\\OLD"},
        {"Q:\\", false, "PICS\\OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(changeDirectory(c.path), c.changed);
        EXPECT_EQ(currentDirectory(), c.current);
    }
    EXPECT_EQ(currentDirectory(4), ""); // D: keeps its own
    // Drive 9 is not mapped, so function 0x47 sets carry.
    EXPECT_EQ(currentDirectory(9), "error");
}

// When the working directory at boot cannot fit C:'s 63 characters, boot makes it the root of D:,
// the first free letter. A find-first on D: then sees IN.RAW directly, while C: stays at its root.
TEST_F(DosServicesTest, AStartFolderTooDeepForDriveCBecomesADriveOfItsOwn) {
    // Seven levels of ordinary names: more than the 63 characters DOS keeps of a
    // current directory, wherever the temporary folder is.
    const std::string deep = "pictures/holidays/summer24/beachday/original/selected/printed";
    ScratchFolder folder;
    folder.file(deep + "/IN.RAW");
    folder.folder("pictures/shallow");
    {
        const WorkingFolder inside(folder.path() / deep);
        machine::boot({});
    }

    const uint8_t drive = dos(0x1900).al();
    EXPECT_EQ(drive, 3); // D:, the first free letter
    EXPECT_EQ(currentDirectory(), "");
    EXPECT_EQ(currentDirectory(3), ""); // C: keeps its root, no cut-off folder
    // A 128-byte transfer area is set with function 0x1A, and find-first (0x4E) writes the found
    // name at offset 0x1E of it.
    uint8_t area[128] = {};
    pc::Regs regs;
    regs.buffer = area;
    dos(0x1A00, regs);
    regs = {};
    regs.buffer = const_cast<char*>("*.*");
    ASSERT_FALSE(dos(0x4E00, regs).carry);
    EXPECT_STREQ(reinterpret_cast<const char*>(area + 0x1E), "IN.RAW");
    // C: is still reachable at its root after the boot moved to D:.
    EXPECT_TRUE(changeDirectory("C:\\"));
}

// Function 0x3B refuses a change whose result would exceed 63 characters instead of cutting it,
// and the current directory stays where it was.
TEST_F(DosServicesTest, TheCurrentDirectoryIsRefusedRatherThanCutWhenTooLong) {
    ScratchFolder folder;
    // Six names of eight characters, then one of nine or ten: 63 and 64 characters.
    const std::string six = "folder01/folder02/folder03/folder04/folder05/folder06";
    folder.folder(six + "/ABCDE.FGH");
    folder.folder(six + "/ABCDEF.GHI");
    machine::Config config;
    config.drives = {{'C', folder.path().string()}};
    machine::boot(config);
    const std::string sixDos = "FOLDER01\\FOLDER02\\FOLDER03\\FOLDER04\\FOLDER05\\FOLDER06";
    const std::string six63 =
        "FOLDER01\\FOLDER02\\FOLDER03\\FOLDER04\\FOLDER05\\FOLDER06\\ABCDE.FGH";
    // The leading backslash makes the change absolute. The stored directory drops it, leaving
    // exactly 63 characters.
    ASSERT_EQ(six63.size(), 63u);
    EXPECT_TRUE(changeDirectory(("\\" + six63).c_str()));
    EXPECT_EQ(currentDirectory(), six63);
    EXPECT_FALSE(changeDirectory("..\\ABCDEF.GHI")); // 64 characters
    EXPECT_EQ(currentDirectory(), six63);
    // Going up from the 63-character directory leaves the six-folder path.
    EXPECT_TRUE(changeDirectory(".."));
    EXPECT_EQ(currentDirectory(), sixDos);
    // A path longer than a service reads is refused, though its start would resolve.
    std::string dots;
    // Grows ".\" pairs to exactly 260 characters. Each pair alone would resolve to the current
    // directory, so the refusal can only come from the total length.
    while (dots.size() < 260) {
        dots += ".\\";
    }
    EXPECT_FALSE(changeDirectory((dots + "ABCDE.FGH").c_str()));
    EXPECT_EQ(currentDirectory(), sixDos);
}

// With no mappings, the program path goes through C:. ".." parts collapse, every part is
// uppercased, and a last part with no extension gets ".EXE" ("vormel" becomes VORMEL.EXE,
// "vormel.bin" stays VORMEL.BIN). Every environment string must also contain '='.
TEST_F(DosServicesTest, TheEnvironmentEndsWithTheProgramsDosPath) {
    struct Case {
        std::string programPath;
        std::string dosPath;
    };
    const Case cases[] = {
        {"/home/user/build/vormel", "C:\\HOME\\USER\\BUILD\\VORMEL.EXE"},
        {"/opt/tools.v2/vormel.bin", "C:\\OPT\\TOOLS.V2\\VORMEL.BIN"},
        {"/usr/../srv/Vormel", "C:\\SRV\\VORMEL.EXE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programPath);
        machine::Config config;
        config.programPath = c.programPath;
        machine::boot(config);
        std::string path;
        const std::vector<std::string> strings = environment(path);
        EXPECT_EQ(path, c.dosPath);
        ASSERT_FALSE(strings.empty());
        for (const std::string& text : strings) {
            EXPECT_NE(text.find('='), std::string::npos) << text;
        }
    }
}

// A mapped drive that holds the program supplies the drive letter, and the long folder name
// appears as its alias.
TEST_F(DosServicesTest, TheProgramPathUsesTheDriveThatHoldsIt) {
    ScratchFolder folder;
    folder.file("Build Output/vormel");
    machine::Config config;
    config.drives = {{'D', folder.path().string()}};
    config.programPath = (folder.path() / "Build Output/vormel").string();
    machine::boot(config);
    std::string path;
    environment(path);
    EXPECT_EQ(path, "D:\\BUILDO~1\\VORMEL.EXE");
}

// Function 0x77 is not handled: carry is set and AX is 1, the DOS code for an invalid function.
TEST_F(DosServicesTest, UnknownFunctionsFailWithTheCarrySet) {
    machine::boot({});
    const pc::Regs regs = dos(0x7700);
    EXPECT_TRUE(regs.carry);
    EXPECT_EQ(regs.ax, 1);
}

} // namespace
