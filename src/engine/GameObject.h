#pragma once
// A scene object: name, tag, active flag, placement, parent and children, components.
// Templates are GameObjects that never run: they are copied into the scene with Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Tags.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject {
public:
    GameObject(std::string objectName, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    OMBREL_RECYCLED_ALLOCATION

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    TagId tagId() const { return tag_; }
    const std::string& tag() const { return Tags::Name(tag_); }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == Tags::Id(tag); }
    bool CompareTag(TagId tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; off ends the routines of its components and of its subtree.
    void SetActive(bool on);

    bool isTemplate() const { return isTemplate_; }
    // False once removed (at once, or at the end of the frame of a deferred removal).
    bool alive() const { return !destroyed_; }
    Handle handle() const { return handle_; }

    // Adds a component; on an active scene object its Awake and OnEnable run before this returns.
    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_copy_constructible_v<T>, "components are copied from templates");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        owned->cloneFn_ = &CloneComponent<T>;
        if constexpr (std::is_copy_assignable_v<T>) owned->reuseFn_ = &ReuseComponent<T>;
        owned->wantsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        owned->wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        owned->wantsTrigger_ =
            !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(class BoxCollider&)>;
        Attach(std::move(owned));
        return ref;
    }

    // First component of type T (or derived) on this object, or nullptr.
    template <typename T>
    T* GetComponent() const {
        if constexpr (requires { T::KIND; }) {
            // The engine's final classes are found by their kind, without a dynamic_cast.
            static_assert(std::is_final_v<T>);
            for (auto& c : components_)
                if (c->kind() == T::KIND) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // First T on this object or its descendants (depth first); inactive ones only if asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every T on this object and its descendants.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (auto& c : components_) {
            if constexpr (requires { T::KIND; }) {
                if (c->kind() == T::KIND) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Physics;
    friend class BoxCollider;
    friend class TagIndex;

    template <typename T>
    static std::unique_ptr<Component> CloneComponent(const Component& c) {
        return std::make_unique<T>(static_cast<const T&>(c));
    }
    template <typename T>
    static void ReuseComponent(Component& removed, const Component& original) {
        static_cast<T&>(removed) = static_cast<const T&>(original);
    }
    void Attach(std::unique_ptr<Component> c);
    // The engine's bookkeeping of a component placed in components_.
    void Adopt(Component* c);
    // keepsX: the change only turned the object about a world x axis, so no x extent changed.
    void OnTransformChanged(bool keepsX);
    void OnParentChanged();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    TagId tag_ = Tags::UNTAGGED;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    bool pendingDestroy_ = false;
    uint16_t colliderCount_ = 0;
    Handle handle_{};
    size_t storeIndex_ = 0;               // position in the World's object list
    uint32_t tagSlot_ = 0;                // position in the tag index's list of its tag
    const GameObject* origin_ = nullptr;  // the template part this object was copied from
};

}  // namespace engine
