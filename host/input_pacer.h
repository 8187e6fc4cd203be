// Desktop input on its way to the PC. A quick click can bring its press and its
// release in the same batch of desktop events; handed over together, both would be
// delivered at one idle point and a program that polls the button state would never
// see the button down. So after each button change the next events wait a few idle
// points, as the script host paces its events.
#pragma once

#include "machine/machine.h"

#include <deque>

namespace host {

class InputPacer {
  public:
    static constexpr int idlePointsAfterButton = 8;

    void motion(int countX, int countY);
    void button(machine::MouseButton button, bool down);
    void key(int ascii, int scanCode);

    bool pending() const { return !events_.empty(); }

    // Called at every idle point: hands over what may go now.
    void deliver();

  private:
    struct Event {
        enum class Kind { Motion, Button, Key } kind;
        int first;
        int second;
    };

    std::deque<Event> events_;
    int hold_ = 0;
};

} // namespace host
