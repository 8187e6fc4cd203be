// The packet builders on their own: replies of the queries by the query table and
// never more than the caller's buffer holds, numbers out of range, and a board that
// never answers.
#include "backends/pgl/pgl_fixture.h"
#include "support/captured_stdout.h"

#include <functional>

namespace pgltest {
namespace {

using Packets = std::vector<std::string>;

// Each test starts with the back-end already initialised for board type 2, so the recorder reports
// a 640 by 480 screen; the ASSERT in SetUp stops the test when init fails.
class PglPacketsTest : public PglBackendTest {
  protected:
    void SetUp() override {
        PglBackendTest::SetUp();
        start(2);
        ASSERT_EQ(initResult, 0);
    }
};

TEST_F(PglPacketsTest, QueryRepliesFollowTheQueryTable) {
    // For every entry of the query table, the query must send one packet, the code 51h and the
    // query number, and read back exactly as many bytes as the table gives.
    for (const PglQueryReply& c : pglQueryReplies) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(pgl::queryReplyLength(c.query), c.length);
        // The reply buffer holds the count in reply[0] and the data from reply[1]; 0xEE marks the
        // bytes that must stay untouched.
        uint8_t reply[40];
        std::memset(reply, 0xEE, sizeof reply);
        bool answered = false;
        char packet[8];
        // For example, query 13 is written down as "51 0D".
        std::snprintf(packet, sizeof packet, "51 %02X", c.query);
        EXPECT_EQ(packets([&] { answered = pgl::query(c.query, reply, sizeof reply); }),
                  Packets{packet});
        EXPECT_TRUE(answered);
        EXPECT_EQ(reply[0], c.length);
        // The byte just after the last data byte still holds 0xEE, so the reply did not overrun
        // its length.
        EXPECT_EQ(reply[1 + c.length], 0xEE);
        // The board's answer is read to its end, and no further.
        EXPECT_TRUE(recorder.replies.empty());
    }
    // Numbers outside 1 to 40 have no table entry, so their reply length is 0.
    for (int number : {-1, 0, 41, 255}) {
        EXPECT_EQ(pgl::queryReplyLength(number), 0) << number;
    }
}

// A query number outside the table returns false before anything is written, and reply[0] keeps
// its 0xEE.
TEST_F(PglPacketsTest, AQueryOutsideItsRangeSendsAndReadsNothing) {
    for (int number : {0, 41, -1, 255}) {
        SCOPED_TRACE(number);
        uint8_t reply[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(packets([&] { EXPECT_FALSE(pgl::query(number, reply, sizeof reply)); }),
                  Packets{});
        EXPECT_EQ(reply[0], 0xEE);
    }
}

TEST_F(PglPacketsTest, AReplyLongerThanTheCallersBufferIsReadWhollyButStoredInPart) {
    uint8_t reply[4];
    std::memset(reply, 0xEE, sizeof reply);
    // The recorder answers with 0xA0, 0xA1 and so on; with room for 3 bytes, reply[0] takes the
    // full count of 6 and only the first two data bytes are stored.
    pgl::query(13, reply, 3); // six bytes answer
    EXPECT_EQ(reply[0], 6);
    EXPECT_EQ(reply[1], 0xA0);
    EXPECT_EQ(reply[2], 0xA1);
    EXPECT_EQ(reply[3], 0xEE);
    // Nothing of it is left to be taken for the next reply.
    EXPECT_TRUE(recorder.replies.empty());
}

// Each sender must produce exactly one write whose byte count matches the case's length.
TEST_F(PglPacketsTest, PacketLengthsAreAsTabled) {
    struct Case {
        const char* name;
        std::function<void()> action;
        size_t length;
    };
    const Case cases[] = {
        {"colour", [] { pgl::sendColour(1); }, 2},
        {"pixel", [] { pgl::sendPixel(); }, 1},
        {"move", [] { pgl::sendMoveTo(1, 2); }, 5},
        {"cursor colour", [] { pgl::sendCursorColour(1); }, 2},
        {"rectangle", [] { pgl::sendRectangle(1, 2); }, 5},
        {"circle", [] { pgl::sendCircle(1); }, 3},
        {"ellipse", [] { pgl::sendEllipse(1, 2); }, 5},
        {"opened", [] { pgl::sendOpened(); }, 3},
        {"mode", [] { pgl::sendSetMode(640, 480, 8, 1); }, 7},
        {"palette written", [] { pgl::sendPaletteWritten(); }, 1},
        {"attribute", [] { pgl::sendAuxAttribute(8); }, 3},
        {"start-up", [] { pgl::sendStartUp(); }, 3},
        {"screen area", [] { pgl::sendScreenArea(0, 1, 2, 3); }, 9},
        {"display area", [] { pgl::sendDisplayArea(0, 1, 2, 3); }, 9},
        {"clip", [] { pgl::sendClipRectangle(0, 1, 2, 3); }, 9},
        {"background", [] { pgl::sendBackColour(0); }, 2},
        {"transparency", [] { pgl::sendTransparency(0); }, 2},
        {"seed fill", [] { pgl::sendSeedFill(); }, 1},
        {"graphics", [] { pgl::sendGraphics(0); }, 2},
        {"copy", [] { pgl::sendCopyBlock(0, 1, 2, 3, 4, 5); }, 13},
        {"cursor off", [] { pgl::sendCursorOff(); }, 2},
        {"cursor toggle", [] { pgl::sendCursorToggle(); }, 2},
        {"cursor on", [] { pgl::sendCursorOn(); }, 6},
        {"cursor shape", [] { pgl::sendCursorShape(pgl::pointerShape); }, 260},
        {"cursor position", [] { pgl::sendCursorPosition(1, 2); }, 5},
        {"coordinates", [] { pgl::sendCoordinateSize(); }, 2},
        {"palette entry", [] { pgl::sendPaletteEntry(1, 2, 3, 4); }, 5},
        {"fill mode", [] { pgl::sendFillMode(1); }, 2},
        {"raster operation", [] { pgl::sendRasterOp(1); }, 2},
        {"stretch", [] { pgl::sendStretchBlock(1, 2, 3, 4, 5, 6, 7, 8); }, 17},
        {"save", [] { pgl::sendSaveArea(1, 2, 3, 4); }, 9},
        {"restore", [] { pgl::sendRestoreArea(1, 2, 3, 4); }, 9},
        {"line", [] { pgl::sendLine(1, 2, 3, 4); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Packets sent = packets(c.action);
        ASSERT_EQ(sent.size(), 1u);
        // A recorded packet of n bytes is n two-digit hex numbers with n - 1 spaces between them,
        // so its text has 3n - 1 characters; a 2-byte colour packet is 5 characters.
        EXPECT_EQ(sent[0].size(), c.length * 3 - 1);
    }
}

TEST_F(PglPacketsTest, AReplyThatNeverComesEndsTheRun) {
    uint8_t rgb[3];
    // The write drops every packet and the read always reports zero bytes, so a reply never
    // arrives.
    const pgl::Protocol silent{[](pgl::PacketDescriptor&) {},
                               [](pgl::PacketDescriptor& d) { d.length = 0; }, nullptr, nullptr};
    // Only the transport in use is replaced here; the protocols table that TearDown restores is
    // left as the recorder set it.
    pgl::transport.write = silent.write;
    pgl::transport.read = silent.read;
    CapturedStdout captured;
    try {
        // Reading a palette entry waits for a three-byte reply. With no reply it must end the run
        // through ProgramExit with a nonzero status and print a message naming the PGL board.
        pgl::getPaletteEntry(3, rgb);
        ADD_FAILURE() << "the wait did not end";
    } catch (const machine::ProgramExit& exit) {
        EXPECT_NE(exit.status, 0);
    }
    EXPECT_NE(captured.text().find("PGL board"), std::string::npos);
}

} // namespace
} // namespace pgltest
