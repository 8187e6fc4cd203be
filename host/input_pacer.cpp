/*
 * Queues desktop input and lets it into the PC at idle points through deliver(), which forwards
 * each event to the machine and returns what it forwarded. Back-to-back motions merge into one
 * queued event. Each button change ends the batch and holds everything after it for further idle
 * points. While mouseInputWouldBeLost() reports true, a waiting motion or button stops the batch,
 * and the keys behind it wait too, for at most mouseWaitIdlePoints calls in all. Keys at the front
 * of the queue are never held by that check.
 */
#include "host/input_pacer.h"

#include "host/event_pacing.h"

namespace host {

// With the hold at idlePointsPerEvent - 1, the first that many - 1 calls to deliver() return
// nothing, so the first event goes at the idlePointsPerEvent-th call at the earliest.
InputPacer::InputPacer() : hold_(idlePointsPerEvent - 1) {}

void InputPacer::motion(int countX, int countY) {
    // Only the newest queued event may absorb a motion; a key or button between two motions keeps
    // them apart, so the order is kept.
    if (!events_.empty() && events_.back().kind == InputEvent::Kind::Motion) {
        events_.back().countX += countX;
        events_.back().countY += countY;
        return;
    }
    InputEvent event;
    event.countX = countX;
    event.countY = countY;
    events_.push_back(event);
}

void InputPacer::button(machine::MouseButton button, bool down) {
    InputEvent event;
    event.kind = InputEvent::Kind::Button;
    event.button = button;
    event.down = down;
    events_.push_back(event);
}

void InputPacer::key(int ascii, int scanCode) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = KeyStroke{ascii, scanCode};
    events_.push_back(event);
}

const std::vector<InputEvent>& InputPacer::deliver() {
    delivered_.clear();
    if (hold_ > 0) {
        --hold_;
        return delivered_;
    }
    while (!events_.empty()) {
        InputEvent event = events_.front();
        if (event.kind != InputEvent::Kind::Key && mouseInputWouldBeLost() &&
            mouseWaited_ < mouseWaitIdlePoints) {
            ++mouseWaited_; // and what came after it waits too, as in a script
            break;
        }
        events_.pop_front();
        delivered_.push_back(event);
        switch (event.kind) {
        case InputEvent::Kind::Motion:
            machine::mouseMotion(event.countX, event.countY);
            break;
        case InputEvent::Kind::Key:
            machine::keyPress(event.key.ascii, event.key.scanCode);
            break;
        case InputEvent::Kind::Button:
            machine::mouseButton(event.button, event.down);
            // With idlePointsAfterButton at 8 the next 7 calls deliver nothing and the following
            // event goes at the 8th. Returning here keeps a release from joining its press in the
            // same batch.
            hold_ = idlePointsAfterButton - 1;
            return delivered_;
        }
    }
    return delivered_;
}

} // namespace host
