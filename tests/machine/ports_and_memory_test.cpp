/*
 * Checks the PC model's port, memory, interrupt and far-call primitives after a default boot.
 * Unclaimed ports read back all ones, and the status port at 0x3DA flips its retrace bits on each
 * read. Segment:offset pairs resolve to shared linear bytes, while fillFar wraps inside one
 * segment. Unserved interrupts leave registers alone, and far calls reach installed routines by
 * linear address.
 */
#include "machine/machine_fixture.h"

#include "machine/pc_state.h"

#include <vector>

namespace {

using machinetest::PcTest;

class PortsAndMemoryTest : public PcTest {
  protected:
    // Each test starts from a default-config boot, so no board claims the ports probed below.
    void SetUp() override { machine::boot({}); }
};

TEST_F(PortsAndMemoryTest, PortsNobodyDecodesFloat) {
    for (const uint16_t port : {0x0000, 0x0210, 0x03B4, 0xFFFF}) {
        SCOPED_TRACE(port);
        pc::outp(port, 0x12);
        // The 0x12 written just before is not kept; an undecoded read gives all ones.
        EXPECT_EQ(pc::inp(port), 0xFF);
        pc::outpw(port, 0x1234);
        EXPECT_EQ(pc::inpw(port), 0xFFFF);
    }
}

TEST_F(PortsAndMemoryTest, TheInputStatusTogglesItsRetraceBits) {
    const uint8_t first = pc::inp(0x3DA) & 0x09;
    const uint8_t second = pc::inp(0x3DA) & 0x09;
    // An XOR of 0x09 means both masked bits flipped between reads; the third read matching the
    // first shows a period of two.
    EXPECT_EQ(first ^ second, 0x09);
    EXPECT_EQ(pc::inp(0x3DA) & 0x09, first);
}

TEST_F(PortsAndMemoryTest, WordStringsLoopOverWordAccesses) {
    // Map mask then memory mode, each a word of index and data.
    const uint16_t words[] = {0x0502, 0x0604};
    pc::outpwString(0x3C4, words, 2);
    pc::outp(0x3C4, 0x02);
    EXPECT_EQ(pc::inp(0x3C5), 0x05);
    uint16_t read[2] = {};
    pc::inpwString(0x3C4, read, 2);
    // The word read holds the selected index (2) low and its data (5) high; reading does not step
    // to the next index, so both words match.
    EXPECT_EQ(read[0], 0x0502);
    EXPECT_EQ(read[1], 0x0502);
}

TEST_F(PortsAndMemoryTest, SegmentsOverlapEverySixteenBytes) {
    auto* byte = static_cast<uint8_t*>(pc::farPointer(0x1234, 0x0005));
    // 0x1234 * 16 + 5 and 0x1000 * 16 + 0x2345 are both linear 0x12345.
    EXPECT_EQ(byte, pc::farPointer(0x1000, 0x2345));
    *byte = 0x5A;
    EXPECT_EQ(pc::peekb(0x1234, 5), 0x5A);
    pc::pokeb(0xFFFF, 0xFFFF, 0x7E); // the highest real-mode byte exists
    EXPECT_EQ(pc::peekb(0xFFFF, 0xFFFF), 0x7E);
}

TEST_F(PortsAndMemoryTest, FillFarWrapsInsideItsSegment) {
    // The four bytes land at offsets FFFE, FFFF, 0000 and 0001 of segment 0x2000; linear 0x30000
    // right past the segment stays 0.
    pc::fillFar(0x2000, 0xFFFE, 0x11, 4);
    EXPECT_EQ(pc::peekb(0x2000, 0xFFFE), 0x11);
    EXPECT_EQ(pc::peekb(0x2000, 0xFFFF), 0x11);
    EXPECT_EQ(pc::peekb(0x2000, 0x0000), 0x11);
    EXPECT_EQ(pc::peekb(0x2000, 0x0001), 0x11);
    EXPECT_EQ(pc::peekb(0x2000, 0x0002), 0x00);
    EXPECT_EQ(pc::peekb(0x3000, 0x0000), 0x00);
}

TEST_F(PortsAndMemoryTest, UnservedInterruptsChangeNothing) {
    pc::Regs regs;
    regs.ax = 0x1234;
    regs.bx = 0x5678;
    pc::intr(0x60, regs);
    // Vectors outside 0 to 255 are ignored like an unserved one.
    pc::intr(-1, regs);
    pc::intr(300, regs);
    EXPECT_EQ(regs.ax, 0x1234);
    EXPECT_EQ(regs.bx, 0x5678);
    EXPECT_FALSE(regs.carry);
}

} // namespace

namespace {

TEST_F(PortsAndMemoryTest, FarCallsReachTheRoutineAtTheLinearAddressTheyName) {
    std::vector<uint32_t> seen;
    machine::installFarRoutine(0x0180, 0x0010, [&](const pc::FarArgument* arguments, int count) {
        for (int i = 0; i < count; ++i) {
            // Pointer arguments are read as the byte they point to; word and long arguments give
            // their value.
            seen.push_back(arguments[i].kind == pc::FarArgument::Kind::Pointer
                               ? *static_cast<uint8_t*>(arguments[i].pointer)
                               : arguments[i].value);
        }
        return 0x00120034u;
    });
    uint8_t buffer = 7;
    const pc::FarArgument arguments[] = {pc::farWord(0xFFFF), pc::farLong(0x05180000),
                                         pc::farBuffer(&buffer)};
    // 0181:0000 is the same byte as 0180:0010.
    EXPECT_EQ(pc::farCall(0x0181, 0x0000, arguments, 3), 0x00120034u);
    EXPECT_EQ(seen, (std::vector<uint32_t>{0xFFFF, 0x05180000, 7}));
    // Nothing resident at an address: the call fails as a request would.
    EXPECT_EQ(pc::farCall(0x0180, 0x0014, arguments, 3), 0u);
    machine::removeFarRoutine(0x0180, 0x0010);
    EXPECT_EQ(pc::farCall(0x0180, 0x0010, arguments, 3), 0u);
}

} // namespace
