// The TIGA communication driver as the program finds and calls it: the interrupt, the
// function table, the host interface, the video mode, the vendor name with the Elite
// register, the tigafbit module, and argument lists that do not keep their promises.
#include "machine/tiga/tiga_support.h"

#include "machine/machine.h"
#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace machinetest;

// Adds nothing to TigaTest: every test here uses its boot, call and request helpers as they stand.
class TigaDriverTest : public TigaTest {};

// Reads the word at offsets 2Ch–2Dh of the block at segment 0400h, low byte first, as the
// environment's segment, then collects NUL-terminated strings until an empty one. For example,
// "A=1\0B=2\0\0" yields two strings.
std::vector<std::string> environmentStrings() {
    std::vector<std::string> strings;
    const auto* psp = static_cast<const uint8_t*>(pc::farPointer(0x0400, 0));
    const uint16_t segment = uint16_t(psp[0x2C] | psp[0x2D] << 8);
    const char* text = static_cast<const char*>(pc::farPointer(segment, 0));
    while (*text != '\0') {
        strings.emplace_back(text);
        // Steps past the string and its terminating NUL, so the next read starts at the following
        // variable or at the final empty string.
        text += strings.back().size() + 1;
    }
    return strings;
}

// Only AX=0100h with BX=0 counts as the driver's call. A different function, a non-zero BX or AX=0
// must leave the carry as it was set.
TEST_F(TigaDriverTest, AnswersOnlyItsOwnCallAtItsInterrupt) {
    struct Case {
        uint16_t ax, bx;
        bool answered;
    };
    const Case cases[] = {
        {0x0100, 0, true}, {0x0200, 0, false}, {0x0100, 1, false}, {0x0000, 0, false}};
    bootTiga();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ax);
        pc::Regs regs;
        regs.ax = c.ax;
        regs.bx = c.bx;
        // Carry is set beforehand, so only a handler that answers clears it. An unanswered
        // interrupt shows up as carry still set.
        regs.carry = true;
        pc::intr(0x7F, regs);
        EXPECT_EQ(regs.carry, !c.answered);
        if (c.answered) {
            EXPECT_EQ(regs.bx, 0x1234);
            EXPECT_EQ(regs.dx, tableSegment);
            // The table is in conventional memory: every entry a far pointer.
            auto* table = static_cast<const uint8_t*>(pc::farPointer(regs.dx, regs.ax));
            // Entry 67 starts at offset 67 × 4 = 268 in the table. Its segment word at 270 must
            // equal DX, so that routine sits in the table's own segment.
            EXPECT_EQ(word(table, 67 * 4 + 2), regs.dx);
        }
    }
}

// Neither a VESA display nor no display may answer the call or switch into graphics.
TEST_F(TigaDriverTest, NoBoardNoDriver) {
    for (machine::DisplayKind display : {machine::DisplayKind::Vesa, machine::DisplayKind::None}) {
        machine::Config config;
        config.display = display;
        machine::boot(config);
        pc::Regs regs;
        regs.ax = 0x0100;
        regs.carry = true;
        pc::intr(0x7F, regs);
        EXPECT_TRUE(regs.carry);
        EXPECT_FALSE(machine::inGraphicsMode());
    }
}

// A default boot adds no TIGA variable. Interrupt 60h is announced and 7Fh goes quiet. Interrupt
// 67h is refused and announces nothing.
TEST_F(TigaDriverTest, AnotherInterruptIsAnnouncedInTheEnvironment) {
    bootTiga();
    for (const std::string& variable : environmentStrings()) {
        // rfind from position 0 matches only at the start, so this fails for any variable whose
        // name begins with TIGA.
        EXPECT_NE(variable.rfind("TIGA", 0), 0u) << variable;
    }
    machine::powerOff();

    machine::Config config;
    config.tigaInterrupt = 0x60;
    bootTiga(config);
    const auto strings = environmentStrings();
    // 60h is written in decimal, as 96.
    EXPECT_NE(std::find(strings.begin(), strings.end(), "TIGA=96"), strings.end());
    pc::Regs regs;
    regs.ax = 0x0100;
    regs.carry = true;
    pc::intr(0x7F, regs);
    EXPECT_TRUE(regs.carry) << "the usual interrupt stays unanswered";
    machine::powerOff();

    // An interrupt the PC's own services answer is not given to the driver.
    config.tigaInterrupt = 0x67;
    // bootTiga asks usableTigaInterrupt and falls back to 7Fh when 67h is refused, so this boot
    // still finds the driver.
    bootTiga(config);
    for (const std::string& variable : environmentStrings()) {
        EXPECT_NE(variable.rfind("TIGA", 0), 0u) << variable;
    }
}

