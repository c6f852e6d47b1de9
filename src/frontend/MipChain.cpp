/*
 * Shrinks an image step by step on the CPU, reading each new level from the one just finished, so
 * the full-size image is read for the first level only.
 */
#include "frontend/MipChain.h"

#include <algorithm>

namespace frontend {

std::vector<MipLevel> MakeMipChain(const std::vector<uint8_t>& image, int width, int height, int channels,
                                   int count) {
    std::vector<MipLevel> levels;
    // The room is set aside up front because a push_back that moved the list would leave `src`
    // pointing at a dead level.
    levels.reserve(static_cast<size_t>(count > 0 ? count : 0));  // `src` points into it
    const std::vector<uint8_t>* src = &image;
    int w = width, h = height;
    for (int level = 0; level < count && (w > 1 || h > 1); ++level) {
        MipLevel next;
        // Halves round down but never below 1, so a 5 x 1 image gives 2 x 1 and then 1 x 1.
        next.width = w > 1 ? w / 2 : 1;
        next.height = h > 1 ? h / 2 : 1;
        next.pixels.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height) *
                           static_cast<size_t>(channels));
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp acts only on a side that is already 1 long, where the
                            // single row or column is counted twice.
                            int sx = std::min(x * 2 + dx, w - 1), sy = std::min(y * 2 + dy, h - 1);
                            sum += (*src)[(static_cast<size_t>(sy) * static_cast<size_t>(w) +
                                           static_cast<size_t>(sx)) *
                                              static_cast<size_t>(channels) +
                                          static_cast<size_t>(c)];
                        }
                    // Adding 2 rounds to the nearest value: 10, 11, 11, 11 sum to 43 and give 11,
                    // where plain division would give 10.
                    next.pixels[(static_cast<size_t>(y) * static_cast<size_t>(next.width) +
                                 static_cast<size_t>(x)) *
                                    static_cast<size_t>(channels) +
                                static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(next));
        src = &levels.back().pixels;
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace frontend
