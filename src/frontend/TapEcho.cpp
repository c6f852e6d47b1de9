#include "frontend/TapEcho.h"

#include <algorithm>

namespace frontend {

void TapEcho::Add(engine::Vector2 at, double now) {
    if (static_cast<int>(rings_.size()) >= MOST) rings_.erase(rings_.begin());
    rings_.push_back({at, now});
}

void TapEcho::Build(std::vector<UiQuad>& quads, const SpriteAtlas* sprites, double now, float size) {
    // Rings of a clock that went back (a fresh run's clock) are as gone as the old ones.
    std::erase_if(rings_, [&](const Ring& r) { return now - r.start >= LIFETIME || now < r.start; });
    SpriteRect disc = sprites ? sprites->Find("circle") : SpriteRect{};
    for (const Ring& r : rings_) {
        float t = static_cast<float>((now - r.start) / LIFETIME);  // 0 .. 1
        // Opens fast and slows (ease out); fades as it opens. A faint wide disc under a brighter
        // small one reads as a ring of light rather than a blot.
        float open = 1 - (1 - t) * (1 - t);
        float fade = 1 - t;
        auto add = [&](float diameter, float alpha) {
            float h = diameter * 0.5f;
            engine::Vector2 c = r.at;
            quads.push_back({{engine::Vector2{c.x - h, c.y - h}, engine::Vector2{c.x + h, c.y - h},
                              engine::Vector2{c.x + h, c.y + h}, engine::Vector2{c.x - h, c.y + h}},
                             disc.u0,
                             disc.v0,
                             disc.u1,
                             disc.v1,
                             engine::Color{1, 1, 1, alpha},
                             false});
        };
        add(size * (0.45f + 0.55f * open), 0.30f * fade);
        add(size * (0.20f + 0.25f * open), 0.45f * fade * fade);
    }
}

}  // namespace frontend