// bootTiga has already opened the interface with mode 1. Closing with 0 and reopening with 1 both
// answer 0. Mode 7 and an empty list answer FFFFh, read here as -1.
TEST_F(TigaDriverTest, HostInterfaceOpensAndClosesWithModesOneAndZero) {
    bootTiga();
    EXPECT_EQ(call(HostInterface, {pc::farWord(0)}), 0u);
    EXPECT_EQ(call(HostInterface, {pc::farWord(1)}), 0u);
    EXPECT_EQ(int16_t(call(HostInterface, {pc::farWord(7)})), -1);
    EXPECT_EQ(int16_t(call(HostInterface, {})), -1);
}

TEST_F(TigaDriverTest, VideoModeSwitchesBetweenTextAndGraphics) {
    // Booting without entering graphics leaves text mode 3 current, and scanout has no frame to
    // give.
    bootTiga({}, false);
    const uint32_t saved = call(GetVideoMode, {});
    EXPECT_EQ(saved, 3u);
    EXPECT_FALSE(machine::inGraphicsMode());
    machine::Frame frame;
    EXPECT_FALSE(machine::scanout(frame));

    // FFFFh selects TIGA graphics, and GetVideoMode then reports it back. Passing the saved 3
    // later returns to text.
    EXPECT_EQ(call(SetVideoMode, {pc::farWord(0xFFFF), pc::farWord(0x8003)}), 1u);
    EXPECT_EQ(call(GetVideoMode, {}), 0xFFFFu);
    ASSERT_TRUE(machine::scanout(frame));
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    setColour(255);
    // Paints a 10 × 10 square at the origin in colour 255, so (5, 5) lies inside it.
    fillRect(10, 10, 0, 0);

    EXPECT_EQ(call(SetVideoMode, {pc::farWord(uint16_t(saved)), pc::farWord(0x8003)}), 1u);
    EXPECT_EQ(call(GetVideoMode, {}), saved);
    EXPECT_FALSE(machine::inGraphicsMode());
    // The picture shown last stays for a screenshot, the white square included.
    ASSERT_TRUE(machine::lastGraphicsFrame(frame));
    EXPECT_EQ(pixelOf(frame, 5, 5), (Rgb{255, 255, 255}));
}

// The vendor string comes back through entry 67 as a far pointer, segment in the high word. Any
// vendor containing "Elite", in either case, makes the register at 05180000h read 03h 21h and keep
// writes. Other vendors read back zeros after a write.
TEST_F(TigaDriverTest, VendorNameAndEliteRegister) {
    struct Case {
        const char* vendor;
        bool elite;
    };
    const Case cases[] = {{nullptr, false},
                          {"VMI Elite 34020", true},
                          {"ELITE boards", true},
                          {"Hercules Graphics Station", false}};
    for (const Case& c : cases) {
        // A null vendor leaves the configuration's default name, which the check below compares
        // against.
        SCOPED_TRACE(c.vendor ? c.vendor : "default");
        machine::Config config;
        if (c.vendor) {
            config.tigaVendor = c.vendor;
        }
        bootTiga(config);
        const uint32_t reference =
            call(VendorName, {pc::farWord(0), pc::farWord(0), pc::farWord(0)});
        const char* name = static_cast<const char*>(
            pc::farPointer(uint16_t(reference >> 16), uint16_t(reference)));
        EXPECT_EQ(std::string(name), config.tigaVendor);

        const auto before = boardBytes(0x05180000, 2);
        putBoardBytes(0x05180000, {0x34, 0x5E});
        const auto after = boardBytes(0x05180000, 2);
        if (c.elite) {
            EXPECT_EQ(before, (std::vector<uint8_t>{0x03, 0x21}));
            EXPECT_EQ(after, (std::vector<uint8_t>{0x34, 0x5E}));
        } else {
            EXPECT_EQ(after, (std::vector<uint8_t>{0, 0}));
        }
        machine::powerOff();
    }
}

