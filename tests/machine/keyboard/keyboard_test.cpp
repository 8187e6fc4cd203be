/*
 * Tests the keyboard path. keyPress queues characters with scan codes, and keyWaiting and readKey
 * take them out in order, with an extended key read as 0 followed by its scan code. With a host
 * attached, readKey waits through the host's idle calls. With none, readKey ends the run by
 * throwing ProgramExit, and terminate ends it the same way with the status it is given.
 */
#include "machine/machine_fixture.h"

namespace {

using machinetest::PcTest;

class KeyboardTest : public PcTest {
  protected:
    void SetUp() override { machine::boot({}); }
};

TEST_F(KeyboardTest, KeysReadInOrderAndExtendedKeysAsZeroThenScanCode) {
    machine::keyPress('a');
    machine::keyPress(0, 0x48); // cursor up
    machine::keyPress('\r', 0x1C);
    ASSERT_TRUE(pc::keyWaiting());
    EXPECT_EQ(pc::readKey(), 'a');
    EXPECT_EQ(pc::readKey(), 0);
    EXPECT_TRUE(pc::keyWaiting());
    EXPECT_EQ(pc::readKey(), 0x48);
    EXPECT_EQ(pc::readKey(), '\r');
    EXPECT_FALSE(pc::keyWaiting());
}

TEST_F(KeyboardTest, ReadKeyWaitsThroughIdlePointsForTheHost) {
    struct TypingHost : machine::Host {
        int idles = 0;
        void idle() override {
            if (++idles == 5) {
                machine::keyPress('q');
            }
        }
    } host;
    machine::attachHost(&host);
    EXPECT_EQ(pc::readKey(), 'q');
    // The key typed during the fifth idle is read only after one more idle, which makes six.
    EXPECT_EQ(host.idles, 6);
}

TEST_F(KeyboardTest, ReadKeyWithNobodyToTypeEndsTheRun) {
    try {
        pc::readKey();
        FAIL() << "readKey returned";
    } catch (const machine::ProgramExit& exit) {
        // With nobody to type, the run ends with status 3.
        EXPECT_EQ(exit.status, 3);
    }
}

TEST_F(KeyboardTest, TerminateEndsTheRunWithItsStatus) {
    for (const int status : {0, 1, 2, 255}) {
        try {
            pc::terminate(status);
        } catch (const machine::ProgramExit& exit) {
            EXPECT_EQ(exit.status, status);
        }
    }
}

} // namespace
