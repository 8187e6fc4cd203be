// Desktop input on its way to the PC. A quick click can bring its press and its
// release in the same batch of desktop events; handed over together, both would be
// delivered at one idle point and a program that polls the button state would never
// see the button down. So after each button change the next events wait a few idle
// points. Otherwise the pacer follows the script host's rules (the first event at
// the same idle point at the earliest, mouse input held for the program's event
// routine), so that what it hands over, noted with its idle point, replays exactly.
#pragma once

#include "host/key_codes.h"
#include "machine/machine.h"

#include <deque>
#include <vector>

namespace host {

struct InputEvent {
    enum class Kind { Motion, Button, Key };
    Kind kind = Kind::Motion;
    int countX = 0; // motion
    int countY = 0;
    machine::MouseButton button = machine::MouseButton::Left;
    bool down = false;
    KeyStroke key;
};

class InputPacer {
  public:
    static constexpr int idlePointsAfterButton = 8;

    InputPacer();

    void motion(int countX, int countY);
    void button(machine::MouseButton button, bool down);
    void key(int ascii, int scanCode);

    bool pending() const { return !events_.empty(); }

    // Called at every idle point: hands over what may go now, and lists it in
    // order (valid until the next call).
    const std::vector<InputEvent>& deliver();

  private:
    std::deque<InputEvent> events_;
    std::vector<InputEvent> delivered_;
    long hold_;            // idle points before the next event may go
    long mouseWaited_ = 0; // idle points mouse input waited for the event routine
};

} // namespace host