// The name matches without regard to case and with an .RLM extension, but not with extra letters
// or when empty. tigaModule false refuses even the right name.
TEST_F(TigaDriverTest, ModuleLoadsByNameUnlessSwitchedOff) {
    struct Case {
        const char* name;
        bool loadable;
        bool loads;
    };
    const Case cases[] = {{"tigafbit", true, true},
                          {"TIGAFBIT.RLM", true, true},
                          {"tigafbits", true, false},
                          {"", true, false},
                          {"tigafbit", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine::Config config;
        config.tigaModule = c.loadable;
        bootTiga(config);
        const int16_t result =
            int16_t(call(LoadModule, {pc::farBuffer(const_cast<char*>(c.name))}));
        if (c.loads) {
            EXPECT_GE(result, 0);
            uint16_t handle = 0;
            // After a load, 7E33h writes a handle. Sending that handle to 7E28h must answer 1.
            typed(TypedBuffers, 0x7E33, {immediate16(1), replyBuffer(&handle, 2)});
            EXPECT_EQ(typed(TypedReply, 0x7E28,
                            {immediate16(10), immediate16(handle), immediate16(1), signed16(-1)}),
                      1u);
        } else {
            EXPECT_LT(result, 0);
        }
        machine::powerOff();
    }
}

// Each malformed list must be dropped whole, so none of them may draw at the origin.
TEST_F(TigaDriverTest, ShortOrMistypedArgumentListsAreDropped) {
    bootTiga();
    setColour(7);
    // A rectangle whose word count promises more words than follow.
    call(PlainRequest, {pc::farWord(0x3C17), pc::farWord(4), pc::farWord(5), pc::farWord(5)});
    // A pointer where a word belongs.
    uint8_t dummy = 0;
    // A far buffer where the second word of 3C10h belongs.
    call(PlainRequest, {pc::farWord(0x3C10), pc::farWord(2), pc::farBuffer(&dummy)});
    EXPECT_EQ(pixel(0, 0), 0);

    // A typed request with an unknown kind, one with an immediate of 3 bytes, and one
    // that promises two arguments and brings one: no reply is written.
    std::array<uint8_t, 110> record;
    record.fill(0xAA);
    // Written out by hand rather than through typed(), so the kind, size and count can be wrong on
    // purpose.
    call(TypedBuffers, {pc::farWord(0x7E04), pc::farWord(1), pc::farWord(0x42), pc::farWord(110),
                        pc::farBuffer(record.data())});
    call(TypedBuffers,
         {pc::farWord(0x7E04), pc::farWord(1), pc::farWord(0), pc::farWord(3), pc::farWord(1)});
    call(TypedBuffers, {pc::farWord(0x7E04), pc::farWord(2), pc::farWord(0x81), pc::farWord(110),
                        pc::farBuffer(record.data())});
    // Offset 38h of the record is left at AAh only if none of the three bad requests wrote a
    // reply.
    EXPECT_EQ(record[0x38], 0xAA);
    // A reply buffer declared smaller than the reply gets only what it declares.
    typed(TypedBuffers, 0x7E04, {replyBuffer(record.data(), 0x39)});
    // With a declared size of 39h, bytes 0 to 38h are written and 39h keeps its AAh fill.
    EXPECT_EQ(word(record.data(), 0x36), 480);
    EXPECT_EQ(record[0x38], 0x80);
    EXPECT_EQ(record[0x39], 0xAA);

    // Unknown codes and entries do nothing and answer 0.
    plain(0x3CFF, {1, 2, 3});
    EXPECT_EQ(typed(TypedReply, 0x7EFF, {immediate32(1)}), 0u);
    // Entry 99 lies past every named entry and still answers 0.
    EXPECT_EQ(call(99, {pc::farWord(1)}), 0u);
    // Host transfers without a host buffer do nothing.
    call(HostToBoard,
         {pc::farWord(0), pc::farWord(0), pc::farLong(0), pc::farWord(4), pc::farWord(0)});
    EXPECT_EQ(pixel(0, 0), 0);
}

// The module's request code is its base ORed with 4000h. A base of 20h, for example, gives the
// 4020h sent here before loading, which leaves the magnifier at x 0.
TEST_F(TigaDriverTest, ModuleRequestCodeAnswersOnlyOnceLoaded) {
    bootTiga();
    // Before loading, its code is an unknown code.
    typed(TypedRequest, 0x4020, {immediate16(1), immediate16(33), immediate16(44)});
    EXPECT_EQ(machine::pcState().tiga.magnifier.x, 0);
    const int16_t base = int16_t(call(LoadModule, {pc::farBuffer(const_cast<char*>("tigafbit"))}));
    ASSERT_GE(base, 0);
    // Subfunction 1 takes the two following words as the magnifier's x and y.
    typed(TypedRequest, uint16_t(base | 0x4000),
          {immediate16(1), immediate16(33), immediate16(44)});
    EXPECT_EQ(machine::pcState().tiga.magnifier.x, 33);
    EXPECT_EQ(machine::pcState().tiga.magnifier.y, 44);
}

} // namespace
