/*
 * Maps DOS paths onto a host folder mounted as drive C:, through pc::dosOpen and the emulated
 * find-first, find-next and change-directory services. Each case builds a scratch tree with a
 * sibling folder and a symlink pointing out of the drive, then boots the machine with that
 * mapping. Files are then read or written only through DOS names. The cases cover case-insensitive
 * lookup, short ~N aliases for long or clashing host names and how long they last, confinement to
 * the drive's folder, creation under the name as written, text-mode line endings, the current
 * directory, and refusal of non-regular files and bad modes.
 */
#include "machine/machine_fixture.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using machinetest::PcTest;
using machinetest::ScratchFolder;

// A folder of files mapped as drive C:, with a sibling outside it that must stay
// unreachable.
class DosOpenTest : public PcTest {
  protected:
    // Paths given to file() and read() are relative to its root, path().
    ScratchFolder scratch;

    void SetUp() override {
        scratch.file("outside/secret.txt", "secret");
        scratch.file("drive/image.gif", "image");
        scratch.file("drive/Long File Name.tiff", "long");
        // X.GIF and x.gif differ only in case, which gives the clash that the X~1.GIF case
        // resolves.
        scratch.file("drive/X.GIF", "upper");
        scratch.file("drive/x.gif", "lower");
        scratch.file("drive/a.b.c", "dots");
        scratch.file("drive/sub/inner.txt", "inner");
        // drive/link points at outside, so following it would leave the drive.
        std::filesystem::create_directory_symlink(scratch.path() / "outside",
                                                  scratch.path() / "drive/link");
        machine::Config config;
        // Only C: is mapped, so the Q: case has no drive to find.
        config.drives = {{'C', (scratch.path() / "drive").string()}};
        machine::boot(config);
    }

    // The contents of the file a DOS path opens, or "none".
    static std::string contents(const char* dosPath) {
        // Opened in binary mode, so text comes back with its carriage returns as stored on disk.
        std::FILE* file = pc::dosOpen(dosPath, "rb");
        if (!file) {
            return "none";
        }
        std::string text;
        char buffer[64];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, count);
        }
        std::fclose(file);
        return text;
    }
};

