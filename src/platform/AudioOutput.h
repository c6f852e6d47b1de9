#pragma once
// The game's one audio source: effects overlap one another and the music; muting silences both.
// Clips are named; the host owns the sounds behind the names.
#include <string>
#include <string_view>

namespace platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays the named clip once over whatever is playing, at volumeScale (1 is full volume).
    // Called for every pick-up and pass: the name is only looked at, never copied.
    virtual void PlayOneShot(std::string_view clip, float volumeScale) = 0;
    // Starts the named clip as the music from its beginning, replacing any music; loops when asked.
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    // Holds the music where it is.
    virtual void PauseMusic() = 0;
    // Continues held music from where it was held.
    virtual void ResumeMusic() = 0;
    // Stops the music; the next PlayMusic starts from the beginning.
    virtual void StopMusic() = 0;
    // Silences (or restores) effects and music alike; what plays goes on playing unheard.
    virtual void SetMuted(bool muted) = 0;
    // Length of the named clip in seconds (the game paces overlapping copies by it).
    virtual float ClipLength(const std::string& clip) const = 0;
};

}  // namespace platform
