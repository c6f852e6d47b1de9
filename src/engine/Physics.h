#pragma once
// Box colliders, trigger contacts and ray casts: what the game needs and no more.
// Contacts are looked for between a body (a collider under a Rigidbody) and everything else;
// two bodyless colliders never touch. Bodyless colliders are kept sorted along x, the column's
// axis, so a frame costs what is near the bodies, not what exists.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Physics;

// A box in the object's local units, centred at `center`.
class BoxCollider : public Component {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;

    // World-space oriented box (valid while enabled).
    struct Box {
        Vector3 center;
        Vector3 axis[3];
        Vector3 half;
        Vector3 min, max;
    };
    const Box& worldBox() const { return box_; }
    // The Rigidbody this collider moves with, if any.
    class Rigidbody* attachedRigidbody() const { return body_; }
    bool registered() const { return id_ != 0; }

private:
    friend class Physics;
    void ComputeBox();
    Box box_{};
    class Rigidbody* body_ = nullptr;
    uint32_t id_ = 0;  // non-zero while registered; new on every registration
    bool movedQueued_ = false;
};

// Marks an object whose colliders move and take part in contacts (the figure, shots, effects).
class Rigidbody : public Component {
public:
    bool isKinematic = true;
    void OnEnable() override;
    void OnDisable() override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point{};
    float distance = 0;
};

class Physics {
public:
    // Nearest collider hit by the ray within maxDistance; colliders that contain the origin are
    // not hit. Triggers are hit unless told otherwise.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = true);
    // Finds pairs that began to overlap since the last call and calls OnTriggerEnter on both sides:
    // first the side without a body (what was touched), then the body.
    void UpdateContacts();
    // Overlap test of two world boxes (exposed for tests).
    static bool Overlap(const BoxCollider::Box& a, const BoxCollider::Box& b);

    void Add(BoxCollider* c);
    void Remove(BoxCollider* c);
    void MarkMoved(BoxCollider* c);
    void Reclassify(BoxCollider* c);
    size_t ColliderCount() const { return statics_.size() + bodies_.size(); }

private:
    struct Pair {
        uint64_t key;
        Ref<BoxCollider> a, b;
    };
    void Refresh();
    void SortStatics();
    template <typename F>
    void ForStaticsInRange(float minX, float maxX, F&& f);
    void Deliver(BoxCollider& self, BoxCollider& other);

    std::vector<BoxCollider*> statics_, bodies_, moved_;
    std::vector<Pair> previous_, current_, began_;
    std::vector<Component*> receivers_;
    uint32_t nextId_ = 0;
    bool sortNeeded_ = false;
    float maxStaticWidth_ = 0;
};

}  // namespace engine
