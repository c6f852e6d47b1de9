#pragma once
// What the player does in the window, as replay events at the game step they belong to: taps and
// the back key queued for a step, and operations the screen's buttons call between steps. With
// the fixed step, `--replay` of the written file reproduces the window's run headless.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Replay.h"

namespace engine {
class World;
}

namespace app {

class WindowRecord {
public:
    // Listens to the world's operation calls (buttons, the demo bot).
    explicit WindowRecord(engine::World& world);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // Call before stepping game step `step`: records the input queued for it.
    void BeforeStep(int64_t step);
    // The run so far as a replay: `steps` steps of `frameTime`, ending on the world's hash now.
    Replay ToReplay(uint64_t seed, float frameTime, int64_t steps) const;

private:
    engine::World& world_;
    int64_t nextStep_ = 0;  // operations called now belong to the step about to run
    std::vector<ReplayEvent> events_;
};

}  // namespace app
