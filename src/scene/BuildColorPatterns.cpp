#include <string>

#include "engine/World.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"
#include "store/ColorPatterns.h"

namespace scene {

void BuildColorPatterns(engine::World& world, const Tuning& tuning) {
    engine::Material& material = world.GetMaterial(Ombrel::ColorPatterns::MATERIAL);
    for (size_t i = 0; i < tuning.branches.colors.size(); ++i)
        material.SetColor("_Color" + std::to_string(i), tuning.branches.colors[i]);
    material.SetFloat("_On", Ombrel::ColorPatterns::IsOn() ? 1.0f : 0.0f);
    // On the game manager's object: a look-only switch adds no object of its own to the scene.
    if (engine::GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER))
        manager->AddComponent<Ombrel::ColorPatternSwitch>().material = &material;
}

}  // namespace scene
