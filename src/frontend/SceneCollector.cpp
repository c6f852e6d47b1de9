/*
 * Rebuilds the per-kind batches each frame from the enabled animators, particle systems and mesh
 * renderers. Animator poses and particleOwners_ are gathered first, because the loop over mesh
 * renderers reads both. Pieces and meshes alike go through Add, which culls, counts and picks the
 * batch. Sorting comes last, once each list is complete. The member vectors are cleared rather
 * than remade, so their storage is reused from frame to frame.
 */
#include "frontend/SceneCollector.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "frontend/AnimatorLook.h"
#include "frontend/MeshLibrary.h"
#include "frontend/ParticleLook.h"

namespace frontend {

SceneCollector::SceneCollector() {
    batches_.resize(MeshLibrary::Kinds().size());
}

void SceneCollector::UseSizesOf(const std::vector<MeshData>& meshes) {
    // radius_ is indexed by kind id, so a list of another length is ignored and the sizes held
    // before stay.
    if (meshes.size() != batches_.size()) return;
    radius_.clear();
    for (const MeshData& m : meshes) radius_.push_back(m.radius);
}

engine::Color SceneCollector::BaseColorOf(const engine::Material* material) {
    if (!material) return engine::Color::White();
    if (material->HasColor("_BaseColor")) return material->GetColor("_BaseColor");
    if (material->HasColor("_Color")) return material->GetColor("_Color");
    return engine::Color::White();
}

void SceneCollector::CollectAnimators() {
    animated_.clear();
    for (const engine::Animator* a : engine::EnabledSet<engine::Animator>::items()) {
        AnimatorPose pose = PoseOf(*a, lookTime_);
        if (pose.IsRest()) continue;
        const engine::Transform& t = a->transform();
        engine::Vector3 p = t.position();
        // Offsets count in units of the object's world height: 0.5 at a y scale of 2 moves it 1
        // unit. The floor keeps the factor positive when the scale is zero.
        float size = std::max(t.lossyScale().y, 1e-3f);
        // Read from right to left: the object's position is brought to the origin, scaled and
        // turned about z there, then put back with the offset added. The pivot is thus the object
        // itself and not the world's origin. The result is a world-space matrix that goes in front
        // of a finished model matrix.
        Mat4 m = Mat4::Translation(p + pose.offset * size) *
                 Mat4::Rotation(engine::Quaternion::AngleAxis(pose.turnDegrees, {0, 0, 1})) *
                 Mat4::Scale({pose.scale, pose.scale, pose.scale}) * Mat4::Translation(-p);
        animated_.push_back({&a->gameObject(), m});
    }
}

double SceneCollector::MotionTime(const StepBlend* blend, float t) const {
    // Between two steps the motion is drawn where it is at that moment, so it turns smoothly on a
    // display faster than the steps.
    double time = static_cast<double>(lookTime_);
    // With t at 0.25 and steps of 0.02 s, the motion is drawn 0.015 s before the look time. At t =
    // 1, or without a blend, nothing is taken off.
    if (blend && t < 1) time -= static_cast<double>((1 - t) * engine::Time::deltaTime);
    return time;
}

void SceneCollector::AddMotion(const engine::LookMotion& motion, const engine::Transform& transform,
                               double time, Placement& at) {
    if (float out = motion.BobAt(time); out != 0) {
        // Out along the parent's up axis, in the parent's units, as if the look stood there.
        engine::Vector3 local{0, out, 0};
        const engine::Transform* parent = transform.parent();
        at.position =
            at.position +
            (parent ? parent->rotation() * engine::Vector3::Scale(parent->lossyScale(), local) : local);
    }
    // Multiplied on the right, so the spin is about the object's own up axis even when it is
    // tilted.
    if (float turned = motion.SpinDegreesAt(time); turned != 0)
        at.rotation = at.rotation * engine::Quaternion::AngleAxis(turned, engine::Vector3::Up());
}

Mat4 SceneCollector::AnimatedPose(const engine::GameObject& object) const {
    Mat4 pose;
    bool any = false;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        for (const Animated& a : animated_)
            if (a.object == &t->gameObject()) {
                // The walk goes from the object to its root and puts each ancestor's pose on the
                // left, so the object's own pose acts first and its parents then carry the result
                // along.
                pose = a.pose * pose;
                any = true;
            }
    return any ? pose : Mat4::Identity();
}

void SceneCollector::Add(int kind, const Mat4& model, engine::Color color, const CameraView& view,
                         const SceneLook& look) {
    engine::Vector3 centre{model.m[12], model.m[13], model.m[14]};
    // The largest axis scale keeps the sphere around an unevenly stretched mesh: radius 0.5 under
    // scales 1, 3, 1 gives 1.5. The sphere sits at the model's translation, so radii have to be
    // measured from the mesh's origin.
    float r = radius_[static_cast<size_t>(kind)] * model.MaxAxisScale();
    if (!view.SeesSphere(centre, r, look.fogEnd)) {
        ++culled_;
        return;
    }
    ++visible_;
    // Swapped only after culling, so the size tested is that of the kind asked for, while the
    // instance lands in the far kind's batch.
    if (view.Depth(centre) > MeshLibrary::FAR_DEPTH) kind = MeshLibrary::FarKind(kind);
    KindBatch& b = batches_[static_cast<size_t>(kind)];
    (color.a < 0.999f ? b.transparent : b.opaque).push_back({model, color});
}

void SceneCollector::CollectParticles(const CameraView& view, const SceneLook& look) {
    particleOwners_.clear();
    for (const engine::ParticleSystem* ps : engine::EnabledSet<engine::ParticleSystem>::items()) {
        // A mesh renderer beside a particle system is its renderer: its material colours the pieces.
        const engine::MeshRenderer* r = ps->gameObject().GetComponent<engine::MeshRenderer>();
        // Noted even if the system yields no pieces now; otherwise its renderer would be drawn as
        // an ordinary mesh by Collect.
        if (r) particleOwners_.push_back(&ps->gameObject());
        engine::Color c = r && r->material() ? BaseColorOf(r->material()) : ps->startColor;
        pieces_.clear();
        PiecesOf(*ps, c, lookTime_, pieces_);
        for (const ParticlePiece& p : pieces_) Add(0, p.model, p.color, view, look);
    }
    // Collect looks owners up by binary search, which needs this order.
    std::sort(particleOwners_.begin(), particleOwners_.end());
}

void SceneCollector::Collect(const CameraView& view, const SceneLook& look, const StepBlend* blend, float t) {
    Collect(view, look, engine::Time::time, blend, t);
}

void SceneCollector::Collect(const CameraView& view, const SceneLook& look, float lookTime,
                             const StepBlend* blend, float t) {
    // Add indexes radius_ without a check, so the sizes must be there before the first piece or
    // mesh is added.
    if (radius_.empty()) UseSizesOf(MeshLibrary::BuildAll());
    lookTime_ = lookTime;
    for (KindBatch& b : batches_) {
        b.opaque.clear();
        b.transparent.clear();
    }
    visible_ = culled_ = 0;
    CollectAnimators();
    CollectParticles(view, look);
    const double motionTime = MotionTime(blend, t);
    for (const engine::MeshRenderer* r : engine::EnabledSet<engine::MeshRenderer>::items()) {
        const engine::GameObject& go = r->gameObject();
        if (!particleOwners_.empty() &&
            std::binary_search(particleOwners_.begin(), particleOwners_.end(), &go))
            continue;
        Placement at = blend ? blend->Of(*r, t) : StepBlend::Current(go.transform());
        if (r->motion.moves()) AddMotion(r->motion, go.transform(), motionTime, at);
        Mat4 model = Mat4::Trs(at.position, at.rotation, at.scale);
        // The pose is in world space and so goes on the left, after blending and look motion have
        // settled the placement.
        if (!animated_.empty()) model = AnimatedPose(go) * model;
        Add(MeshLibrary::KindId(r->mesh), model, BaseColorOf(r->material()), view, look);
    }
    auto depth = [&view](const MeshInstance& i) {
        return view.Depth({i.model.m[12], i.model.m[13], i.model.m[14]});
    };
    for (KindBatch& b : batches_) {
        // Opaque ones near to far, so what they hide fails the depth test before it is shaded (a
        // row of coins seen along the column covers itself many times over).
        std::sort(b.opaque.begin(), b.opaque.end(),
                  [&depth](const MeshInstance& x, const MeshInstance& y) { return depth(x) < depth(y); });
        // Far to near, so each blends over what lies behind it. The order holds within one kind
        // only; instances of different kinds are not sorted against each other.
        std::sort(b.transparent.begin(), b.transparent.end(),
                  [&depth](const MeshInstance& x, const MeshInstance& y) { return depth(x) > depth(y); });
    }
}

}  // namespace frontend
