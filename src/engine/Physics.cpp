#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// ---- colliders -------------------------------------------------------------------------

void BoxCollider::OnEnable() {
    World::Current().physics().Add(this);
}
void BoxCollider::OnDisable() {
    World::Current().physics().Remove(this);
}

const BoxCollider::Box& BoxCollider::worldBox() const {
    return FreshBox();
}

void BoxCollider::ComputeBox() const {
    const Transform& t = gameObject().transform();
    Quaternion r = t.rotation();
    Vector3 s = t.lossyScale();
    // A collider that only moved (a pulled item, a sliding segment) keeps its axes and extents:
    // only its centre is worked out again, by the same sums as below.
    if (shapeKnown_ && r == shapeRotation_ && s == shapeScale_ && size == shapeSize_ &&
        center == shapeCenter_) {
        box_.center = t.position() + box_.axis[0] * (s.x * center.x) + box_.axis[1] * (s.y * center.y) +
                      box_.axis[2] * (s.z * center.z);
        box_.min = box_.center - shapeExtent_;
        box_.max = box_.center + shapeExtent_;
        boxStale_ = false;
        return;
    }
    // The box's axes are the columns of the rotation's matrix: one conversion instead of three
    // rotated vectors and a transformed point (every moving collider does this every frame).
    const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    box_.axis[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    box_.axis[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    box_.axis[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
    box_.center = t.position() + box_.axis[0] * (s.x * center.x) + box_.axis[1] * (s.y * center.y) +
                  box_.axis[2] * (s.z * center.z);
    box_.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                 std::fabs(size.z * s.z) * 0.5f};
    Vector3 ext{};
    for (int i = 0; i < 3; ++i) {
        float h = i == 0 ? box_.half.x : (i == 1 ? box_.half.y : box_.half.z);
        ext.x += std::fabs(box_.axis[i].x) * h;
        ext.y += std::fabs(box_.axis[i].y) * h;
        ext.z += std::fabs(box_.axis[i].z) * h;
    }
    box_.min = box_.center - ext;
    box_.max = box_.center + ext;
    boxStale_ = false;
    shapeKnown_ = true;
    shapeRotation_ = r;
    shapeScale_ = s;
    shapeSize_ = size;
    shapeCenter_ = center;
    shapeExtent_ = ext;
}

static void ReclassifySubtree(Transform& t) {
    Physics& physics = World::Current().physics();
    for (auto& c : t.gameObject().components())
        if (c->kind() == Component::Kind::BoxCollider)
            if (auto* col = static_cast<BoxCollider*>(c.get()); col->registered()) physics.Reclassify(col);
    for (Transform* child : t.children()) ReclassifySubtree(*child);
}

void Rigidbody::OnEnable() {
    ReclassifySubtree(transform());
}
void Rigidbody::OnDisable() {
    ReclassifySubtree(transform());
}

// ---- registration ----------------------------------------------------------------------

namespace {

// How far a turn about x may move an x extent through rounding (a turn counts as one about x within
// 1e-6 of its quaternion; at 1,000 units from the pivot that is 2e-3): ranges are widened by it,
// and the exact overlap test of fresh boxes decides.
constexpr float X_SLACK = 1e-2f;
// Holes left by removed statics are closed up once they are this many and a quarter of the list.
constexpr size_t MIN_HOLES_TO_CLOSE = 32;
// Contact pairs the lists hold before they grow.
constexpr size_t CONTACTS_ROOM = 256;

Rigidbody* FindBody(BoxCollider* c) {
    for (Transform* t = &c->gameObject().transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

}  // namespace

void Physics::Add(BoxCollider* c) {
    if (c->id_ != 0) return;
    c->id_ = ++nextId_;
    c->ComputeBox();
    c->body_ = FindBody(c);
    if (c->body_) {
        c->slot_ = static_cast<uint32_t>(bodies_.size());
        bodies_.push_back(c);
        return;
    }
    c->minX_ = c->box_.min.x;
    c->maxX_ = c->box_.max.x;
    maxStaticWidth_ = std::max(maxStaticWidth_, c->maxX_ - c->minX_);
    // After every entry that starts at or before it (removed entries keep their place and x).
    float minX = c->minX_;
    size_t at = static_cast<size_t>(std::upper_bound(statics_.begin(), statics_.end(), minX,
                                                     [](float x, const Static& e) { return x < e.minX; }) -
                                    statics_.begin());
    statics_.insert(statics_.begin() + static_cast<std::ptrdiff_t>(at), Static{c->minX_, c->maxX_, c});
    for (size_t i = at; i < statics_.size(); ++i)
        if (BoxCollider* s = statics_[i].collider) s->slot_ = static_cast<uint32_t>(i);
    ++staticCount_;
}

void Physics::Reserve(size_t more) {
    // Holes of removed statics wait for a batch (up to a quarter of the list); reservations add up.
    statics_.reserve(std::max(statics_.capacity(), statics_.size() + MIN_HOLES_TO_CLOSE) + more + more / 3);
    moved_.reserve(moved_.capacity() + more);
    bodies_.reserve(bodies_.capacity() + more);
    // The pairs of a frame: what the bodies touch at once (the shield bubble and a volley of shots
    // among the column's colliders), with room to spare.
    for (auto* pairs : {&previous_, &current_, &began_})
        pairs->reserve(std::max(pairs->capacity(), CONTACTS_ROOM));
}

void Physics::Remove(BoxCollider* c) {
    if (c->id_ == 0) return;
    if (c->body_) {
        BoxCollider* last = bodies_.back();
        bodies_[c->slot_] = last;
        last->slot_ = c->slot_;
        bodies_.pop_back();
    } else {
        statics_[c->slot_].collider = nullptr;
        --staticCount_;
        ++holes_;
    }
    if (c->movedSlot_ >= 0) moved_[static_cast<size_t>(c->movedSlot_)] = nullptr;
    c->movedSlot_ = -1;
    c->id_ = 0;
    c->body_ = nullptr;
    c->boxStale_ = true;
}

void Physics::Reclassify(BoxCollider* c) {
    if (FindBody(c) == c->body_) return;
    Remove(c);
    Add(c);
}

void Physics::MarkMoved(BoxCollider* c, bool keepsX) {
    if (c->id_ == 0) return;
    c->boxStale_ = true;
    if (c->body_ || keepsX || c->movedSlot_ >= 0) return;
    c->movedSlot_ = static_cast<int32_t>(moved_.size());
    moved_.push_back(c);
}

void Physics::Refresh() {
    // Only statics whose x extent may have changed are looked at: they take their new place.
    for (BoxCollider* c : moved_) {
        if (!c) continue;
        c->movedSlot_ = -1;
        const BoxCollider::Box& box = c->FreshBox();
        c->minX_ = box.min.x;
        c->maxX_ = box.max.x;
        maxStaticWidth_ = std::max(maxStaticWidth_, c->maxX_ - c->minX_);
        Resort(c);
    }
    moved_.clear();
    if (holes_ >= MIN_HOLES_TO_CLOSE && holes_ * 4 >= statics_.size()) CloseHoles();
}

void Physics::Resort(BoxCollider* c) {
    // Insertion step for one element: it moves past its neighbours until the order holds again.
    size_t i = c->slot_;
    statics_[i].minX = c->minX_;
    statics_[i].maxX = c->maxX_;
    auto swapWith = [this](size_t a, size_t b) {
        std::swap(statics_[a], statics_[b]);
        if (statics_[a].collider) statics_[a].collider->slot_ = static_cast<uint32_t>(a);
        if (statics_[b].collider) statics_[b].collider->slot_ = static_cast<uint32_t>(b);
    };
    while (i > 0 && statics_[i - 1].minX > c->minX_) {
        swapWith(i - 1, i);
        --i;
    }
    while (i + 1 < statics_.size() && statics_[i + 1].minX < c->minX_) {
        swapWith(i, i + 1);
        ++i;
    }
}

void Physics::CloseHoles() {
    size_t w = 0;
    maxStaticWidth_ = 0;
    for (size_t r = 0; r < statics_.size(); ++r) {
        BoxCollider* c = statics_[r].collider;
        if (!c) continue;
        c->slot_ = static_cast<uint32_t>(w);
        maxStaticWidth_ = std::max(maxStaticWidth_, c->maxX_ - c->minX_);
        statics_[w++] = statics_[r];
    }
    statics_.resize(w);
    holes_ = 0;
}

template <typename F>
void Physics::ForStaticsInRange(float minX, float maxX, F&& f) {
    float from = minX - maxStaticWidth_ - X_SLACK;
    auto it = std::lower_bound(statics_.begin(), statics_.end(), from,
                               [](const Static& e, float x) { return e.minX < x; });
    for (; it != statics_.end() && it->minX <= maxX + X_SLACK; ++it)
        if (it->maxX >= minX - X_SLACK)
            if (BoxCollider* c = it->collider) f(*c);
}

// ---- overlap ---------------------------------------------------------------------------

static bool AabbOverlap(const BoxCollider::Box& a, const BoxCollider::Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool Physics::Overlap(const BoxCollider::Box& A, const BoxCollider::Box& B) {
    if (!AabbOverlap(A, B)) return false;
    // Separating axis test of two oriented boxes: 3 + 3 face axes and 9 edge cross products.
    const float eps = 1e-6f;
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            AR[i][j] = std::fabs(R[i][j]) + eps;
        }
    Vector3 d = B.center - A.center;
    float t[3] = {Vector3::Dot(d, A.axis[0]), Vector3::Dot(d, A.axis[1]), Vector3::Dot(d, A.axis[2])};
    float a[3] = {A.half.x, A.half.y, A.half.z};
    float b[3] = {B.half.x, B.half.y, B.half.z};
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AR[i][0] + b[1] * AR[i][1] + b[2] * AR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AR[0][j] + a[1] * AR[1][j] + a[2] * AR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AR[i2][j] + a[i2] * AR[i1][j];
            float rb = b[j1] * AR[i][j2] + b[j2] * AR[i][j1];
            float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// ---- contacts --------------------------------------------------------------------------

void Physics::UpdateContacts() {
    Refresh();
    current_.clear();
    auto addPair = [this](BoxCollider* x, BoxCollider* y) {
        if (!x->isTrigger && !y->isTrigger) return;
        if (!Overlap(x->FreshBox(), y->FreshBox())) return;
        if (x->id_ > y->id_) std::swap(x, y);
        current_.push_back({(uint64_t{x->id_} << 32) | y->id_, Ref<BoxCollider>(x), Ref<BoxCollider>(y)});
    };
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BoxCollider* b = bodies_[i];
        const BoxCollider::Box& box = b->FreshBox();
        ForStaticsInRange(box.min.x, box.max.x, [&](BoxCollider& s) { addPair(b, &s); });
        for (size_t j = i + 1; j < bodies_.size(); ++j)
            if (bodies_[j]->body_ != b->body_) addPair(b, bodies_[j]);
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& p, const Pair& q) { return p.key < q.key; });
    // Pairs in current_ but not in previous_ began to overlap in this frame.
    size_t n = current_.size();
    began_.clear();
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k < previous_.size() && previous_[k].key < current_[i].key) ++k;
        if (k < previous_.size() && previous_[k].key == current_[i].key) continue;
        began_.push_back(current_[i]);
    }
    std::swap(previous_, current_);
    for (const Pair& p : began_) {
        // The object that was touched hears it before the body that moved into it, and both sides
        // hear a contact that began, even when the first side switched a collider off meanwhile.
        BoxCollider* a = p.a.Get();
        BoxCollider* b = p.b.Get();
        if (!a || !b) continue;
        if (a->body_ && !b->body_) std::swap(a, b);
        Ref<BoxCollider> first(a), second(b);
        Deliver(*a, *b);
        if (!first || !second) continue;
        Deliver(*b, *a);
    }
}

void Physics::Deliver(BoxCollider& self, BoxCollider& other) {
    // The collider's own object hears it, and the body's object when that is another one.
    receivers_.clear();
    GameObject& go = self.gameObject();
    for (auto& c : go.components())
        if (c->wantsTrigger_) receivers_.push_back(c.get());
    if (self.body_ && &self.body_->gameObject() != &go)
        for (auto& c : self.body_->gameObject().components())
            if (c->wantsTrigger_) receivers_.push_back(c.get());
    Ref<BoxCollider> otherRef(&other);
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Component* c = receivers_[i];
        if (c->destroyed_ || !c->onEnableCalled_) continue;
        if (!otherRef) return;
        c->OnTriggerEnter(other);
    }
}

