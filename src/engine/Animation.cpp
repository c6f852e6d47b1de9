#include "engine/Animation.h"

#include "engine/Time.h"

namespace engine {

void Animator::Play(const std::string& state) {
    currentState_ = state;
    stateStart_ = Time::time;
    played_.push_back(state);
}

void Animator::SetTrigger(const std::string& trigger) {
    triggers_.push_back(trigger);
    auto it = transitions.find(trigger);
    if (it != transitions.end()) Play(it->second);
}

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
