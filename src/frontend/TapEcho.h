#pragma once
// The look of a tap: a soft white ring that opens and fades where the screen was touched, drawn
// over the UI from the first frame that sees the tap. Look only: the game never hears of it.
#include <vector>

#include "engine/Math.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/UiLayout.h"

namespace frontend {

class TapEcho {
public:
    static constexpr double LIFETIME = 0.3;  // seconds a ring stays on screen
    static constexpr int MOST = 8;           // rings at once; the oldest goes first

    // A tap at a screen pixel (y up) at time now (seconds).
    void Add(engine::Vector2 at, double now);
    // Appends the rings alive at time now; `size` is the full ring's diameter in pixels.
    void Build(std::vector<UiQuad>& quads, const SpriteAtlas* sprites, double now, float size);
    bool empty() const { return rings_.empty(); }

private:
    struct Ring {
        engine::Vector2 at;
        double start;
    };
    std::vector<Ring> rings_;
};

}  // namespace frontend
