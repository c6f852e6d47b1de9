/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit draws and maps these to integers and
 * floats. Callers share one static state, so an extra draw anywhere shifts the results that
 * follow.
 */
#include "engine/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t s = seed;
    state_[0] = SplitMix(s);
    state_[1] = SplitMix(s);
    // The step only xors, shifts and rotates, so an all-zero state would yield zeros forever.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

uint32_t Random::NextUInt() {
    // xoroshiro128+; the high bits are the good ones.
    uint64_t s0 = state_[0], s1 = state_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = Rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span from INT_MIN to INT_MAX overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With a span of 10 the limit is 4294967290, so the six highest draws are repeated.
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return UnitFromBits(NextUInt());
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    // Returns the bound itself, which the rounded sum below might miss.
    if (t >= 1.0f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
