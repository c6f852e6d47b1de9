#pragma once
// Animators, particle systems and an audio source, modelled: they keep their state and record
// what they were told, so tests can assert on it and the frontend can show it.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rendering.h"

namespace engine {

class Animator : public Component {
public:
    std::string defaultState;
    // trigger name -> state it leads to.
    std::map<std::string, std::string, std::less<>> transitions;

    void OnEnable() override {
        if (currentState_.empty()) currentState_ = defaultState;
        EnabledSet<Animator>::Add(this, enabledSlot_);
    }
    void OnDisable() override { EnabledSet<Animator>::Remove(this, enabledSlot_); }
    // Switches to a state at once. Called on every score: the name is copied into the kept
    // state's storage, so a steady stream of plays allocates nothing.
    void Play(std::string_view state);
    // Fires a trigger: follows its transition if one is set; counted in any case.
    void SetTrigger(std::string_view trigger);
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;

    const std::string& currentState() const { return currentState_; }
    // Time the current state was entered (game time).
    float stateStartTime() const { return stateStart_; }
    // Plays and triggers so far, and the last trigger: counts, not lists, which would grow for as
    // long as the run goes on.
    int playCount() const { return plays_; }
    int triggerCount() const { return triggers_; }
    const std::string& lastTrigger() const { return lastTrigger_; }

private:
    std::string currentState_, lastTrigger_;
    float stateStart_ = 0;
    int plays_ = 0, triggers_ = 0;
    std::map<std::string, bool> bools_;
    friend class EnabledSet<Animator>;
    EnabledSlot enabledSlot_;
};

class ParticleSystem : public Component {
public:
    float duration = 1;
    Color startColor = Color::White();
    bool playOnAwake = true;
    std::string kind = "Burst";  // "Burst", "Confetti": how the frontend draws it

    void OnEnable() override {
        EnabledSet<ParticleSystem>::Add(this, enabledSlot_);
        if (playOnAwake) Play();
    }
    void OnDisable() override { EnabledSet<ParticleSystem>::Remove(this, enabledSlot_); }
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    int playCount() const { return playCount_; }
    float playStartTime() const { return start_; }

private:
    bool playing_ = false;
    float start_ = 0;
    int playCount_ = 0;
    friend class EnabledSet<ParticleSystem>;
    EnabledSlot enabledSlot_;
};

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    void Play() {
        playing_ = true;
        ++plays_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
