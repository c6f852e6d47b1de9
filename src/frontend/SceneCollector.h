#pragma once
// Gathers what the renderer sends to the GPU in one frame: every switched-on mesh renderer that
// the camera can see and the fog does not hide, grouped by mesh kind (one instanced draw each),
// with the colour of its material's "_BaseColor", moved by its animators and its own look motion
// (an item's spin and bob); and the pieces of the
// playing particle systems. Knows nothing of OpenGL, so it is tested without a display.
#include <vector>

#include "engine/GameObject.h"
#include "frontend/CameraView.h"
#include "frontend/Mat4.h"
#include "frontend/MeshLibrary.h"
#include "frontend/ParticleLook.h"
#include "frontend/SceneLook.h"
#include "frontend/StepBlend.h"

namespace frontend {

struct MeshInstance {
    Mat4 model;
    engine::Color color;
};

struct KindBatch {
    std::vector<MeshInstance> opaque;
    std::vector<MeshInstance> transparent;  // colour alpha below 1, drawn far to near after the rest
};

class SceneCollector {
public:
    // Learns the size of every mesh kind (for culling) from the meshes when first needed.
    SceneCollector();
    // The sizes from meshes already made (every kind in id order), so they are not made again.
    void UseSizesOf(const std::vector<MeshData>& meshes);

    // Collects the frame's instances as seen by `view`, up to the look's fog end; with a blend,
    // each placed at `t` between the last step and this one (see StepBlend). Animator poses and
    // particle pieces as at lookTime (game time, unless the picture plays a moment slowly).
    void Collect(const CameraView& view, const SceneLook& look, const StepBlend* blend = nullptr,
                 float t = 1);
    void Collect(const CameraView& view, const SceneLook& look, float lookTime,
                 const StepBlend* blend = nullptr, float t = 1);

    // One batch per mesh kind, indexed by MeshLibrary's kind id.
    const std::vector<KindBatch>& batches() const { return batches_; }
    // Instances sent to the GPU in the last frame, and those left out (off screen or in the fog).
    size_t visibleCount() const { return visible_; }
    size_t culledCount() const { return culled_; }

    // The colour a material gives: its "_BaseColor", else its "_Color", else white.
    static engine::Color BaseColorOf(const engine::Material* material);

private:
    struct Animated {
        const engine::GameObject* object;
        Mat4 pose;
    };
    void CollectAnimators();
    void CollectParticles(const CameraView& view, const SceneLook& look);
    Mat4 AnimatedPose(const engine::GameObject& object) const;
    // The game time a look's own motion is drawn at, and that motion added to a placement.
    double MotionTime(const StepBlend* blend, float t) const;
    static void AddMotion(const engine::LookMotion& motion, const engine::Transform& transform, double time,
                          Placement& at);
    void Add(int kind, const Mat4& model, engine::Color color, const CameraView& view, const SceneLook& look);

    std::vector<float> radius_;
    std::vector<KindBatch> batches_;
    std::vector<Animated> animated_;
    std::vector<const engine::GameObject*> particleOwners_;
    std::vector<ParticlePiece> pieces_;  // one system's pieces, kept so a frame allocates nothing
    size_t visible_ = 0, culled_ = 0;
    float lookTime_ = 0;
};

}  // namespace frontend
