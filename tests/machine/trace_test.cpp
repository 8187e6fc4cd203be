// The display trace: the VESA BIOS and the TIGA driver write one line per call the
// program makes of them, with the arguments as the device reads them and its answer.
#include "machine/tiga/tiga_support.h"
#include "machine/trace.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using machinetest::PcTest;
using machinetest::ScratchFolder;
using machinetest::TigaTest;

// Splits the trace file on newlines with the line ends removed, so each entry compares whole
// against an expected string; a final newline adds no empty entry.
std::vector<std::string> traceLines(const ScratchFolder& folder) {
    std::istringstream text(folder.read("display.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A default configuration with only the display and the trace file changed; the trace goes to
// display.log in the scratch folder, the name traceLines reads.
machine::Config tracedConfig(const ScratchFolder& folder, machine::DisplayKind display) {
    machine::Config config;
    config.display = display;
    config.tracePath = (folder.path() / "display.log").string();
    return config;
}

TEST_F(PcTest, TraceHasOneLinePerVesaBiosCallWithItsRegistersAndAnswer) {
    ScratchFolder folder;
    machine::boot(tracedConfig(folder, machine::DisplayKind::Vesa));
    std::array<uint8_t, 256> block{};
    pc::Regs regs;
    regs.buffer = block.data();
    // The function number goes in without the 4Fh high byte, yet the trace names it 4F00.
    vbe(0x00, regs);
    regs.cx = 0x0101;
    vbe(0x01, regs);
    // An unknown mode is answered with 014Fh and is still traced with the CX it was asked about.
    regs.cx = 0x0999;
    vbe(0x01, regs);
    vbe(0x02, {.bx = 0x0101});
    vbe(0x03);
    // Window position 3 set here is what the get-window call below reads back as DX 0003.
    vbe(0x05, {.bx = 0x0000, .dx = 0x0003});
    vbe(0x05, {.bx = 0x0100});
    // Function 04h is not served: AX comes back unchanged as 4F04h, and the call is traced anyway.
    vbe(0x04);
    call(0x10, {.ax = 0x10F1});
    call(0x10, {.ax = 0x10F0, .bx = 0x002E});
    call(0x10, {.ax = 0x0200, .dx = 0x0000}); // the text BIOS: not display traffic
    machine::powerOff();

    // Each line holds the device, the AX function in four hex digits, its name and the registers
    // it reads; after the arrow come the registers it answers with. The 10Fxh hicolor calls count
    // as vesa traffic and show BL as two digits.
    EXPECT_EQ(traceLines(folder), (std::vector<std::string>{
                                      "vesa 4F00 controller information -> ax=004F",
                                      "vesa 4F01 mode information cx=0101 -> ax=004F",
                                      "vesa 4F01 mode information cx=0999 -> ax=014F",
                                      "vesa 4F02 set mode bx=0101 -> ax=004F",
                                      "vesa 4F03 current mode -> ax=004F bx=0101",
                                      "vesa 4F05 set window bx=0000 dx=0003 -> ax=004F",
                                      "vesa 4F05 get window bx=0100 -> ax=004F dx=0003",
                                      "vesa 4F04 not served -> ax=4F04",
                                      "vesa 10F1 dac type -> ax=0010 bl=01",
                                      "vesa 10F0 hicolor mode bl=2E -> ax=0010",
                                  }));
}

TEST_F(PcTest, TraceIsOnlyWrittenWithAPathAndOnlyByItsOwnRun) {
    ScratchFolder folder;
    machine::boot(tracedConfig(folder, machine::DisplayKind::Vesa));
    // Traced under the first boot, while text mode 0003 is still current.
    vbe(0x03);
    // A later PC without a trace leaves the earlier file as it was and writes no other.
    machine::boot({});
    EXPECT_FALSE(machine::trace::active());
    // These calls run with no trace, so the file keeps only the single line from before.
    vbe(0x03);
    vbe(0x02, {.bx = 0x0101});
    machine::powerOff();
    EXPECT_EQ(traceLines(folder),
              (std::vector<std::string>{"vesa 4F03 current mode -> ax=004F bx=0003"}));
    // Counts every entry in the folder; a count of one means the second boot made no file of its
    // own there.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

// hexBytes renders each byte as two upper-case digits with one blank between pairs and none at the
// ends; no bytes give an empty string.
TEST(TraceHexBytes, UpperCasePairsPartedByBlanks) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{0x3C, 0x0A, 0x00}, "3C 0A 00"},
        {{0xFF}, "FF"},
        {{0x00, 0xab, 0x5f}, "00 AB 5F"},
    };
    for (const auto& c : cases) {
        // Streaming the expected text labels which case failed.
        EXPECT_EQ(machine::trace::hexBytes(c.bytes.data(), c.bytes.size()), c.text) << c.text;
    }
}

// An empty subclass, so these tests run under their own fixture name.
class TigaTraceTest : public TigaTest {};

TEST_F(TigaTraceTest, TraceHasOneLinePerDriverCallWithItsArgumentsAndAnswer) {
    using namespace machinetest;
    ScratchFolder folder;
    // Booting the driver writes the first three expected lines itself, before any call of the
    // test.
    bootTiga(tracedConfig(folder, machine::DisplayKind::Tiga));
    // -1 is traced as the 16-bit word FFFF.
    plain(0x3C0C, {10, 20, -1, 40});
    setColour(0xFF);
    plain(0x3E29, {7, 0, 0x3F, 0x20, 0x10, 0}, PlainPalette);
    // 20000 bytes is 4E20h; the answer 01000000 is the board address that the block transfers
    // below use.
    const uint32_t area = allocate(20000);
    std::array<uint8_t, 4> rgb{};
    // Reply buffers are printed with their size and, after the call, their contents: the 3F 20 10
    // of entry 7 set above and a zero fourth byte.
    typed(PaletteReadEntry, 0x7E08,
          {immediate32(7), replyBuffer(&rgb[0], 1), replyBuffer(&rgb[1], 1),
           replyBuffer(&rgb[2], 1), replyBuffer(&rgb[3], 1)});
    typed(TypedReply, 0x7E40, {signed16(-3), signed16(5), text("Hi")});
    std::array<uint8_t, 40> configuration{};
    // A 40-byte reply is shown by its size alone.
    typed(TypedBuffers, 0x7E04, {replyBuffer(configuration.data(), 40)});
    putBoardBytes(area, {0x00, 0x0E});
    boardBytes(area, 2);
    std::array<uint8_t, 6> pixels{1, 2, 3, 4, 5, 6};
    // 640 * 8 is 5120, which is traced as 00001400; the host buffer shows its size and its six
    // bytes.
    call(WriteBlock,
         {pc::farBuffer(pixels.data()), pc::farLong(3), pc::farLong(0), pc::farLong(640 * 8),
          pc::farWord(0), pc::farWord(1), pc::farWord(100), pc::farWord(50), pc::farWord(3),
          pc::farWord(1), pc::farWord(8), pc::farWord(0)});
    std::array<uint8_t, 3> screen{};
    // The trace shows what the three host bytes held after the read, which is 04 05 06.
    call(ReadBlock,
         {pc::farLong(0), pc::farLong(640 * 8), pc::farBuffer(screen.data()), pc::farLong(3),
          pc::farWord(100), pc::farWord(50), pc::farWord(0), pc::farWord(0), pc::farWord(3),
          pc::farWord(1), pc::farWord(8), pc::farWord(0)});
    call(LoadModule, {pc::farBuffer(const_cast<char*>("tigafbit"))});
    // Once the module is loaded, function 4020 is traced under its name, tigafbit.
    typed(TypedRequest, 0x4020, {signed16(0), signed16(1), signed16(0)});
    plain(0x3C10, {1, 2, 3});                             // a word beyond what the pixel takes
    typed(TypedRequest, 0x7E17, {{0x07, 2, 0, &rgb[0]}}); // a kind the driver drops
    machine::powerOff();

    const std::vector<std::string> expected = {
        "tiga int 7F ax=0100 bx=0000 -> cf=0 bx=1234 dx=0180 ax=0000",
        "tiga host interface 0001 -> 00000000",
        "tiga set video mode FFFF 8003 -> 00000001",
        "tiga 3C0C line 000A 0014 FFFF 0028 -> 00000000",
        "tiga 3E27 foreground 000000FF -> 00000000",
        "tiga 3E29 palette entry 00000007 003F 0020 0010 0000 -> 00000000",
        "tiga 7E0F allocate 00004E20 -> 01000000",
        "tiga 7E08 read palette entry 00000007 reply[1]{3F} reply[1]{20} reply[1]{10} "
        "reply[1]{00} -> 00000000",
        "tiga 7E40 text FFFD 0005 \"Hi\" -> 00000000",
        "tiga 7E04 configuration reply[40] -> 00000000",
        "tiga host to board data[2]{00 0E} 01000000 0002 0000 -> 00000000",
        "tiga board to host 01000000 reply[2]{00 0E} 0002 0000 -> 00000000",
        "tiga write block host[6]{01 02 03 04 05 06} 00000003 00000000 00001400 "
        "0000 0001 0064 0032 0003 0001 0008 0000 -> 00000000",
        "tiga read block 00000000 00001400 host[3]{04 05 06} 00000003 0064 0032 0000 0000 0003 "
        "0001 0008 0000 -> 00000000",
        "tiga load module \"tigafbit\" -> 00000020",
        "tiga 4020 tigafbit 0000 0001 0000 -> 00000000",
        "tiga 3C10 pixel 0001 0002 0003 -> 00000000",
        "tiga typed request 7E17 0001 0007 0002 far -> 00000000",
    };
    EXPECT_EQ(traceLines(folder), expected);
}

} // namespace
