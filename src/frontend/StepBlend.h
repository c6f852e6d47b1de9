#pragma once
// Drawing between the game's fixed steps: the game steps at 60 Hz, a display may refresh at 144.
// Before each step the placements of everything drawn (and of the main camera) are remembered;
// a frame then draws each one blended from its remembered placement to its current one by how far
// the clock is into the next step, so motion is smooth on any display. Look only: the game never
// sees the blend. Something switched on since, or that jumped further than a step's motion, is
// drawn where it is.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "frontend/Mat4.h"

namespace frontend {

struct Placement {
    engine::Vector3 position{};
    engine::Quaternion rotation{};
    engine::Vector3 scale{1, 1, 1};
};

class StepBlend {
public:
    // Further than this in one step (world units) is a jump, not motion: it is not blended.
    static constexpr float MAX_STEP_MOVE = 1.0f;

    // Remembers where every switched-on mesh renderer and the main camera are now (call before a step).
    void Remember();
    // Forgets everything remembered: the next frame is drawn as it is (a new scene, a new host).
    void Clear();

    // Where `renderer`'s object is drawn at `t` from its remembered placement (0) to its current
    // one (1). At 1 or beyond, or with nothing to blend from, exactly its current placement.
    Placement Of(const engine::MeshRenderer& renderer, float t) const;
    // The same for the camera (the main camera when it was remembered).
    Placement OfCamera(const engine::Camera& camera, float t) const;

    // Blends two placements (rotation along the shorter way).
    static Placement Blend(const Placement& from, const Placement& to, float t);
    static Placement Current(const engine::Transform& transform);

private:
    struct Remembered {
        const engine::MeshRenderer* renderer;
        uint64_t sequence;
        Placement placement;
    };
    std::vector<Remembered> remembered_;  // sorted by renderer
    const engine::Camera* camera_ = nullptr;
    Placement cameraPlacement_;
};

}  // namespace frontend
