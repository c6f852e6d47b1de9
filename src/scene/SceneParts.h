#pragma once
// Small building blocks the scene builders share.
#include "engine/Rendering.h"
#include "engine/World.h"

namespace scene {

// A template of a particle effect (burst, confetti) lasting `duration` seconds; with a material,
// a renderer beside it gives the pieces that material's colour.
engine::GameObject& ParticleTemplate(engine::World& world, const char* name, const char* kind, float duration,
                                     engine::Material* material);

}  // namespace scene
