// The tables of the boards' protocols. A code that executes has exactly one row, and
// the trace names the code by that same row: a second row would never be reached, and
// a row without its name, trace or routine would leave its code untraced or dead.
#include "machine/pc_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hexCode(uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(code));
    return text;
}

// A request with no argument words: the code alone, then a count of 0.
template <typename Trace> std::string tracedWithoutArguments(uint16_t code, Trace trace) {
    const pc::FarArgument arguments[] = {pc::farWord(code), pc::farWord(0)};
    return trace("request", machine::tiga::ArgumentWords(arguments, 2));
}

TEST(ProtocolTablesTest, EachTigaEntryHasOneRowThatServesAndTraces) {
    using namespace machine::tiga;
    for (const DriverEntry& row : driverEntries()) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(findEntry(row.entry), &row);
        EXPECT_GE(row.entry, 0);
        EXPECT_LT(row.entry, functionTableEntries);
        ASSERT_NE(row.name, nullptr);
        EXPECT_NE(row.trace, nullptr);
        EXPECT_NE(row.serve, nullptr);
    }
}

TEST(ProtocolTablesTest, EachTigaRequestCodeExecutesAndTracesByItsOneRow) {
    using namespace machine::tiga;
    for (const PlainRequest& row : plainRequests()) {
        SCOPED_TRACE(hexCode(row.code));
        EXPECT_EQ(findPlainRequest(row.code), &row);
        EXPECT_NE(row.execute, nullptr);
        EXPECT_EQ(std::string(row.layout).find_first_not_of("wl"), std::string::npos);
        EXPECT_EQ(tracedWithoutArguments(row.code, traced::plainRequest),
                  hexCode(row.code) + " " + row.name);
    }
    for (const TypedRequest& row : typedRequests()) {
        SCOPED_TRACE(hexCode(row.code));
        EXPECT_EQ(findTypedRequest(row.code), &row);
        EXPECT_NE(row.execute, nullptr);
        EXPECT_EQ(tracedWithoutArguments(row.code, traced::typedRequest),
                  hexCode(row.code) + " " + row.name);
    }
}

TEST(ProtocolTablesTest, EachPglOpcodeHasOneRowWithItsLengthAndName) {
    using namespace machine::pgl;
    for (const Opcode& row : opcodes()) {
        SCOPED_TRACE(hexCode(row.code));
        EXPECT_EQ(findOpcode(row.code), &row);
        EXPECT_STREQ(packetName(row.code), row.name);
        // A length of 0 would stall the firmware on the packet for ever.
        EXPECT_TRUE(row.length != 0 || row.variableLength != nullptr);
        EXPECT_GT(packetLength({row.code}, 17), 0u);
    }
}

} // namespace
