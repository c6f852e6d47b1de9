#pragma once
// The clock of the game, set by the loop before each frame. Nothing reads the wall clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static inline float deltaTime = 0;      // seconds elapsed in this frame
    static inline float time = 0;           // seconds since the program started, at this frame
    static inline double timeAsDouble = 0;  // the same, at full precision (waits use it)
    static inline int64_t frameCount = 0;   // frames stepped since the program started

    // Starts a fresh program clock.
    static void Reset() {
        deltaTime = 0;
        time = 0;
        timeAsDouble = 0;
        frameCount = 0;
    }
    // Advances the clock by one frame of dt seconds.
    static void Advance(float dt) {
        deltaTime = dt;
        timeAsDouble += dt;
        time = static_cast<float>(timeAsDouble);
        ++frameCount;
    }
};

}  // namespace engine
