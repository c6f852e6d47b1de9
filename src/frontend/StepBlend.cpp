/*
 * Keeps a snapshot of world placements and works out where things are drawn between it and the
 * present. Remember fills an array ordered by renderer address; Of searches it in that same order,
 * while OfCamera compares one pointer. Both pass the old and current placements to BlendOrCurrent,
 * which picks the current one or calls Blend. After the snapshot, the stored pointers are compared
 * but not followed.
 */
#include "frontend/StepBlend.h"

#include <algorithm>
#include <functional>

namespace frontend {

Placement StepBlend::Current(const engine::Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

void StepBlend::Remember() {
    remembered_.clear();
    for (const engine::MeshRenderer* r : engine::EnabledSet<engine::MeshRenderer>::items())
        remembered_.push_back({r, r->enabledSequence(), Current(r->transform())});
    // std::less orders pointers to unrelated objects, which a plain < does not promise; the search
    // in Of relies on this same order.
    std::sort(remembered_.begin(), remembered_.end(), [](const Remembered& a, const Remembered& b) {
        return std::less<const engine::MeshRenderer*>()(a.renderer, b.renderer);
    });
    camera_ = engine::Camera::Main();
    if (camera_) cameraPlacement_ = Current(camera_->transform());
}

void StepBlend::Clear() {
    remembered_.clear();
    camera_ = nullptr;
}

Placement StepBlend::Blend(const Placement& from, const Placement& to, float t) {
    engine::Quaternion b = to.rotation;
    // q and -q are the same turn: blend toward the nearer one.
    if (engine::Quaternion::Dot(from.rotation, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const engine::Quaternion& a = from.rotation;
    // A straight mix of two unit quaternions is shorter than 1 between its ends (about 0.92
    // halfway through a 90 degree turn), so it is normalized before use.
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                         a.w + (b.w - a.w) * t};
    return {engine::Vector3::Lerp(from.position, to.position, t), q.Normalized(),
            engine::Vector3::Lerp(from.scale, to.scale, t)};
}

namespace {

// Blends unless t has reached the current step or the move is a jump.
Placement BlendOrCurrent(const Placement& from, const Placement& now, float t) {
    if (t >= 1) return now;
    // Only position decides what is a jump: a move of exactly 1.0 still blends, and so does a
    // large turn or scale change made in place.
    if (engine::Vector3::Distance(from.position, now.position) > StepBlend::MAX_STEP_MOVE) return now;
    return StepBlend::Blend(from, now, std::max(t, 0.0f));
}

}  // namespace

Placement StepBlend::Of(const engine::MeshRenderer& renderer, float t) const {
    Placement now = Current(renderer.transform());
    if (t >= 1) return now;
    auto it = std::lower_bound(remembered_.begin(), remembered_.end(), &renderer,
                               [](const Remembered& a, const engine::MeshRenderer* r) {
                                   return std::less<const engine::MeshRenderer*>()(a.renderer, r);
                               });
    // The address alone is not enough: the sequence must match as well, or the renderer was
    // enabled anew since the snapshot.
    if (it == remembered_.end() || it->renderer != &renderer || it->sequence != renderer.enabledSequence())
        return now;
    return BlendOrCurrent(it->placement, now, t);
}

Placement StepBlend::OfCamera(const engine::Camera& camera, float t) const {
    Placement now = Current(camera.transform());
    if (&camera != camera_) return now;
    return BlendOrCurrent(cameraPlacement_, now, t);
}

}  // namespace frontend
