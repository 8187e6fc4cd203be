// The headless host: input comes from an event script, paced by idle points
// alone, so a run is reproducible byte for byte.
//
// Steps run one after another at an idle point; the first at the
// idlePointsPerEvent-th. An event is followed by the pace in effect (idle points
// with no input), `idle N` by N, a screenshot by none.
#pragma once

#include "host/event_pacing.h"
#include "host/script.h"
#include "machine/machine.h"

#include <string>
#include <vector>

namespace host {

class ScriptHost : public machine::Host {
  public:
    // One event every this many idle points until the script sets its own pace.
    static constexpr long idlePointsPerEvent = host::idlePointsPerEvent;
    // Idle points the program may pass after the script is used up (to finish work
    // in progress) before the run counts as waiting for input that never comes.
    static constexpr long graceIdlePoints = 5000;

    explicit ScriptHost(const Script& script);

    // Runs the script; throws machine::ProgramExit{3} once it is used up and the
    // program keeps waiting, and machine::ProgramExit{2} when a screenshot fails.
    void idle() override;

    long idlePointsPassed() const { return idlePoints_; }

  private:
    enum class StepKind { MoveTo, Motion, Button, Key, Idle, Screenshot };
    struct Step {
        StepKind kind = StepKind::Idle;
        int line = 0;
        int x = 0;
        int y = 0;
        machine::MouseButton button = machine::MouseButton::Left;
        bool down = false;
        KeyStroke key;
        long count = 0; // idle points that pass after this step
        std::string path;
    };

    bool mouseNotReady(const Step& step) const;
    // Idle points that pass before the next step.
    long run(const Step& step);

    std::string fileName_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    long wait_ = idlePointsPerEvent - 1;
    long held_ = 0;
    long afterEnd_ = 0;
    long idlePoints_ = 0;
};

} // namespace host
