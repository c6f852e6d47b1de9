#pragma once
// Components: the game's behaviour, attached to GameObjects. The engine calls the lifecycle
// methods below; a component overrides only what it needs.
//
// Lifecycle, in the order the engine calls it:
//
// clang-format off
// | call                 | when                                                            | legal in it |
// |----------------------|-----------------------------------------------------------------|-------------|
// | Awake                | once, when the object is first active in the scene (at creation  | anything; a service may remove its own object (a duplicate) |
// |                      | for active objects, after the whole scene or copy is assembled) |             |
// | OnEnable             | after Awake, and whenever it becomes enabled and active again   | subscribe to events |
// | Start                | once, in the first frame it is enabled and active, before Update| anything |
// | OnTriggerEnter(other)| a collider of its object began to overlap another one           | anything; removal is deferred |
// | Update               | every frame while enabled and active                            | anything |
// | (routines resume)    | after every Update of the frame                                 |             |
// | LateUpdate           | every frame, after the routines                                 | anything |
// | (end-of-frame routines, removals, a requested scene load)                              |             |
// | OnDisable            | when disabled, switched off, or before removal                  | unsubscribe; routines are already ended when switched off |
// | OnDestroy            | once, when its object is removed                                | no new routines on this object |
// | OnApplicationPause   | the application went to the background (true) or came back      |             |
// clang-format on
//
// Components of templates never receive any of these; their copies do.
#include <cstdint>
#include <memory>

#include "engine/Recycler.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class BoxCollider;
struct CloneMap;

class Component {
public:
    Component() = default;
    // A copy (from a template) keeps the settings, never the engine's bookkeeping.
    Component(const Component& other)
        : kind_(other.kind_),
          enabled_(other.enabled_),
          wantsUpdate_(other.wantsUpdate_),
          wantsLateUpdate_(other.wantsLateUpdate_),
          wantsTrigger_(other.wantsTrigger_),
          cloneFn_(other.cloneFn_),
          reuseFn_(other.reuseFn_) {}
    virtual ~Component() = default;
    OMBREL_RECYCLED_ALLOCATION

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // The component's own switch.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed routine owned by this component; it runs at once up to its first wait and
    // ends when it returns or when this component's object is removed or switched off.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Skips this component's Update in every frame whose game time is before `gameTime`: for one
    // that knows it has nothing to do until then. The frame then costs it nothing but a look at
    // the world's list (its own memory is not touched). Routines and contacts go on meanwhile;
    // switching it or its object off and on again wakes it.
    void SleepUntil(double gameTime);
    // Ends a sleep at once: Update is called again from the next update pass on (in this frame's
    // when that is still to come).
    void WakeUp();
    // Update is never called again (for one that has found it has nothing to do in any frame);
    // everything else goes on. A copy made later in its storage is updated again.
    void StopUpdates();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Called on a fresh copy before its Awake: remap references into the copied hierarchy.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    // The engine's own kinds that it looks for often, known without a dynamic_cast.
    enum class Kind : uint8_t { Other, BoxCollider, Rigidbody };
    Kind kind() const { return kind_; }

protected:
    Kind kind_ = Kind::Other;  // set by the engine's final component classes

    // Assigning a template's component over a removed copy's makes it what a fresh copy is: the
    // settings are the template's, the engine's bookkeeping starts anew. The engine uses it to
    // reuse a removed copy's storage (its lists keep their capacity); nothing else assigns.
    Component& operator=(const Component& other) {
        if (this == &other) return *this;
        kind_ = other.kind_;
        owner_ = nullptr;
        enabled_ = other.enabled_;
        awoken_ = onEnableCalled_ = started_ = destroyed_ = false;
        wantsUpdate_ = other.wantsUpdate_;
        wantsLateUpdate_ = other.wantsLateUpdate_;
        wantsTrigger_ = other.wantsTrigger_;
        routineCount_ = 0;
        updateSlot_ = lateUpdateSlot_ = -1;
        cloneFn_ = other.cloneFn_;
        reuseFn_ = other.reuseFn_;
        return *this;
    }

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    friend class Physics;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = false, wantsLateUpdate_ = false, wantsTrigger_ = false;
    uint32_t routineCount_ = 0;
    int32_t updateSlot_ = -1, lateUpdateSlot_ = -1;
    std::unique_ptr<Component> (*cloneFn_)(const Component&) = nullptr;
    // Makes a removed copy of the same type equal to a fresh copy of the argument (null for types
    // that cannot be assigned: those are made anew).
    void (*reuseFn_)(Component&, const Component&) = nullptr;
};

}  // namespace engine
