#include "engine/Rendering.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/DailyRewardController.h"

namespace scene {

namespace {

// One character object under the manager: its Character record and the look the figure takes when
// it is chosen. The renderer only carries the look; it is off, so the object itself is never drawn.
// The look wears the "Player" material, so the figure's body always shows the player's colour (the
// colour the branches are matched against); the character's own colour stays on its material
// "Character <name>", for wherever the character is shown on its own.
engine::GameObject& BuildCharacter(engine::World& world, engine::Transform& parent,
                                   const CharacterEntryTuning& t) {
    auto& object = world.CreateObject(t.characterName, &parent);
    auto& character = object.AddComponent<Ombrel::Character>();
    character.characterSequenceNumber = t.characterSequenceNumber;
    character.characterName = t.characterName;
    character.price = t.price;
    character.isFree = t.isFree;

    engine::Material& material = world.GetMaterial("Character " + t.characterName);
    material.SetColor(Ombrel::Prop::BASE_COLOR, t.color);
    auto& look = object.AddComponent<engine::MeshRenderer>();
    look.mesh = t.mesh;
    look.sharedMaterial = &world.GetMaterial("Player");
    look.SetEnabled(false);
    return object;
}

}  // namespace

void BuildCharacters(engine::World& world, const Tuning& tuning) {
    // Built with every load; from the second load on the copies remove themselves as they wake.
    auto& managerObject = world.CreateObject("CharacterManager");
    auto& manager = managerObject.AddComponent<Ombrel::CharacterManager>();
    for (const CharacterEntryTuning& t : tuning.characters.characters)
        manager.characters.emplace_back(&BuildCharacter(world, managerObject.transform(), t));

    const DailyRewardTuning& d = tuning.dailyReward;
    auto& rewardObject = world.CreateObject("DailyRewardController");
    auto& reward = rewardObject.AddComponent<Ombrel::DailyRewardController>();
    reward.disable = d.disable;
    reward.rewardIntervalHours = d.rewardIntervalHours;
    reward.rewardIntervalMinutes = d.rewardIntervalMinutes;
    reward.rewardIntervalSeconds = d.rewardIntervalSeconds;
    reward.minRewardValue = d.minRewardValue;
    reward.maxRewardValue = d.maxRewardValue;
}

}  // namespace scene
