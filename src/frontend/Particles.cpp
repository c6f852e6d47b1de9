#include "frontend/Particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/World.h"
#include "frontend/MixBits.h"
#include "frontend/UiLayout.h"

namespace frontend {

namespace {

engine::Color Lighter(engine::Color c, float toWhite) {
    return {c.r + (1 - c.r) * toWhite, c.g + (1 - c.g) * toWhite, c.b + (1 - c.b) * toWhite, 1};
}

constexpr engine::Color BARK = {0.45f, 0.29f, 0.16f, 1};
constexpr engine::Color BARK_DARK = {0.30f, 0.19f, 0.11f, 1};
constexpr float GRAVITY = 7.0f;         // world units per second squared, for sparks and chips
constexpr float SCREEN_SIZE = 90;       // a flyer's diameter in canvas units at its start
constexpr float FLYER_SECONDS = 0.55f;  // from the item to its counter
constexpr float ARRIVED_GLOW = 0.15f;   // of its life a flyer shines on at its counter

// A quad of half size halfW x halfH about c, turned by `turn` radians.
void AddQuad(std::vector<UiQuad>& quads, engine::Vector2 c, float halfW, float halfH, float turn,
             SpriteRect uv, engine::Color color) {
    AppendSprite(quads, uv, {-halfW, -halfH, halfW, halfH}, color,
                 Affine2::Translate(c.x, c.y) * Affine2::Rotate(turn * engine::RAD2DEG));
}

}  // namespace

Particles::Particles() = default;

float Particles::Unit() {
    return static_cast<float>(MixBits(++draws_) >> 40) / 16777216.0f;
}

engine::Vector3 Particles::Direction() {
    float z = 2 * Unit() - 1, a = 2 * engine::PI * Unit();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Particles::Piece* Particles::Take() {
    if (alive_ >= POOL) return nullptr;
    for (Piece& p : pool_)
        if (!p.alive) {
            p = Piece{};
            p.alive = true;
            ++alive_;
            return &p;
        }
    return nullptr;
}

engine::GameObject* Particles::TargetNamed(const char* name) {
    if (!name || !*name || !engine::World::Exists()) return nullptr;
    NamedTarget* slot = nullptr;
    for (NamedTarget& t : targets_)
        if (t.name && std::strcmp(t.name, name) == 0) {
            slot = &t;
            break;
        }
    if (!slot) {
        slot = &targets_[MixBits(reinterpret_cast<uintptr_t>(name)) % targets_.size()];
        *slot = {name, nullptr};
    }
    // Looked up again only after a scene load took the old one away.
    if (!slot->object) slot->object = engine::World::Current().Find(name);
    return slot->object.Get();
}

void Particles::Burst(const engine::LookEvent& e, float now, int count, float speed, float size, float life) {
    for (int i = 0; i < count; ++i) {
        Piece* p = Take();
        if (!p) return;
        p->shape = Shape::Spark;
        p->start = now;
        p->life = life * (0.75f + 0.5f * Unit());
        p->at = e.at;
        // Mostly outward and up, so the sparks open like a spray rather than a ball.
        p->velocity = (Direction() + engine::Vector3{0, 0.6f, 0}) * (speed * (0.6f + 0.7f * Unit()));
        p->color = i % 3 == 0 ? Lighter(e.color, 0.6f) : Lighter(e.color, 0.1f);
        p->size = size * (0.7f + 0.6f * Unit());
    }
}

void Particles::Spawn(const engine::LookEvent& e, const CameraView& view, const UiLayout& ui, double nowD,
                      int width, int height) {
    const float now = static_cast<float>(nowD);
    if (std::strcmp(e.kind, PASS) == 0) {
        if (Piece* flash = Take()) {
            flash->shape = Shape::Flash;
            flash->start = now;
            flash->life = 0.2f;
            flash->at = e.at;
            flash->color = Lighter(e.color, 0.5f);
            flash->size = 1.1f;
        }
        Burst(e, now, 16, 3.2f, 0.16f, 0.5f);
    } else if (std::strcmp(e.kind, SMASH) == 0) {
        for (int i = 0; i < 18; ++i) {
            Piece* p = Take();
            if (!p) break;
            p->shape = Shape::Chip;
            p->start = now;
            p->life = 0.65f + 0.3f * Unit();
            p->at = e.at;
            p->velocity = (Direction() + engine::Vector3{0, 1.0f, 0}) * (1.6f + 2.2f * Unit());
            p->color = i % 3 == 2 ? e.color : (i % 2 ? BARK : BARK_DARK);
            p->size = 0.22f + 0.14f * Unit();
            p->spin = (Unit() - 0.5f) * 6;
        }
    } else if (std::strcmp(e.kind, PICK_UP) == 0) {
        engine::GameObject* target = TargetNamed(e.toward);
        std::array<engine::Vector2, 4> corners;
        if (!target || !ui.BoundsOf(*target, corners) || view.Depth(e.at) <= view.nearClip) {
            Burst(e, now, 10, 2.4f, 0.12f, 0.4f);
            return;
        }
        engine::Vector2 from = view.ToScreen(e.at, width, height);
        // A coin row gives a pick-up every few frames: a few sparkles each make a stream.
        Burst(e, now, 4, 1.8f, 0.1f, 0.3f);
        for (int i = 0; i < 3; ++i) {
            Piece* p = Take();
            if (!p) break;
            p->shape = Shape::Flyer;
            p->start = now + 0.035f * static_cast<float>(i);  // one after another
            p->life = FLYER_SECONDS * (0.9f + 0.2f * Unit());
            p->from = from;
            // Each bends its own way off the straight line, so they swarm rather than queue.
            float side = (Unit() - 0.5f) * 0.6f * static_cast<float>(height);
            p->bend = {side, 0.15f * static_cast<float>(height) * Unit()};
            p->target = target;
            p->color = Lighter(e.color, 0.05f);
            p->size = SCREEN_SIZE * (0.7f + 0.5f * Unit());
        }
    } else {
        Burst(e, now, 10, 2.4f, 0.12f, 0.4f);
    }
}

void Particles::Build(std::vector<UiQuad>& quads, const CameraView& view, const UiLayout& ui,
                      const SpriteAtlas* sprites, double nowD, int width, int height) {
    const float now = static_cast<float>(nowD);
    const SpriteRect disc = sprites ? sprites->Find("circle") : SpriteRect{};
    const SpriteRect plain = sprites ? sprites->Find("") : SpriteRect{};
    // Pixels per world unit at depth 1 (the projection's vertical focal length).
    const float focal = view.projection.m[5] * 0.5f * static_cast<float>(height);
    for (Piece& p : pool_) {
        if (!p.alive) continue;
        float t = now - p.start;
        // Done, or from a clock that went back (a fresh run's): freed.
        if (t >= p.life || t < -1.0f) {
            p.alive = false;
            p.target = nullptr;
            --alive_;
            continue;
        }
        if (t < 0) continue;  // a flyer still waiting its turn
        float k = t / p.life;
        if (p.shape == Shape::Flyer) {
            std::array<engine::Vector2, 4> c;
            engine::GameObject* target = p.target.Get();
            if (!target || !ui.BoundsOf(*target, c)) {
                p.alive = false;
                --alive_;
                continue;
            }
            engine::Vector2 to{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
            // Along a curve that leaves sideways and speeds up into the counter (ease in).
            float travel = std::min(1.0f, k / (1 - ARRIVED_GLOW));
            float e = travel * travel;
            engine::Vector2 mid{(p.from.x + to.x) * 0.5f + p.bend.x, (p.from.y + to.y) * 0.5f + p.bend.y};
            engine::Vector2 at{(1 - e) * (1 - e) * p.from.x + 2 * (1 - e) * e * mid.x + e * e * to.x,
                               (1 - e) * (1 - e) * p.from.y + 2 * (1 - e) * e * mid.y + e * e * to.y};
            float half = p.size * ui.scale() * (1 - 0.5f * e) * 0.5f;
            float alpha = travel < 1 ? 1.0f : 1 - (k - (1 - ARRIVED_GLOW)) / ARRIVED_GLOW;
            AddQuad(quads, at, half, half, 0, disc, {p.color.r, p.color.g, p.color.b, 0.8f * alpha});
            AddQuad(quads, at, half * 0.35f, half * 0.35f, 0, disc, {1, 1, 1, alpha});
            continue;
        }
        engine::Vector3 w = p.at + p.velocity * t + engine::Vector3{0, -0.5f * GRAVITY * t * t, 0};
        if (p.shape == Shape::Flash) w = p.at;
        float depth = view.Depth(w);
        if (depth <= view.nearClip) continue;
        engine::Vector2 s = view.ToScreen(w, width, height);
        float px = p.size * focal / depth;
        switch (p.shape) {
            case Shape::Flash:
                AddQuad(quads, s, px * (0.5f + 0.5f * k), px * (0.5f + 0.5f * k), 0, disc,
                        {p.color.r, p.color.g, p.color.b, 0.55f * (1 - k) * (1 - k)});
                break;
            case Shape::Chip: {
                float half = px * 0.5f * (k > 0.8f ? (1 - k) / 0.2f : 1.0f);
                AddQuad(quads, s, half, half * 0.55f, p.spin * t * 2 * engine::PI, plain, p.color);
                break;
            }
            default: {
                float half = px * 0.5f * (1 - 0.6f * k);
                AddQuad(quads, s, half, half, 0, disc, {p.color.r, p.color.g, p.color.b, 1 - k * k});
                break;
            }
        }
    }
}

}  // namespace frontend
