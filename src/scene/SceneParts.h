#pragma once
// Small building blocks the scene builders share.
#include <cstddef>
#include <string>
#include <utility>

#include "engine/Handle.h"
#include "engine/Operations.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "scene/Tuning.h"

namespace scene {

// A template of a particle effect (burst, confetti) lasting `duration` seconds; with a material,
// a renderer beside it gives the pieces that material's colour.
engine::GameObject& ParticleTemplate(engine::World& world, const char* name, const char* kind, float duration,
                                     engine::Material* material);

// A UI element under parent: its rect, and an image and a label when the data gives them.
engine::GameObject& UiElement(engine::World& world, const char* name, engine::GameObject& parent,
                              const UiElementTuning& t);

// Registers each (name, method) as an operation named prefix + name that calls the method on the
// component while it lives and does nothing after. They take no arguments, so a call that brings
// some is refused.
template <typename T, size_t N>
void RegisterPlainOperations(engine::Operations& ops, engine::Ref<T> target,
                             const std::pair<const char*, void (T::*)()> (&plain)[N],
                             const std::string& prefix = {}) {
    // A structured binding cannot be captured by the web build's compiler: each pair is copied.
    for (const auto& op : plain)
        ops.Register(prefix + op.first, [target, fn = op.second] {
            if (T* t = target.Get()) (t->*fn)();
        });
}

}  // namespace scene
