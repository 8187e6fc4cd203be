// Standard output captured for the life of the object. googletest has one capture per
// process: one left open by a failed ASSERT or an exception between its start and its
// end would abort the next test that captures, and with it the rest of the run. Here the
// capture ends however the scope is left.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CapturedStdout {
  public:
    CapturedStdout() { testing::internal::CaptureStdout(); }
    ~CapturedStdout() {
        if (open) {
            testing::internal::GetCapturedStdout();
        }
    }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // What was printed since the capture started; ends the capture.
    std::string text() {
        open = false;
        return testing::internal::GetCapturedStdout();
    }

  private:
    bool open = true;
};

// What `action` prints.
template <typename Action> std::string printedBy(Action&& action) {
    CapturedStdout captured;
    action();
    return captured.text();
}
