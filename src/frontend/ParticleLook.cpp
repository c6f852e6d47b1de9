/*
 * Works out where the pieces of a particle effect are at a given moment, straight from the time
 * and a seed. Nothing is stored between frames: the same seed gives a piece the same path, spin
 * and colour each time, so frames may be skipped or repeated. PiecesOf derives seed and time from
 * a particle system and hands them to one of the two effects, which append to the list without
 * clearing it.
 */
#include "frontend/ParticleLook.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "frontend/MixBits.h"

namespace frontend {

namespace {

// A number in [0, 1) from a seed and a counter.
float Unit(uint64_t seed, uint64_t n) {
    // The shift leaves 24 bits, which a float holds exactly, so dividing by 2 to the 24th can
    // never round up to 1.
    return static_cast<float>(MixBits(seed * 131 + n) >> 40) / 16777216.0f;
}

// A unit vector spread evenly over the sphere: an even height z and an even angle do that, without
// crowding at the poles. It uses the counters n and n + 1.
engine::Vector3 Direction(uint64_t seed, uint64_t n) {
    float z = 2 * Unit(seed, n) - 1, a = 2 * engine::PI * Unit(seed, n + 1);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

constexpr int BURST_PIECES = 14;
constexpr int CONFETTI_PIECES = 36;
constexpr engine::Color CONFETTI_COLORS[] = {
    {0.98f, 0.33f, 0.36f, 1}, {1.0f, 0.78f, 0.2f, 1},  {0.32f, 0.82f, 0.45f, 1},
    {0.3f, 0.62f, 0.98f, 1},  {0.8f, 0.45f, 0.95f, 1}, {1, 1, 1, 1},
};

}  // namespace

void BurstPieces(engine::Vector3 origin, engine::Color color, float t, float duration, uint64_t seed,
                 std::vector<ParticlePiece>& out) {
    if (duration <= 0 || t < 0 || t >= duration) return;
    float life = t / duration;
    // Each piece owns four counters: two for direction, then speed and spin.
    for (int i = 0; i < BURST_PIECES; ++i) {
        engine::Vector3 d = Direction(seed, static_cast<uint64_t>(i) * 4);
        float speed = 1.6f + 2.0f * Unit(seed, static_cast<uint64_t>(i) * 4 + 2);
        // Fast at first, slowing down, with a little gravity.
        float travel = speed * t * (1 - 0.5f * life);
        engine::Vector3 p = origin + d * travel + engine::Vector3{0, -1.5f * t * t, 0};
        float size = 0.14f * (1 - life) + 0.02f;
        engine::Quaternion spin = engine::Quaternion::AngleAxis(360 * t * (1 + Unit(seed, i * 4 + 3)),
                                                                d + engine::Vector3{0.3f, 1, 0});
        out.push_back({Mat4::Trs(p, spin, {size, size, size}), color});
    }
}

void ConfettiPieces(engine::Vector3 origin, float t, float duration, uint64_t seed,
                    std::vector<ParticlePiece>& out) {
    if (duration <= 0 || t < 0 || t >= duration) return;
    for (int i = 0; i < CONFETTI_PIECES; ++i) {
        // Six counters per piece: three for the velocity, two for the spin axis, one for the
        // starting angle.
        auto n = static_cast<uint64_t>(i) * 6;
        engine::Vector3 v{(Unit(seed, n) - 0.5f) * 2.4f, 2.5f + 2.0f * Unit(seed, n + 1),
                          (Unit(seed, n + 2) - 0.5f) * 2.4f};
        // Air drag makes the pieces flutter down slowly after their first leap.
        float drag = 1.8f;
        // k is the time integral of the decaying speed, so the leap never carries a piece further
        // than v / 1.8, while the fall nears a steady 2.2 per second. At t = 1, k is about 0.46: a
        // piece leaping at 3 has risen 1.39 and fallen 1.18.
        float k = (1 - std::exp(-drag * t)) / drag;
        engine::Vector3 p = origin + v * k + engine::Vector3{0, -2.2f * (t - k), 0};
        engine::Vector3 axis = Direction(seed, n + 3);
        engine::Quaternion spin = engine::Quaternion::AngleAxis(200 * t + 360 * Unit(seed, n + 5), axis);
        engine::Color c =
            CONFETTI_COLORS[MixBits(seed + static_cast<uint64_t>(i)) % std::size(CONFETTI_COLORS)];
        // The last fifth of the life shrinks the piece instead of making it transparent: with
        // duration 2, at t = 1.8 it has half its size.
        float fade = t > duration * 0.8f ? (duration - t) / (duration * 0.2f) : 1.0f;
        out.push_back({Mat4::Trs(p, spin, engine::Vector3{0.12f, 0.08f, 0.015f} * fade), c});
    }
}

void PiecesOf(const engine::ParticleSystem& system, engine::Color color, float now,
              std::vector<ParticlePiece>& out) {
    if (!system.isPlaying()) return;
    float t = now - system.playStartTime();
    engine::Handle h = system.gameObject().handle();
    // The play count makes a replay on the same object look different, while the seed stays fixed
    // during one play, so pieces do not jump between frames.
    uint64_t seed = (static_cast<uint64_t>(h.generation) << 32) ^ h.index ^
                    (static_cast<uint64_t>(system.playCount()) << 20);
    engine::Vector3 origin = system.transform().position();
    // Confetti ignores `color` and uses its own palette; any other kind is drawn as a burst.
    if (system.kind == "Confetti")
        ConfettiPieces(origin, t, system.duration, seed, out);
    else
        BurstPieces(origin, color, t, system.duration, seed, out);
}

}  // namespace frontend
