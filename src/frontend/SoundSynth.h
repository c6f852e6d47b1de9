#pragma once
// The game's sounds, made by code: each named sound gets a sound of its own that says what it
// means (a coin's two-note chime, a diamond's sparkle, a smash's crunch, a falling tune at game
// over, a fanfare at a new level...), and the music is a looping tune. A clip is exactly as long
// as asked and peaks at the asked loudness.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class SoundSynth {
public:
    // Mono samples of the named sound (the game's name: "coin", "mainMusic", ...), `seconds` long
    // at `sampleRate`, peaking at `peak`. When `stop` turns true it gives up early (the samples are
    // then unfinished: only for a program that is ending).
    static std::vector<float> Make(std::string_view sound, float seconds, int sampleRate, float peak,
                                   const std::atomic<bool>* stop = nullptr);
    // True when the name has a sound of its own (others get a plain blip).
    static bool Knows(std::string_view sound);
    // Number of samples a clip of `seconds` has.
    static size_t SampleCount(float seconds, int sampleRate);
};

}  // namespace frontend
