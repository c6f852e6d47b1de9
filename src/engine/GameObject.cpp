/*
 * Applies changes to an object's tag, active flag, components and placement, and passes them on to
 * the current World or its physics. Templates skip that reporting, so they can be changed with no
 * World present.
 */
#include "engine/GameObject.h"

#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string objectName, bool isTemplate)
    : name(std::move(objectName)), transform_(this), isTemplate_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string_view tag) {
    TagId id = Tags::Id(tag);
    if (id == tag_) return;
    bool indexed = !isTemplate_ && !destroyed_ && handle_.index != 0 && World::Exists();
    // The World is told before tag_ changes, so during this call the object still carries its old
    // tag.
    if (indexed) World::Current().TagChanging(this, id);
    tag_ = id;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (isTemplate_ || destroyed_) return;
    World::Current().OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Adopt(raw);
}

void GameObject::Adopt(Component* raw) {
    raw->owner_ = this;
    // Counted on templates too; a zero count lets OnTransformChanged skip scanning the components.
    if (raw->kind() == Component::Kind::BoxCollider) ++colliderCount_;
    if (!isTemplate_ && !destroyed_) World::Current().OnComponentAdded(raw);
}

void GameObject::OnTransformChanged(bool keepsX) {
    if (colliderCount_ == 0 || isTemplate_) return;
    Physics& physics = World::Current().physics();
    for (auto& c : components_)
        if (c->kind() == Component::Kind::BoxCollider)
            physics.MarkMoved(static_cast<BoxCollider*>(c.get()), keepsX);
}

void GameObject::OnParentChanged() {
    if (isTemplate_ || destroyed_) return;
    World::Current().OnActiveChanged(this);
}

}  // namespace engine
