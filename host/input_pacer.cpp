#include "host/input_pacer.h"

namespace host {

void InputPacer::motion(int countX, int countY) {
    if (!events_.empty() && events_.back().kind == Event::Kind::Motion) {
        events_.back().first += countX;
        events_.back().second += countY;
        return;
    }
    events_.push_back({Event::Kind::Motion, countX, countY});
}

void InputPacer::button(machine::MouseButton button, bool down) {
    events_.push_back({Event::Kind::Button, button == machine::MouseButton::Left ? 0 : 1, down});
}

void InputPacer::key(int ascii, int scanCode) {
    events_.push_back({Event::Kind::Key, ascii, scanCode});
}

void InputPacer::deliver() {
    if (hold_ > 0) {
        --hold_;
        return;
    }
    while (!events_.empty()) {
        Event event = events_.front();
        events_.pop_front();
        switch (event.kind) {
        case Event::Kind::Motion:
            machine::mouseMotion(event.first, event.second);
            break;
        case Event::Kind::Key:
            machine::keyPress(event.first, event.second);
            break;
        case Event::Kind::Button:
            machine::mouseButton(event.first == 0 ? machine::MouseButton::Left
                                                  : machine::MouseButton::Right,
                                 event.second != 0);
            hold_ = idlePointsAfterButton - 1;
            return;
        }
    }
}

} // namespace host
