#pragma once
// The camera's view and projection for OpenGL, built so that a world point lands on exactly the
// pixel engine::Camera::WorldToScreenPoint gives for it; and the test of what the camera can see.
#include "engine/Rendering.h"
#include "frontend/Mat4.h"

namespace frontend {

struct CameraView {
    engine::Vector3 position{};
    engine::Quaternion rotation{};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    float aspect = 9.0f / 16.0f;  // width / height
    Mat4 view, projection, viewProjection;

    // The view of a camera on a screen of width x height pixels.
    static CameraView Of(const engine::Camera& camera, int width, int height);
    // A camera at a placement (tests, benchmarks and the fallback when the scene has no camera).
    static CameraView At(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView,
                         float nearClip, float farClip, int width, int height);

    // Depth of a world point in front of the camera, in world units.
    float Depth(engine::Vector3 world) const;
    // False when a sphere lies wholly outside the view, or beyond maxDepth.
    bool SeesSphere(engine::Vector3 centre, float radius, float maxDepth) const;
    // World point to screen pixels (x right, y up from the bottom-left), as the engine projects.
    engine::Vector2 ToScreen(engine::Vector3 world, int width, int height) const;
};

// A short jolt of the drawn view (the figure's death): the picture only; the game's camera, which
// decides what is off screen, never moves.
class CameraShake {
public:
    static constexpr double LENGTH = 0.3;  // seconds
    static constexpr float REACH = 0.12f;  // world units at the start, dying away

    void Start(double now) { start_ = now; }
    // The jolt at time now in the camera's own right and up (zero before, after, or on a clock that
    // went back, as a fresh run's does).
    engine::Vector2 Offset(double now) const;
    // The view moved by the jolt along its own axes.
    CameraView Apply(const CameraView& view, double now, int width, int height) const;

private:
    double start_ = -1e9;
};

}  // namespace frontend
