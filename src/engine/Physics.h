#pragma once
// Box colliders, trigger contacts and ray casts: what the game needs and no more.
// Contacts are looked for between a body (a collider under a Rigidbody) and everything else;
// two bodyless colliders never touch. Bodyless colliders are kept sorted along x, the column's
// axis, so a frame costs what is near the bodies, not what exists. A collider that moved has its
// box worked out again only when a body or a ray can reach it; a turn about the x axis (the
// column's) changes no x extent, so it leaves the order alone.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Physics;

// A box in the object's local units, centred at `center`.
class BoxCollider final : public Component {
public:
    static constexpr Kind KIND = Kind::BoxCollider;
    BoxCollider() { kind_ = KIND; }
    BoxCollider(const BoxCollider&) = default;
    BoxCollider& operator=(const BoxCollider&) = default;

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
    const Box& worldBox() const;
    // The Rigidbody this collider moves with, if any.
    class Rigidbody* attachedRigidbody() const {
        return body_;
    }
    bool registered() const { return id_ != 0; }

private:
    friend class Physics;
    void ComputeBox() const;
    // The box as it stands now (worked out again if the collider moved since).
    const Box& FreshBox() const {
        if (boxStale_) ComputeBox();
        return box_;
    }
    mutable Box box_{};
    class Rigidbody* body_ = nullptr;
    uint32_t id_ = 0;         // non-zero while registered; new on every registration
    uint32_t slot_ = 0;       // index in the statics' or the bodies' list
    int32_t movedSlot_ = -1;  // index in the queue of colliders whose x extent may have changed
    mutable bool boxStale_ = true;
    // What the box's axes and extents were worked out from, to reuse them while only it moves.
    mutable bool shapeKnown_ = false;
    mutable Quaternion shapeRotation_{};
    mutable Vector3 shapeScale_{}, shapeSize_{}, shapeCenter_{}, shapeExtent_{};
    float minX_ = 0, maxX_ = 0;  // the x extent the statics are sorted by
};

// Marks an object whose colliders move and take part in contacts (the figure, shots, effects).
class Rigidbody final : public Component {
public:
    static constexpr Kind KIND = Kind::Rigidbody;
    Rigidbody() { kind_ = KIND; }
    Rigidbody(const Rigidbody&) = default;
    Rigidbody& operator=(const Rigidbody&) = default;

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
    // O(1): a removed static leaves a hole in the sorted list, closed up in batches.
    void Remove(BoxCollider* c);
    // The collider's placement or size changed. keepsX: it only turned about a world x axis.
    void MarkMoved(BoxCollider* c, bool keepsX = false);
    void Reclassify(BoxCollider* c);
    size_t ColliderCount() const { return staticCount_ + bodies_.size(); }
    // Room for `more` colliders beyond those registered now (as statics or bodies).
    void Reserve(size_t more);

private:
    struct Pair {
        uint64_t key;
        Ref<BoxCollider> a, b;
    };
    // A place in the statics' list sorted by minX; a removed collider leaves its minX, so the
    // list stays sorted around the hole. The x extent is kept here too, so a body's range is
    // scanned without touching the colliders it does not reach.
    struct Static {
        float minX, maxX;
        BoxCollider* collider;
    };
    void Refresh();
    void Resort(BoxCollider* c);
    void CloseHoles();
    template <typename F>
    void ForStaticsInRange(float minX, float maxX, F&& f);
    void Deliver(BoxCollider& self, BoxCollider& other);

    std::vector<Static> statics_;
    std::vector<BoxCollider*> bodies_, moved_;
    std::vector<Pair> previous_, current_, began_;
    std::vector<Component*> receivers_;
    size_t staticCount_ = 0, holes_ = 0;
    uint32_t nextId_ = 0;
    float maxStaticWidth_ = 0;
};

}  // namespace engine
