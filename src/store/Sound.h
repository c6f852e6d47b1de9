#pragma once
// One named sound of the game: its clip and how many plays of it are counted as running now.
#include <string>

namespace Ombrel {

// A recording as the game knows it: the name the audio output plays it by, its loudness as
// recorded (what the sound maker renders it at) and its length.
struct AudioClip {
    std::string name;
    float volume = 1;
    float length = 0;  // seconds
};

struct Sound {
    AudioClip clip;
    // Plays of this sound running now, as the overlap cap counts them.
    int simultaneousPlayCount = 0;
};

}  // namespace Ombrel
