// The host's input queue. Events wait here until the next idle point, where they are
// delivered in order as the interrupts of a real PC would be: mouse events to the
// mouse driver (which calls the program's event routine), keys to the keyboard buffer.

#include "machine/pc_state.h"

namespace machine {

namespace {

// A host that outruns the program loses events beyond this, as a full buffer would.
constexpr size_t queueCapacity = 4096;

void queue(InputEvent event) {
    auto& input = pcState().input;
    if (input.size() < queueCapacity) {
        input.push_back(event);
    }
}

} // namespace

void mouseMotion(int countX, int countY) {
    queue({InputEvent::Kind::MouseMotion, countX, countY});
}

void mouseButton(MouseButton button, bool down) {
    queue({InputEvent::Kind::MouseButton, button == MouseButton::Left ? 0 : 1, down ? 1 : 0});
}

void keyPress(int ascii, int scanCode) {
    queue({InputEvent::Kind::Key, ascii, scanCode});
}

bool inputPending() {
    return !pcState().input.empty();
}

void deliverPendingInput() {
    Pc& pc = pcState();
    // An event routine that reaches an idle point must not see the next event early.
    if (pc.deliveringInput) {
        return;
    }
    pc.deliveringInput = true;
    struct Done {
        Pc& pc;
        ~Done() { pc.deliveringInput = false; }
    } done{pc};
    while (!pc.input.empty()) {
        const InputEvent event = pc.input.front();
        pc.input.pop_front();
        switch (event.kind) {
        case InputEvent::Kind::MouseMotion:
            mouse::deliverMotion(event.first, event.second);
            break;
        case InputEvent::Kind::MouseButton:
            mouse::deliverButton(event.first, event.second != 0);
            break;
        case InputEvent::Kind::Key:
            keyboard::storeKey(event.first, event.second);
            break;
        }
    }
}

} // namespace machine
