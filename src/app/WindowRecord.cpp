/*
 * Merges the input queued for a step and the operation names called between steps into one list,
 * in the order they are recorded, which ToReplay copies out along with the world's current hash.
 */
#include "app/WindowRecord.h"

#include "engine/Input.h"
#include "engine/World.h"

namespace app {

WindowRecord::WindowRecord(engine::World& world) : world_(world) {
    world_.operations().SetCallObserver([this](const std::string& name) {
        events_.push_back(ReplayEvent{nextStep_, name});
    });
}

WindowRecord::~WindowRecord() {
    // The observer captured this, so it must be cleared while the world still exists.
    world_.operations().SetCallObserver({});
}

void WindowRecord::BeforeStep(int64_t step) {
    nextStep_ = step;
    if (engine::Input::PressQueued()) events_.push_back(ReplayEvent{step, ""});
    if (engine::Input::BackQueued()) events_.push_back(ReplayEvent{step, "", true});
    nextStep_ = step + 1;  // a call from now on comes before the next step
}

Replay WindowRecord::ToReplay(uint64_t seed, float frameTime, int64_t steps) const {
    Replay r;
    r.seed = seed;
    r.frameTime = frameTime;
    r.frames = steps;
    r.events = events_;
    r.hash = world_.StateHash();
    return r;
}

}  // namespace app
