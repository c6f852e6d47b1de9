/*
 * Adds the special cubes to the state dump: which of the three are acting, then one record each
 * for the black hole, the colour cube and the laser. The flags come from the game manager, and the
 * objects from handles on the figure it points to. A record is null when the figure, the object or
 * a component it needs is missing.
 */
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/BlackCubeControl.h"
#include "objects/ColorCube.h"
#include "objects/LazerControl.h"
#include "objects/ParentBlackCube.h"
#include "player/PlayerController.h"
#include "scene/StateDump.h"

namespace scene {

void DumpSpecialCubes(engine::World& world, nlohmann::json& j) {
    using namespace Ombrel;
    GameManager* gm = GameManager::Instance->Get();
    PlayerController* figure = gm ? gm->playerController.Get() : nullptr;
    nlohmann::json active = nlohmann::json::array();
    // Ties each key to the flag it reports and to the tag listed while that flag is set. A new
    // cube of this kind needs one more tuple here.
    for (auto [key, flag, tag] :
         {std::tuple{"inBlackCubeActive", &GameManager::inBlackCubeActive, Tag::BLACK_CUBE},
          std::tuple{"inColorCubeActive", &GameManager::inColorCubeActive, Tag::COLOR_CUBE},
          std::tuple{"inLazerCubeActive", &GameManager::inLazerCubeActive, Tag::LAZER_CUBE}}) {
        // Without a game manager the flags are null, but activeSpecialCubes is still written, as
        // an empty array.
        j[key] = gm ? nlohmann::json(gm->*flag) : nlohmann::json();
        if (gm && gm->*flag) active.push_back(tag);
    }
    j["isGamePlayPowerUpMode"] = gm ? nlohmann::json(gm->isGamePlayPowerUpMode) : nlohmann::json();
    // The special cubes acting now, by the tags of their items.
    j["activeSpecialCubes"] = active;

    // The record draws on two components, one on the hole object itself and one found from it
    // through its children. Both must be present, or the whole record is null and not partly
    // filled.
    engine::GameObject* hole = figure ? figure->blackCube.Get() : nullptr;
    auto* reach = hole ? hole->GetComponent<ParentBlackCube>() : nullptr;
    auto* inner = hole ? hole->GetComponentInChildren<BlackCubeControl>(true) : nullptr;
    j["blackHole"] = reach && inner
                         ? nlohmann::json{{"open", hole->activeSelf()},
                                          {"branchCollisionCounter", reach->branchCollisionCounter},
                                          {"globalCount", inner->globalCount},
                                          {"count", inner->count}}
                         : nlohmann::json();
    engine::GameObject* box = figure ? figure->colorCube.Get() : nullptr;
    auto* colorCube = box ? box->GetComponent<ColorCube>() : nullptr;
    // Lists of name and value pairs become JSON objects. "on" is the object's own active flag, so
    // a cube that is switched off still gives a record, with "on" false.
    j["colorCube"] = colorCube ? nlohmann::json{{"on", box->activeSelf()},
                                                {"collisionCounter", colorCube->collisionCounter}}
                               : nlohmann::json();
    engine::GameObject* laserObject = figure ? figure->lazerCube.Get() : nullptr;
    auto* laser = laserObject ? laserObject->GetComponent<LazerControl>() : nullptr;
    // The shots are counted by tag across the whole world, not asked of the laser, but the count
    // appears only when the laser component exists.
    j["laser"] = laser ? nlohmann::json{{"on", laserObject->activeSelf()},
                                        {"fixedAngle", laser->fixedAngle},
                                        {"shotsInFlight", world.CountWithTag(Tag::LAZER_BOX)}}
                       : nlohmann::json();
}

}  // namespace scene
