#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {
Vector3 DivideSafe(Vector3 a, Vector3 s) {
    auto d = [](float v, float by) { return by != 0 ? v / by : 0.0f; };
    return {d(a.x, s.x), d(a.y, s.y), d(a.z, s.z)};
}
}  // namespace

void Transform::MarkDirty(bool keepsX, bool movedOnly) {
    // A stale node has only descendants at least as stale, so the walk stops at the first node
    // that already is: stale for any reason, or for a turn about x (or a move) when this one also is.
    bool nowKeepsX = (dirty_ ? dirtyKeepsX_ : true) && keepsX;
    bool nowMovedOnly = (dirty_ ? dirtyMovedOnly_ : true) && movedOnly;
    if (dirty_ && nowKeepsX == dirtyKeepsX_ && nowMovedOnly == dirtyMovedOnly_) return;
    dirty_ = true;
    dirtyKeepsX_ = nowKeepsX;
    dirtyMovedOnly_ = nowMovedOnly;
    owner_->OnTransformChanged(nowKeepsX);
    for (Transform* c : children_) c->MarkDirty(nowKeepsX, nowMovedOnly);
}

bool Transform::TurnsAboutWorldX(Quaternion newLocal) const {
    // The change of world rotation is parent * new * old^-1 * parent^-1; about x when its axis is.
    Quaternion parentRotation = parent_ ? parent_->rotation() : Quaternion::Identity();
    Quaternion delta = parentRotation * newLocal * localRotation_.Inverse() * parentRotation.Inverse();
    const float eps = 1e-6f;
    return std::fabs(delta.y) <= eps && std::fabs(delta.z) <= eps;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // After moves alone the world rotation and scale are what they were: only the place is new.
    if (parent_) {
        parent_->Refresh();
        if (!dirtyMovedOnly_) {
            worldRotation_ = parent_->worldRotation_ * localRotation_;
            worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        }
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        if (!dirtyMovedOnly_) {
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        }
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
    dirtyKeepsX_ = false;
    dirtyMovedOnly_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty(false, true);
}
void Transform::SetLocalRotation(Quaternion q) {
    Quaternion normalized = q.Normalized();
    // A turn about the column's axis leaves every x extent below as it was: physics then keeps
    // its order along x and refreshes the boxes only where a body can touch them.
    // A node already stale by a change that moved x extents stays so whatever this turn is:
    // the test (four products) is then not needed.
    // A leaf without colliders (an item's spinning look) has nothing below whose order could be
    // kept: the test is skipped too.
    bool leafWithoutColliders = children_.empty() && owner_->colliderCount_ == 0;
    bool keepsX = !leafWithoutColliders && !(dirty_ && !dirtyKeepsX_) && TurnsAboutWorldX(normalized);
    localRotation_ = normalized;
    MarkDirty(keepsX);
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty(false);
}

Vector3 Transform::position() const {
    Refresh();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        SetLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(Quaternion q) {
    if (parent_) {
        SetLocalRotation(parent_->rotation().Inverse() * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::Translate(Vector3 v, Space space) {
    Vector3 worldDelta = space == Space::Self ? rotation() * v : v;
    SetPosition(position() + worldDelta);
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion delta = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        Quaternion world = rotation();
        SetRotation(delta * world);
    }
}

void Transform::Rotate(Vector3 axis, float deg, Space space) {
    Quaternion delta = Quaternion::AngleAxis(deg, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Refresh();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Refresh();
    return DivideSafe(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = (parent_->rotation().Inverse() * rot).Normalized();
            localPosition_ = parent_->InverseTransformPoint(pos);
            localScale_ = DivideSafe(scale, parent_->lossyScale());
        } else {
            localRotation_ = rot;
            localPosition_ = pos;
            localScale_ = scale;
        }
    }
    dirty_ = false;  // force the walk so the subtree and its colliders are refreshed
    MarkDirty(false);
    owner_->OnParentChanged();
}

}  // namespace engine
