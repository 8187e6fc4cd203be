// The back-end's way out when the board stops taking packets: the message, then the end
// of the run with status 1.
#pragma once

#include "machine/machine.h"
#include "support/captured_stdout.h"

#include <gtest/gtest.h>

#include <functional>

inline void expectGiveUp(const std::function<void()>& action) {
    CapturedStdout captured;
    try {
        action();
        ADD_FAILURE() << "the write did not give up";
    } catch (const machine::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(captured.text(), "The PGL board does not answer any more: giving up.\n");
}
