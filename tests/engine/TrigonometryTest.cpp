// The game's trigonometry gives the same bits on every platform: the desktop suite and the
// WebAssembly suite pin the same value. (The float functions of the C libraries do not: glibc's
// and the browser build's differ by an ulp on thousands of these inputs, which once made replays
// recorded on the desktop end elsewhere in the browser.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/Math.h"

namespace {

uint64_t Mix(uint64_t hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

TEST(TrigonometryTest, GivesTheSameBitsOnEveryPlatform) {
    using namespace engine;
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 20000; ++i) {
        float angle = -7.0f + static_cast<float>(i) * 0.0007f;  // radians, beyond a turn either way
        float ratio = -1.0f + static_cast<float>(i) * 0.0001f;  // [-1, 1)
        for (float v : {Mathf::Sin(angle), Mathf::Cos(angle), Mathf::Tan(angle), Mathf::Asin(ratio),
                        Mathf::Acos(ratio), Mathf::Atan2(angle, ratio)})
            hash = Mix(hash, v);
    }
    EXPECT_EQ(hash, 0xa99ec605a05e1870ull);
}

}  // namespace
