#pragma once
// What a run without a window has for its audio, vibration, clips and screenshots: nothing is heard
// or drawn, but the game sees true clip lengths and honest "no clip" / "no picture" answers.
#include <map>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/ClipRecorder.h"
#include "platform/Screenshot.h"
#include "platform/Vibration.h"

namespace platform {

class SilentAudio : public AudioOutput {
public:
    explicit SilentAudio(std::map<std::string, float> clipLengths) : lengths_(std::move(clipLengths)) {}
    void PlayOneShot(std::string_view, float) override {}
    void PlayMusic(const std::string&, bool) override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}
    void SetMuted(bool) override {}
    float ClipLength(const std::string& clip) const override {
        auto it = lengths_.find(clip);
        return it == lengths_.end() ? DEFAULT_LENGTH : it->second;
    }
    static constexpr float DEFAULT_LENGTH = 1.0f;

private:
    std::map<std::string, float> lengths_;
};

class NoVibration : public Vibration {
public:
    void Vibrate(int64_t) override {}
};

// Nothing is drawn, so nothing is recorded: a stop gives no clip.
class NoClipRecorder : public ClipRecorder {
public:
    bool IsSetUp() const override { return setUp_; }
    void SetUp(const ClipSettings&) override { setUp_ = true; }
    void Start() override {}
    void Stop() override {}
    bool HasClip() const override { return false; }
    std::string ClipPath() const override { return {}; }
    void ReleaseClip() override {}

private:
    bool setUp_ = false;
};

class NoScreenshot : public Screenshot {
public:
    std::string Capture(const std::string&) override { return {}; }
};

}  // namespace platform
