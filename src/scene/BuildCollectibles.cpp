// How the items on the column move: the coins of the coin row and the single items get their
// CoinController (spin, bob, the colour cube's colours, hiding while their effect runs) and, where
// data/column.json says so, their MagnetControl. Built after the level's templates exist.
#include <string>

#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "objects/CoinController.h"
#include "objects/MagnetControl.h"
#include "scene/GameScene.h"

namespace scene {

namespace {

using engine::GameObject;

// The item's motion; its kind decides which hiding rule applies.
void AddMotion(GameObject& item, const ItemMotionTuning& m, const Tuning& tuning) {
    if (m.bounce || m.rotate) {
        auto& c = item.AddComponent<Ombrel::CoinController>();
        c.bounce = m.bounce;
        c.rotate = m.rotate;
        if (engine::Transform* look = item.transform().Find("Look")) c.look = &look->gameObject();
        c.isColorCubes = item.CompareTag(Ombrel::Tag::COLOR_CUBE);
        c.isBlackCube = item.CompareTag(Ombrel::Tag::BLACK_CUBE);
        c.isLazerCube = item.CompareTag(Ombrel::Tag::LAZER_CUBE);
        c.isSpeedCube = item.CompareTag(Ombrel::Tag::SPEED_UP);
        // The colour cube shows the colours it can give.
        if (c.isColorCubes) c.cubeColors.assign(tuning.branches.colors.begin(), tuning.branches.colors.end());
    }
    if (m.magnet) item.AddComponent<Ombrel::MagnetControl>();
}

}  // namespace

void BuildCollectibles(engine::World& world, const Tuning& tuning) {
    GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* lcm = manager ? manager->GetComponent<Ombrel::LevelCreationManager>() : nullptr;
    if (!lcm) return;
    const ColumnTuning& column = tuning.column;
    if (GameObject* row = lcm->objectCoin.Get())
        for (size_t i = 0; i < row->transform().childCount(); ++i) {
            AddMotion(row->transform().GetChild(i)->gameObject(), column.coinMotion, tuning);
        }
    engine::Ref<GameObject>* items[] = {&lcm->objectDiamond,   &lcm->objectGift,     &lcm->objectSpeedUp,
                                        &lcm->objectMagnet,    &lcm->objectShield,   &lcm->objectBlackCube,
                                        &lcm->objectColorCube, &lcm->objectLazerCube};
    for (size_t i = 0; i < column.items.size() && i < std::size(items); ++i)
        if (GameObject* item = items[i]->Get()) AddMotion(*item, column.items[i].motion, tuning);
}

}  // namespace scene