TEST_F(DosOpenTest, NamesResolveInAnyCaseAndThroughAliases) {
    struct Case {
        const char* dosPath;
        const char* contents;
    };
    // Lookups ignore case and accept C:, a drive letter without a backslash, either slash, . and
    // .. as well as aliases. LONGFI~1.TIF comes from "Long File Name.tiff" with blanks dropped,
    // six letters kept and the extension cut to three, and AB~1.C from a.b.c. A folder, a path
    // through a file, an unmapped drive and the empty path open nothing.
    const Case cases[] = {
        {"IMAGE.GIF", "image"},
        {"image.gif", "image"},
        {"C:\\IMAGE.GIF", "image"},
        {"c:image.gif", "image"},
        {"\\SUB\\INNER.TXT", "inner"},
        {"sub/inner.txt", "inner"},
        {"SUB\\..\\IMAGE.GIF", "image"},
        {".\\SUB\\.\\INNER.TXT", "inner"},
        {"LONGFI~1.TIF", "long"},
        {"long file name.TIFF", "long"},
        {"AB~1.C", "dots"},
        // Two host names that differ in case: each names itself, the later one
        // (in host order) is X~1.GIF to DOS.
        {"X.GIF", "upper"},
        {"x.gif", "lower"},
        {"X~1.GIF", "lower"},
        {"MISSING.GIF", "none"},
        {"SUB", "none"},
        {"IMAGE.GIF\\X", "none"},
        {"Q:\\IMAGE.GIF", "none"},
        {"", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        EXPECT_EQ(contents(c.dosPath), c.contents);
    }
}

TEST_F(DosOpenTest, NothingOutsideTheDrivesFolderIsReachable) {
    // Climbing above the root, a rooted path with .., and the symlink out of the drive all fail
    // for reading and for writing.
    for (const char* path : {"..\\OUTSIDE\\SECRET.TXT", "\\..\\outside\\secret.txt",
                             "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", "LINK\\SECRET.TXT"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(contents(path), "none");
        EXPECT_EQ(pc::dosOpen(path, "wb"), nullptr);
    }
    EXPECT_EQ(contents("..\\IMAGE.GIF"), "image"); // ".." stops at the root
}

TEST_F(DosOpenTest, NewFilesAreCreatedUnderTheNameAsGiven) {
    struct Case {
        const char* dosPath;
        const char* hostPath; // nullptr: refused
    };
    // A name is refused when its folder is missing, when it holds a wildcard, or when it names a
    // folder.
    const Case cases[] = {
        {"NEW.PAL", "drive/NEW.PAL"},
        {"sub\\Mixed.Txt", "drive/sub/Mixed.Txt"},
        {"C:\\SUB\\OUT.RAW", "drive/sub/OUT.RAW"},
        {"NODIR\\X.TXT", nullptr},
        {"BAD*.TXT", nullptr},
        {"WHAT?.TXT", nullptr},
        {"SUB", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        std::FILE* file = pc::dosOpen(c.dosPath, "wb");
        // The open must succeed exactly when a host path is expected.
        ASSERT_EQ(file != nullptr, c.hostPath != nullptr);
        if (file) {
            std::fputs("new", file);
            std::fclose(file);
            EXPECT_EQ(scratch.read(c.hostPath), "new");
        }
    }
    // An existing file is written under its own host name.
    std::FILE* file = pc::dosOpen("IMAGE.GIF", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("replaced", file);
    std::fclose(file);
    EXPECT_EQ(scratch.read("drive/image.gif"), "replaced");
    // The write goes to the existing lower-case file, and no upper-case twin appears.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "drive/IMAGE.GIF"));
}

TEST_F(DosOpenTest, TextModeKeepsCarriageReturnsOnDisk) {
    std::FILE* file = pc::dosOpen("NOTES.TXT", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("first\nsecond\n", file);
    std::fclose(file);
    // Writing in text mode stores each newline as CR LF.
    EXPECT_EQ(scratch.read("drive/NOTES.TXT"), "first\r\nsecond\r\n");

    file = pc::dosOpen("NOTES.TXT", "r");
    ASSERT_NE(file, nullptr);
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    // Reading in text mode turns each CR LF back into a newline.
    EXPECT_STREQ(line, "first\n");
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "second\n");
    EXPECT_EQ(std::fgets(line, sizeof line, file), nullptr);
    std::fclose(file);

    EXPECT_EQ(contents("NOTES.TXT"), "first\r\nsecond\r\n"); // binary: as on disk
}

TEST_F(DosOpenTest, RelativePathsStartAtTheCurrentDirectory) {
    pc::Regs regs;
    // 3B00h changes the current directory to \SUB.
    regs.ax = 0x3B00;
    regs.buffer = const_cast<char*>("SUB");
    pc::intr(0x21, regs);
    ASSERT_FALSE(regs.carry);
    EXPECT_EQ(contents("INNER.TXT"), "inner");
    // IMAGE.GIF is in the root, so from SUB it is found only by a rooted path or by "..".
    EXPECT_EQ(contents("IMAGE.GIF"), "none");
    EXPECT_EQ(contents("\\IMAGE.GIF"), "image");
    EXPECT_EQ(contents("..\\IMAGE.GIF"), "image");
}

TEST_F(DosOpenTest, AnAliasNamesTheSameHostFileForTheWholeRun) {
    scratch.file("drive/Picture b.raw", "b");
    scratch.file("drive/Picture c.raw", "c");
    // Lists the names find-first and find-next give for PICTUR*.RAW. 1A00h sets the transfer area,
    // and each found name is read from offset 1Eh in it.
    const auto list = []() {
        uint8_t area[128] = {};
        pc::Regs regs;
        regs.ax = 0x1A00;
        regs.buffer = area;
        pc::intr(0x21, regs);
        std::vector<std::string> names;
        regs = {};
        regs.ax = 0x4E00;
        regs.buffer = const_cast<char*>("PICTUR*.RAW");
        // Each call after the first is find-next, 4F00h, until carry marks the end.
        for (pc::intr(0x21, regs); !regs.carry; pc::intr(0x21, regs)) {
            names.emplace_back(reinterpret_cast<const char*>(area + 0x1E));
            regs = {};
            regs.ax = 0x4F00;
        }
        return names;
    };
    EXPECT_EQ(list(), (std::vector<std::string>{"PICTUR~1.RAW", "PICTUR~2.RAW"}));
    // A sibling that sorts first appears, the first one vanishes.
    scratch.file("drive/Picture a.raw", "a");
    std::filesystem::remove(scratch.path() / "drive/Picture b.raw");
    // Picture c keeps ~2, and Picture a gets the next number, ~3, though it sorts first; ~1 is not
    // handed out again.
    EXPECT_EQ(list(), (std::vector<std::string>{"PICTUR~3.RAW", "PICTUR~2.RAW"}));
    EXPECT_EQ(contents("PICTUR~2.RAW"), "c");
    EXPECT_EQ(contents("PICTUR~3.RAW"), "a");
    EXPECT_EQ(contents("PICTUR~1.RAW"), "none");
    // Saving under the vanished file's alias overwrites no other file.
    std::FILE* file = pc::dosOpen("PICTUR~1.RAW", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("saved", file);
    std::fclose(file);
    EXPECT_EQ(scratch.read("drive/Picture a.raw"), "a");
    EXPECT_EQ(scratch.read("drive/Picture c.raw"), "c");
    // A host file that carries an alias's text does not take the alias over.
    scratch.file("drive/PICTUR~2.RAW", "literal");
    // The alias still opens Picture c, not the host file literally named PICTUR~2.RAW.
    EXPECT_EQ(contents("PICTUR~2.RAW"), "c");
}

TEST_F(DosOpenTest, OnlyRegularFilesOpen) {
    // A FIFO on C: and /dev mapped as X: supply non-regular files to try.
    ASSERT_EQ(mkfifo((scratch.path() / "drive/PIPE.RAW").c_str(), 0600), 0);
    machine::Config config;
    config.drives = {{'C', (scratch.path() / "drive").string()}, {'X', "/dev"}};
    machine::boot(config);
    for (const char* path : {"PIPE.RAW", "X:\\NULL", "X:\\ZERO"}) {
        for (const char* mode : {"rb", "r", "wb", "ab", "r+b"}) {
            SCOPED_TRACE(testing::Message() << path << " " << mode);
            // Opened on a thread: a service that blocks on the FIFO fails instead of
            // hanging, once the far end is opened to let it go.
            auto opening = std::async(std::launch::async, [=] { return pc::dosOpen(path, mode); });
            // If the open still waits after five seconds, opening the FIFO's other end without
            // blocking lets it return, so the loop can go on.
            if (opening.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
                ADD_FAILURE() << "the open blocks";
                const int far =
                    ::open((scratch.path() / "drive/PIPE.RAW").c_str(), O_RDWR | O_NONBLOCK);
                opening.wait();
                ::close(far);
            }
            std::FILE* file = opening.get();
            // Every mode must fail on every non-regular file.
            EXPECT_EQ(file, nullptr);
            if (file) {
                std::fclose(file);
            }
        }
    }
    // Ordinary files on C: still open after the refusals.
    EXPECT_EQ(contents("IMAGE.GIF"), "image");
}

TEST_F(DosOpenTest, BadModesOpenNothing) {
    for (const char* mode : {"", "x", "b"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(pc::dosOpen("IMAGE.GIF", mode), nullptr);
    }
    // A null path is refused, like the empty and unknown modes.
    EXPECT_EQ(pc::dosOpen(nullptr, "rb"), nullptr);
}

} // namespace
