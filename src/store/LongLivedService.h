#pragma once
// The one-instance rule of the long-lived services: the first copy becomes `Instance` and lives
// through every scene load; a copy that a later scene load creates removes its own object at once.
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Ombrel {

// Makes `self` the live instance of T (whose static `Instance` is a ProgramStatic<Ref<T>>) and keeps
// its object through scene loads; when an instance lives already, removes self's whole object at once.
// Returns true when self became the instance. Called from Awake.
template <typename T>
bool ClaimInstance(T& self) {
    if (*T::Instance) {
        engine::DestroyImmediate(&self.gameObject());
        return false;
    }
    *T::Instance = engine::Ref<T>(&self);
    engine::World::Current().DontDestroyOnLoad(&self.gameObject());
    return true;
}

// a + b on 32-bit integers, wrapping around instead of overflowing (the stored values are 32-bit).
inline int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
// a - b on 32-bit integers, wrapping around instead of overflowing.
inline int WrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

}  // namespace Ombrel
