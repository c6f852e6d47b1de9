#pragma once
// Smaller copies of a texture for drawing it small without shimmer, made on the CPU: Mesa's
// software GL takes over a hundred milliseconds to make them itself, which the start cannot spare.
#include <cstdint>
#include <vector>

namespace frontend {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Levels 1..count of an image (level 0 is the image itself), each a 2x2 box average of the one
// before; `channels` bytes per pixel. Stops early at 1x1.
std::vector<MipLevel> MakeMipChain(const std::vector<uint8_t>& image, int width, int height, int channels,
                                   int count);

}  // namespace frontend
