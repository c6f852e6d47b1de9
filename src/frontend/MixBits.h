#pragma once
// A 64-bit mixing function (splitmix64's finaliser): neighbouring seeds give unrelated numbers, so
// look-only randomness (particle pieces, confetti colours) needs no generator state.
#include <cstdint>

namespace frontend {

inline uint64_t MixBits(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace frontend
