#include "scene/SceneParts.h"

#include "engine/Animation.h"

namespace scene {

engine::GameObject& ParticleTemplate(engine::World& world, const char* name, const char* kind, float duration,
                                     engine::Material* material) {
    engine::GameObject& effect = world.CreateTemplate(name);
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.kind = kind;
    particles.duration = duration;
    if (material) effect.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
    return effect;
}

}  // namespace scene
