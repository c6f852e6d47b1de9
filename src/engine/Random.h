#pragma once
// The one seeded generator of the game. Its sequence depends on the seed only (same results on
// every compiler and build), so a run is a function of its seed, frame time and taps.
#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence from a seed.
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    static float value();
    // The authored-probability test: a draw in [0, 1] is at most p.
    static bool Chance(float p) { return value() <= p; }
    // Maps 32 raw bits to [0, 1]: all zero bits give 0, all one bits give 1.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
    // Next raw 32 bits of the sequence.
    static uint32_t NextUInt();

private:
    static inline uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
};

}  // namespace engine
