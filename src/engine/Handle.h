#pragma once
// Generational handles: a Ref<T> kept across frames reads as null once its object is removed.
#include <cstddef>
#include <cstdint>

namespace engine {

// Names one object slot and the generation it had when the handle was taken. Index 0 is null.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class GameObject;
class Component;

namespace detail {
// True while the object the handle names still exists (defined by the World).
bool HandleAlive(Handle h);
Handle HandleOf(const GameObject* go);
Handle HandleOf(const Component* c);
}  // namespace detail

// A reference to an object or component that reads as null once its object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), handle_(p ? detail::HandleOf(p) : Handle{}) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or nullptr when it was removed (or never set).
    T* Get() const { return ptr_ && detail::HandleAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    Handle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace engine
