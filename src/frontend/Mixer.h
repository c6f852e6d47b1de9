#pragma once
// The game's audio mixer: any number of effects overlapping one looping music track, one master
// mute. The game thread tells it what to play; the audio device's thread pulls mixed samples.
// Both may call at once: every call takes the mixer's lock for a short, bounded time.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioOutput.h"

namespace frontend {

// One clip the game can play: the named sound it is made for, the name the game plays it by,
// its loudness and its length in seconds (as data/sound.json declares them).
struct ClipSpec {
    std::string sound;
    std::string clip;
    float volume = 1;
    float seconds = 0;
};

class Mixer {
public:
    static constexpr int CHANNELS = 2;
    static constexpr size_t MAX_VOICES = 48;

    // A mixer for these clips; none of them has samples yet.
    Mixer(int sampleRate, std::vector<ClipSpec> clips);

    // Samples per second of every clip and of the output.
    int sampleRate() const { return rate_; }
    // The clips it was made with.
    const std::vector<ClipSpec>& specs() const { return specs_; }
    // Gives a clip its samples (mono). Until then plays of it are silent and skipped.
    void SetSamples(const std::string& clip, std::vector<float> samples);
    // Makes every clip's samples with the synthesizer, shortest first (slow: run it off the
    // start-up path); stops early when `stop` becomes true.
    void SynthesizeAll(const std::atomic<bool>* stop = nullptr);

    // What the game asks for (see platform::AudioOutput).
    void PlayOneShot(std::string_view clip, float volumeScale);
    void PlayMusic(const std::string& clip, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void SetMuted(bool muted);
    float ClipLength(const std::string& clip) const;

    // Mixes the next `frames` frames (interleaved stereo floats in -1..1) and moves every voice on.
    void Mix(float* out, size_t frames);

    // For tests and the device: how many effects are sounding, and whether music is.
    size_t voiceCount() const;
    bool musicPlaying() const;
    bool muted() const;

private:
    struct Clip {
        std::string name;
        float seconds = 0;
        std::shared_ptr<const std::vector<float>> samples;
    };
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        size_t position = 0;
        float gain = 1;
    };
    const Clip* FindClip(std::string_view name) const;

    const int rate_;
    const std::vector<ClipSpec> specs_;
    mutable std::mutex mutex_;
    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    Voice music_;
    std::string musicClip_;
    bool musicLoop_ = false, musicPlaying_ = false, musicPaused_ = false, muted_ = false;
};

// The game's audio output on the desktop: the mixer behind platform::AudioOutput. The mixer is
// shared with the audio device, which may outlive or be outlived by the game's services.
class MixerOutput : public platform::AudioOutput {
public:
    explicit MixerOutput(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    // Each call goes to the mixer as it is.
    void PlayOneShot(std::string_view clip, float volumeScale) override {
        mixer_->PlayOneShot(clip, volumeScale);
    }
    void PlayMusic(const std::string& clip, bool loop) override { mixer_->PlayMusic(clip, loop); }
    void PauseMusic() override { mixer_->PauseMusic(); }
    void ResumeMusic() override { mixer_->ResumeMusic(); }
    void StopMusic() override { mixer_->StopMusic(); }
    void SetMuted(bool muted) override { mixer_->SetMuted(muted); }
    float ClipLength(const std::string& clip) const override { return mixer_->ClipLength(clip); }

private:
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace frontend
