#pragma once
// A float's bits and back, for stores that keep floats bit for bit (a NaN's payload included).
// std::bit_cast is missing from the web build's library; memcpy is what it does.
#include <cstdint>
#include <cstring>

namespace platform {

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace platform