// ---- ray casts -------------------------------------------------------------------------

static bool RayBox(const BoxCollider::Box& box, Vector3 origin, Vector3 dir, float maxDist, float& tHit) {
    float tMin = 0, tMax = maxDist;
    Vector3 rel = origin - box.center;
    bool inside = true;
    float half[3] = {box.half.x, box.half.y, box.half.z};
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(rel, box.axis[i]);
        float d = Vector3::Dot(dir, box.axis[i]);
        if (std::fabs(o) > half[i]) inside = false;
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o) / d, t2 = (half[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (inside) return false;
    tHit = tMin;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      bool hitTriggers) {
    Refresh();
    Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0) return false;
    Vector3 end = origin + dir * maxDistance;
    bool found = false;
    float best = maxDistance;
    auto test = [&](BoxCollider& c) {
        if (!hitTriggers && c.isTrigger) return;
        float t;
        if (RayBox(c.FreshBox(), origin, dir, best, t) && (!found || t < best)) {
            found = true;
            best = t;
            hit.collider = &c;
        }
    };
    ForStaticsInRange(std::min(origin.x, end.x), std::max(origin.x, end.x), test);
    for (BoxCollider* b : bodies_) test(*b);
    if (found) {
        hit.distance = best;
        hit.point = origin + dir * best;
    }
    return found;
}

}  // namespace engine
