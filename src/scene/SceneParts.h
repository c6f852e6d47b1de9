#pragma once
// Small building blocks the scene builders share.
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

}  // namespace scene
