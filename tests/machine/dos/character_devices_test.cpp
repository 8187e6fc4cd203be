/*
 * Registers one emulated character device with machine::dos::addCharacterDevice and works it
 * through INT 21h. It opens the device with 3D02h, closes it with 3E00h and drives the IOCTL
 * subfunctions 4400h, 4402h, 4403h and 4407h, with 4401h refused. Results come back the DOS way:
 * carry clear with a value or byte count in AX, or carry set with an error code in AX. The
 * device's callbacks capture the fixture, so a case can change ready and read written between
 * calls.
 */
#include "machine/machine_fixture.h"
#include "machine/pc_state.h"

#include <cstring>

namespace {

using machinetest::PcTest;

// A device as a driver registers it: it answers request 07h with a 3-byte record and
// takes request 09h as control data; everything else is refused.
class CharacterDevicesTest : public PcTest {
  protected:
    void SetUp() override {
        machine::boot(machine::Config{});
        machine::dos::CharacterDevice device;
        device.name = "dev1";
        // Returned unchanged in DX by IOCTL 4400h.
        device.information = 0x4080;
        // Read on each 4407h call and reported in AL, so changing ready changes the answer.
        device.outputStatus = [this] { return ready; };
        device.readControl = [](uint8_t* data, uint16_t count) {
            // Needs room for the request byte and three answer bytes, so a count of 3 is refused.
            if (data[0] != 0x07 || count < 4) {
                return false;
            }
            data[1] = 0x11;
            data[2] = 0x22;
            data[3] = 0x33;
            return true;
        };
        device.writeControl = [this](uint8_t* data, uint16_t count) {
            if (data[0] != 0x09 || count < 2) {
                return false;
            }
            written = data[1];
            return true;
        };
        machine::dos::addCharacterDevice(device);
    }

    // Puts ax into AX, raises INT 21h and returns the registers as the service left them, so carry
    // and AX report the outcome.
    static pc::Regs dos(uint16_t ax, pc::Regs regs = {}) {
        regs.ax = ax;
        pc::intr(0x21, regs);
        return regs;
    }
    static pc::Regs open(const char* name) {
        pc::Regs regs;
        // The name is passed through buffer; AL = 2 asks to open for reading and writing.
        regs.buffer = const_cast<char*>(name);
        return dos(0x3D02, regs);
    }
    static pc::Regs control(uint16_t ax, uint16_t handle, uint8_t* data, uint16_t count) {
        pc::Regs regs;
        regs.bx = handle;
        regs.cx = count;
        regs.buffer = data;
        return dos(ax, regs);
    }

    uint8_t ready = 0xFF;
    uint8_t written = 0;
};

TEST_F(CharacterDevicesTest, NamesMatchWithoutCaseAndPaddingBlanks) {
    for (const char* name : {"dev1", "DEV1", "Dev1   "}) {
        const pc::Regs opened = open(name);
        EXPECT_FALSE(opened.carry) << name;
        // Device handles are numbered from firstDeviceHandle up.
        EXPECT_GE(opened.ax, machine::dos::firstDeviceHandle) << name;
    }
    // A prefix, a longer name, a leading blank, the empty name and a file path all fail with
    // file-not-found.
    for (const char* name : {"dev", "dev12", " dev1", "", "C:\\AUTOEXEC.BAT"}) {
        const pc::Regs refused = open(name);
        EXPECT_TRUE(refused.carry) << name;
        EXPECT_EQ(refused.ax, machine::dos::errorFileNotFound) << name;
    }
}

TEST_F(CharacterDevicesTest, HandlesAreDistinctAndCloseOnce) {
    const uint16_t first = open("dev1").ax;
    const uint16_t second = open("dev1").ax;
    EXPECT_NE(first, second);
    pc::Regs regs;
    regs.bx = first;
    EXPECT_FALSE(dos(0x3E00, regs).carry);
    const pc::Regs again = dos(0x3E00, regs);
    EXPECT_TRUE(again.carry);
    EXPECT_EQ(again.ax, machine::dos::errorInvalidHandle);
    // IOCTL on the closed handle fails as well.
    EXPECT_TRUE(control(0x4400, first, nullptr, 0).carry);
    // The freed handle is given out again.
    EXPECT_EQ(open("dev1").ax, first);
}

TEST_F(CharacterDevicesTest, InformationAndOutputStatus) {
    const uint16_t handle = open("dev1").ax;
    const pc::Regs information = control(0x4400, handle, nullptr, 0);
    EXPECT_FALSE(information.carry);
    EXPECT_EQ(information.dx, 0x4080);
    EXPECT_EQ(control(0x4407, handle, nullptr, 0).al(), 0xFF);
    ready = 0x00;
    EXPECT_EQ(control(0x4407, handle, nullptr, 0).al(), 0x00);
}

TEST_F(CharacterDevicesTest, ControlDataIsAnsweredInPlaceOrLeftAsItWas) {
    const uint16_t handle = open("dev1").ax;
    uint8_t record[6] = {0x07, 0, 0, 0, 0xAA, 0xAA};
    pc::Regs regs = control(0x4402, handle, record, 4);
    EXPECT_FALSE(regs.carry);
    EXPECT_EQ(regs.ax, 4);
    const uint8_t answered[6] = {0xFF, 0x11, 0x22, 0x33, 0xAA, 0xAA};
    // On success the request byte is replaced by 0xFF, bytes past the count stay 0xAA, and AX
    // holds the count, 4.
    EXPECT_EQ(std::memcmp(record, answered, 6), 0);

    // Too small for the answer, or an unknown request: refused, the buffer untouched.
    uint8_t small[3] = {0x07, 0, 0};
    control(0x4402, handle, small, 3);
    EXPECT_EQ(small[0], 0x07);
    uint8_t unknown[4] = {0x08, 0, 0, 0};
    control(0x4402, handle, unknown, 4);
    EXPECT_EQ(unknown[0], 0x08);

    uint8_t command[2] = {0x09, 0x5A};
    regs = control(0x4403, handle, command, 2);
    EXPECT_EQ(command[0], 0xFF);
    EXPECT_EQ(written, 0x5A);
    // The write reports its count, 2, and also marks the request byte 0xFF.
    EXPECT_EQ(regs.ax, 2);
}

TEST_F(CharacterDevicesTest, UnknownHandleAndSubfunctionFail) {
    uint8_t record[4] = {0x07};
    // Handle 40 was never opened, and the buffer is left as it was.
    const pc::Regs notOpen = control(0x4402, 40, record, 4);
    EXPECT_TRUE(notOpen.carry);
    EXPECT_EQ(notOpen.ax, machine::dos::errorInvalidHandle);
    EXPECT_EQ(record[0], 0x07);
    const uint16_t handle = open("dev1").ax;
    // Subfunction 01h is not served, so it fails even on an open handle.
    EXPECT_TRUE(control(0x4401, handle, nullptr, 0).carry);
}

} // namespace
