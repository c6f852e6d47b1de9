#pragma once
// Records what the game asked the audio source to do, and follows the music's state.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fakes/RecentCalls.h"

#include "platform/AudioOutput.h"

namespace platform {

struct PlayedClip {
    std::string clip;
    float volumeScale = 0;
};

struct StartedMusic {
    std::string clip;
    bool loop;
};

enum class FakeMusicState { Stopped, Playing, Paused };

class FakeAudioOutput : public AudioOutput {
public:
    // Set by the test: clip lengths in seconds; clips not listed last defaultClipLength.
    std::map<std::string, float> clipLengths;
    float defaultClipLength = 1.0f;

    // What the game did, in order.
    RecentCalls<PlayedClip> oneShots;
    std::vector<StartedMusic> musicStarts;
    int musicPauses = 0;
    int musicResumes = 0;
    int musicStops = 0;
    RecentCalls<bool> muteCalls;
    // Where the source is now, following those calls.
    FakeMusicState musicState = FakeMusicState::Stopped;
    bool muted = false;

    void PlayOneShot(std::string_view clip, float volumeScale) override {
        // Written into the kept slot: a steady stream of effects allocates nothing.
        oneShots.Record([clip, volumeScale](PlayedClip& played) {
            played.clip.assign(clip);
            played.volumeScale = volumeScale;
        });
    }
    void PlayMusic(const std::string& clip, bool loop) override {
        musicStarts.push_back({clip, loop});
        musicState = FakeMusicState::Playing;
    }
    void PauseMusic() override {
        ++musicPauses;
        if (musicState == FakeMusicState::Playing) musicState = FakeMusicState::Paused;
    }
    void ResumeMusic() override {
        ++musicResumes;
        if (musicState == FakeMusicState::Paused) musicState = FakeMusicState::Playing;
    }
    void StopMusic() override {
        ++musicStops;
        musicState = FakeMusicState::Stopped;
    }
    void SetMuted(bool isMuted) override {
        muteCalls.push_back(isMuted);
        muted = isMuted;
    }
    float ClipLength(const std::string& clip) const override {
        auto it = clipLengths.find(clip);
        return it == clipLengths.end() ? defaultClipLength : it->second;
    }
};

}  // namespace platform
