#include "frontend/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace frontend {

CameraView CameraView::Of(const engine::Camera& camera, int width, int height) {
    const engine::Transform& t = camera.transform();
    return At(t.position(), t.rotation(), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
              width, height);
}

CameraView CameraView::At(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView,
                          float nearClip, float farClip, int width, int height) {
    CameraView v;
    v.position = position;
    v.rotation = rotation;
    v.fieldOfView = fieldOfView;
    v.nearClip = std::max(nearClip, 1e-4f);
    v.farClip = std::max(farClip, v.nearClip * 2);
    v.aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    // The game's camera looks along its +z with y up; OpenGL's looks along -z. Mirroring z after the
    // inverse placement gives the same image the engine's projection describes.
    Mat4 flip = Mat4::Scale({1, 1, -1});
    v.view = flip * Mat4::Rotation(rotation.Inverse()) * Mat4::Translation(-position);
    float f = 1.0f / std::tan(fieldOfView * engine::DEG2RAD * 0.5f);
    Mat4 p;
    p.m[0] = f / v.aspect;
    p.m[5] = f;
    p.m[10] = (v.farClip + v.nearClip) / (v.nearClip - v.farClip);
    p.m[11] = -1;
    p.m[14] = 2 * v.farClip * v.nearClip / (v.nearClip - v.farClip);
    p.m[15] = 0;
    v.projection = p;
    v.viewProjection = p * v.view;
    return v;
}

float CameraView::Depth(engine::Vector3 world) const {
    return (rotation.Inverse() * (world - position)).z;
}

bool CameraView::SeesSphere(engine::Vector3 centre, float radius, float maxDepth) const {
    engine::Vector3 local = rotation.Inverse() * (centre - position);
    if (local.z + radius < nearClip || local.z - radius > std::min(maxDepth, farClip)) return false;
    float ty = std::tan(fieldOfView * engine::DEG2RAD * 0.5f);
    float tx = ty * aspect;
    // Side planes through the eye: |x| <= z * tx and |y| <= z * ty, measured along their normals.
    float nx = 1.0f / std::sqrt(1 + tx * tx), ny = 1.0f / std::sqrt(1 + ty * ty);
    if ((std::fabs(local.x) - local.z * tx) * nx > radius) return false;
    if ((std::fabs(local.y) - local.z * ty) * ny > radius) return false;
    return true;
}

engine::Vector2 CameraView::ToScreen(engine::Vector3 world, int width, int height) const {
    // Clip coordinates, then the perspective divide, exactly as the GPU does it.
    engine::Vector3 p = viewProjection.TransformPoint(world);
    float cw = viewProjection.m[3] * world.x + viewProjection.m[7] * world.y +
               viewProjection.m[11] * world.z + viewProjection.m[15];
    float ndcX = p.x / cw, ndcY = p.y / cw;
    return {(ndcX + 1) * 0.5f * static_cast<float>(width), (ndcY + 1) * 0.5f * static_cast<float>(height)};
}

engine::Vector2 CameraShake::Offset(double now) const {
    double t = now - start_;
    if (t < 0 || t >= LENGTH) return {};
    float k = static_cast<float>(1 - t / LENGTH);
    float reach = REACH * k * k;
    // Two unrelated quick wobbles, so the jolt goes every way and never just sideways.
    float ft = static_cast<float>(t);
    return {reach * std::sin(ft * 71.0f), reach * std::sin(ft * 53.0f + 1.3f)};
}

CameraView CameraShake::Apply(const CameraView& view, double now, int width, int height) const {
    engine::Vector2 o = Offset(now);
    if (o.x == 0 && o.y == 0) return view;
    engine::Vector3 moved = view.position + view.rotation * engine::Vector3{o.x, o.y, 0};
    return CameraView::At(moved, view.rotation, view.fieldOfView, view.nearClip, view.farClip, width, height);
}

}  // namespace frontend
