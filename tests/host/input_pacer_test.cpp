// Desktop input handed to the PC at idle points, as a polling program sees it.
#include "host/input_pacer.h"

#include "host/event_pacing.h"

#include "machine/machine.h"
#include "machine/pc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Seen {
    int buttons = 0;
    int countX = 0;
    int countY = 0;
};
Seen seen;

void eventRoutine(const pc::Regs& regs) {
    seen.buttons = regs.bx;
    seen.countX = int16_t(regs.si);
    seen.countY = int16_t(regs.di);
}

// Notes the idle point (counted from 1) of each event it hands over.
class PacerHost : public machine::Host {
  public:
    explicit PacerHost(host::InputPacer& pacer) : pacer_(pacer) {}
    void idle() override {
        ++idlePoints_;
        for (const host::InputEvent& event : pacer_.deliver()) {
            delivered.emplace_back(idlePoints_, event.kind);
        }
    }
    long idlePoints() const { return idlePoints_; }
    std::vector<std::pair<long, host::InputEvent::Kind>> delivered;

  private:
    host::InputPacer& pacer_;
    long idlePoints_ = 0;
};

class InputPacer : public testing::Test {
  protected:
    void SetUp() override {
        machine::boot(machine::Config{});
        machine::attachHost(&host_);
        seen = Seen{};
        installEventRoutine();
    }
    void installEventRoutine() {
        pc::Regs regs;
        regs.ax = 0; // reset
        pc::intr(0x33, regs);
        regs = pc::Regs{};
        regs.ax = 12;
        regs.cx = 0x1F;
        regs.routine = eventRoutine;
        pc::intr(0x33, regs);
    }
    void TearDown() override {
        machine::attachHost(nullptr);
        machine::powerOff();
    }

    // Polls as the program's wait loops do and lists every button state it sees.
    std::vector<int> poll(int idlePoints) {
        std::vector<int> changes;
        int last = seen.buttons;
        for (int point = 0; point < idlePoints; ++point) {
            pc::idle();
            if (seen.buttons != last) {
                last = seen.buttons;
                changes.push_back(last);
            }
        }
        return changes;
    }

    host::InputPacer pacer_;
    PacerHost host_{pacer_};
};

TEST_F(InputPacer, AQuickClickIsSeenPressedAndReleased) {
    pacer_.button(machine::MouseButton::Left, true);
    pacer_.button(machine::MouseButton::Left, false);
    pacer_.button(machine::MouseButton::Right, true);
    pacer_.button(machine::MouseButton::Right, false);
    EXPECT_EQ(poll(100), (std::vector<int>{1, 0, 2, 0}));
    EXPECT_FALSE(pacer_.pending());
}

TEST_F(InputPacer, MotionAddsUpAndKeysKeepTheirPlace) {
    pacer_.motion(3, 4);
    pacer_.motion(1, -9);
    pacer_.button(machine::MouseButton::Left, true);
    pacer_.key('a', 0x1E);
    pacer_.button(machine::MouseButton::Left, false);
    poll(int(host::idlePointsPerEvent) - 1); // nothing goes before a script's first step
    pc::idle();
    pc::idle(); // the motion and the press are in
    EXPECT_EQ(seen.countX, 4);
    EXPECT_EQ(seen.countY, -5);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_FALSE(pc::keyWaiting()); // the key waits behind the press
    EXPECT_EQ(poll(100), (std::vector<int>{0}));
    ASSERT_TRUE(pc::keyWaiting());
    EXPECT_EQ(pc::readKey(), 'a');
}

using Kind = host::InputEvent::Kind;

TEST_F(InputPacer, HandsOverAtTheIdlePointsAScriptWould) {
    // Events that arrive together: the first at the script host's first step, all
    // up to a button change at once, the rest a pacing interval later. Each is
    // listed with the idle point it went at, for a recording.
    pacer_.motion(1, 2);
    pacer_.key('x', 0x2D);
    pacer_.button(machine::MouseButton::Right, true);
    pacer_.key('y', 0x15);
    poll(40);
    const long first = host::idlePointsPerEvent;
    const long second = first + host::InputPacer::idlePointsAfterButton;
    EXPECT_EQ(host_.delivered, (std::vector<std::pair<long, Kind>>{{first, Kind::Motion},
                                                                   {first, Kind::Key},
                                                                   {first, Kind::Button},
                                                                   {second, Kind::Key}}));
}

TEST_F(InputPacer, MouseInputWaitsForTheEventRoutineAndKeysWaitBehindIt) {
    pc::Regs regs;
    regs.ax = 12; // no event routine
    pc::intr(0x33, regs);
    pacer_.button(machine::MouseButton::Left, true);
    pacer_.key('z', 0x2C);
    poll(100);
    EXPECT_TRUE(host_.delivered.empty());
    EXPECT_FALSE(pc::keyWaiting());
    installEventRoutine();
    const long firstPossible = host_.idlePoints() + 1;
    EXPECT_EQ(poll(100), (std::vector<int>{1}));
    ASSERT_EQ(host_.delivered.size(), 2u);
    EXPECT_EQ(host_.delivered[0].first, firstPossible);
    EXPECT_EQ(host_.delivered[1].first, firstPossible + host::InputPacer::idlePointsAfterButton);
    EXPECT_TRUE(pc::keyWaiting());
}

} // namespace
