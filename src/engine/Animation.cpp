/*
 * Starts animator states and particle effects by stamping the game time and counting the play; a
 * particle effect then runs out by comparison with the clock, with no per-frame update.
 */
#include "engine/Animation.h"

#include "engine/Time.h"

namespace engine {

void Animator::Play(std::string_view state) {
    currentState_.assign(state);
    stateStart_ = Time::time;
    ++plays_;
}

void Animator::SetTrigger(std::string_view trigger) {
    lastTrigger_.assign(trigger);
    ++triggers_;
    auto it = transitions.find(trigger);
    if (it != transitions.end()) Play(it->second);
}

// A name that was never set reads as false and is not added.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void ParticleSystem::Play() {
    playing_ = true;
    start_ = Time::time;
    ++playCount_;
}

bool ParticleSystem::isPlaying() const {
    return playing_ && Time::time - start_ < duration;
}

}  // namespace engine
