#pragma once
// The picture's own particles for what the game posts as look events (engine::LookEvents): sparks
// in the branch's colour where a branch was passed, chips of bark and branch where one was smashed,
// and sparkles in an item's colour flying from where it was picked up to its counter on screen.
// A fixed pool, drawn as one batch of screen quads over the scene and the UI; nothing is
// asked of the heap per frame and nothing is drawn from the game's random generator.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/LookEvents.h"
#include "frontend/CameraView.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/UiLayout.h"

namespace frontend {

class Particles {
public:
    static constexpr size_t POOL = 256;  // pieces alive at once; a full pool drops the newest

    // Names of the look events the particles answer (the game's own constants say the same).
    static constexpr const char* PASS = "Pass";
    static constexpr const char* SMASH = "Smash";
    static constexpr const char* PICK_UP = "PickUp";

    Particles();
    // Starts the pieces of one event at look time now, seen through view on a width x height screen.
    void Spawn(const engine::LookEvent& e, const CameraView& view, const UiLayout& ui, double now, int width,
               int height);
    // Appends the live pieces at look time now as quads; pieces that are done are freed.
    void Build(std::vector<UiQuad>& quads, const CameraView& view, const UiLayout& ui,
               const SpriteAtlas* sprites, double now, int width, int height);
    size_t alive() const { return alive_; }

private:
    enum class Shape : uint8_t { Spark, Flash, Chip, Flyer };
    struct Piece {
        Shape shape = Shape::Spark;
        bool alive = false;
        float start = 0, life = 0;               // look time
        engine::Vector3 at{}, velocity{};        // world (sparks, flashes, chips)
        engine::Vector2 from{}, bend{};          // screen pixels (flyers)
        engine::Ref<engine::GameObject> target;  // a flyer's counter
        engine::Color color{};
        float size = 0;  // world units, or canvas units for flyers
        float spin = 0;  // turns per second (chips)
    };
    Piece* Take();
    float Unit();
    engine::Vector3 Direction();
    void Burst(const engine::LookEvent& e, float now, int count, float speed, float size, float life);
    engine::GameObject* TargetNamed(const char* name);

    std::array<Piece, POOL> pool_{};
    size_t alive_ = 0;
    uint64_t draws_ = 0;  // the pieces' own random stream
    struct NamedTarget {
        const char* name = nullptr;
        engine::Ref<engine::GameObject> object;
    };
    std::array<NamedTarget, 8> targets_{};
};

}  // namespace frontend
