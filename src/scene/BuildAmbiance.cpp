// The look of a run: the colour themes with the sky and scenery materials the renderer reads by
// name ("Skybox", "LevelDesign"), the gift boxes' amounts, and the figure's accent, the small part
// that keeps the chosen character's own colour while the body wears the player colour.
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace scene {

namespace {

using engine::GameObject;

// Where the accent sits on the figure and how big it is, in the figure's local units.
constexpr engine::Vector3 ACCENT_POSITION{0, 1.2f, 0};
constexpr float ACCENT_SIZE = 0.32f;

void BuildAccent(engine::World& world, Ombrel::PlayerController& figure) {
    GameObject& accent = world.CreateObject("CharacterAccent", &figure.transform());
    accent.transform().SetLocalPosition(ACCENT_POSITION);
    accent.transform().SetLocalScale({ACCENT_SIZE, ACCENT_SIZE, ACCENT_SIZE});
    auto& look = accent.AddComponent<engine::MeshRenderer>();
    look.mesh = "Sphere";
    look.sharedMaterial = figure.playerMat;  // until the character's look is applied
    figure.characterAccent = &accent;
}

}  // namespace

void BuildAmbiance(engine::World& world, const Tuning& tuning) {
    GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gm = manager ? manager->GetComponent<Ombrel::GameManager>() : nullptr;
    if (!gm) return;
    const AmbianceTuning& t = tuning.ambiance;
    gm->theamColorsStart = t.theamColorsStart;
    gm->theamColorsEnd = t.theamColorsEnd;
    gm->skybox = &world.GetMaterial(Ombrel::MaterialName::SKYBOX);
    gm->levelDesingPrefabMat = &world.GetMaterial(Ombrel::MaterialName::LEVEL_DESIGN);
    gm->smallKeyGift = t.smallKeyGift;
    gm->bigKeyGift = t.bigKeyGift;
    gm->smallCoinGift = t.smallCoinGift;
    gm->bigCoinGift = t.bigCoinGift;
    gm->smallDiamondGift = t.smallDiamondGift;
    gm->bigDiamondGift = t.bigDiamondGift;
    if (Ombrel::PlayerController* figure = gm->playerController.Get()) BuildAccent(world, *figure);
}

}  // namespace scene
