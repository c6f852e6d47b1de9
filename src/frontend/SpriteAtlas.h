#pragma once
// The UI's sprites, drawn by code into one texture: coin, diamond, key, lock, chest, gift, the
// power-up icons (speed, magnet, shield) and the usual interface symbols. A sprite is found by its
// name or by a known word inside it ("coinIcon" is the coin); an unknown name draws a rounded
// panel, and "" the plain rectangle. Pixels are premultiplied RGBA.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/MipChain.h"

namespace frontend {

struct SpriteRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down
};

class SpriteAtlas {
public:
    static constexpr int CELL = 128;
    static constexpr int COLUMNS = 8;
    static constexpr int SIZE = CELL * COLUMNS;

    // Draws every sprite (a few milliseconds: done off the start-up path).
    static SpriteAtlas Build();

    // Where a sprite lies; the plain rectangle for "".
    SpriteRect Find(std::string_view spriteName) const;
    // The name of the drawing a sprite name resolves to ("coin", "rounded", "plain", ...).
    static std::string Resolve(std::string_view spriteName);
    // Names of every drawing.
    static std::vector<std::string> Drawings();

    const std::vector<uint8_t>& pixels() const { return pixels_; }  // SIZE x SIZE x 4
    // Smaller copies; few enough that a cell never bleeds into its neighbour.
    const std::vector<MipLevel>& mips() const { return mips_; }

private:
    std::vector<uint8_t> pixels_;
    std::vector<MipLevel> mips_;
    std::vector<std::pair<std::string, SpriteRect>> rects_;
};

}  // namespace frontend
