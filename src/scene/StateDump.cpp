/*
 * Builds a JSON snapshot of the running game by passing one object through a chain of helpers,
 * each adding its own keys at the top level. The managers are reached through their static
 * instances, the level builder by a tag in the world, and the figure and its carrier by handles
 * that start at the game manager. In the helpers here a value whose owner is absent is written as
 * null, so its key is still present. The order of the helpers matters for levelConfigurationIndex,
 * which two of them write.
 */
#include "scene/StateDump.h"
#include "flow/GameNames.h"
#include "scene/ScreensDump.h"

#include <chrono>
#include <optional>

#include "engine/Rendering.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "level/LevelConfiguration.h"
#include "level/LevelCreationManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "store/DailyRewardController.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ScoreManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"

namespace scene {

namespace {

// The value read from the live instance of T, or null while there is none.
template <typename T, typename Read>
nlohmann::json FromInstance(Read read) {
    // Read runs only on a live instance, so the lambdas passed in need no null check of their own.
    // Its result can be of any type that converts to JSON.
    if (T* instance = T::Instance->Get()) return read(*instance);
    return nullptr;
}

// The run state and the progress store.
void DumpRunAndProgress(nlohmann::json& j) {
    using namespace Ombrel;
    j["GameState"] = FromInstance<GameManager>([](GameManager& g) { return GameStateName(g.GameState()); });
    // Read from the class and not from an instance, so it has a value even while GameState is
    // null.
    j["GameCount"] = *GameManager::GameCount;
    j["Coins"] = FromInstance<CoinManager>([](CoinManager& c) { return c.Coins(); });
    j["Diamonds"] = FromInstance<DiamondManager>([](DiamondManager& c) { return c.Diamonds(); });
    j["Keys"] = FromInstance<KeyManager>([](KeyManager& c) { return c.Keys(); });
    j["Level"] = FromInstance<LevelManager>([](LevelManager& c) { return c.Level(); });
    j["Score"] = FromInstance<ScoreManager>([](ScoreManager& c) { return c.Score(); });
    j["HighScore"] = FromInstance<ScoreManager>([](ScoreManager& c) { return c.HighScore(); });
    j["SpeedUpSecond"] =
        FromInstance<SpeedUpSecondManager>([](SpeedUpSecondManager& c) { return c.SpeedUpSecond(); });
    j["ShieldSecond"] =
        FromInstance<ShieldSecondManager>([](ShieldSecondManager& c) { return c.ShieldSecond(); });
    j["MagnetSecond"] =
        FromInstance<MagnetSecondManager>([](MagnetSecondManager& c) { return c.MagnetSecond(); });
    // The three sound switches are static calls too and do not depend on a live SoundManager.
    j["IsMuted"] = SoundManager::IsMuted();
    j["IsMusicOff"] = SoundManager::IsMusicOff();
    j["IsVibrationOff"] = SoundManager::IsVibrationOff();
}

// The level number with the record it plays (the record of a level beyond 50 is drawn when the
// level builder starts, so it is null here), the chosen character and the daily reward.
void DumpLevelAndCharacters(nlohmann::json& j) {
    using namespace Ombrel;
    j["levelNumber"] = FromInstance<LevelManager>([](LevelManager& c) { return c.Level(); });
    // The return type is spelled out because the two returns differ, an int and a null, and a
    // lambda cannot deduce one type from both.
    j["levelConfigurationIndex"] = FromInstance<LevelManager>([](LevelManager& c) -> nlohmann::json {
        if (std::optional<int> index = FixedLevelConfigurationIndex(c.Level())) return *index;
        return nullptr;
    });
    j["CurrentCharacterIndex"] =
        FromInstance<CharacterManager>([](CharacterManager& c) { return c.CurrentCharacterIndex(); });
    j["CanRewardNow"] =
        FromInstance<DailyRewardController>([](DailyRewardController& d) { return d.CanRewardNow(); });
    // Seconds until the reward is due, 0 once it is due.
    j["TimeUntilReward"] = FromInstance<DailyRewardController>([](DailyRewardController& d) {
        // Converting to seconds as a double keeps fractions, so 1500 milliseconds gives 1.5. A
        // reward overdue by 3 seconds comes out as -3 here and is written as 0.
        double seconds = std::chrono::duration<double>(d.TimeUntilReward()).count();
        return seconds > 0 ? seconds : 0.0;
    });
}

// The column: the level builder's counters and the live segments.
void DumpColumn(engine::World& world, nlohmann::json& j) {
    // The builder is looked up by tag and then by component. If either is missing, its three
    // counters are null.
    engine::GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* lcm = manager ? manager->GetComponent<Ombrel::LevelCreationManager>() : nullptr;
    j["count"] = lcm ? nlohmann::json(lcm->count) : nlohmann::json();
    j["localCount"] = lcm ? nlohmann::json(lcm->localCount) : nlohmann::json();
    j["maxNumberOfTrunk"] = lcm ? nlohmann::json(lcm->maxNumberOfTrunk) : nlohmann::json();
    // Counted in the world and not taken from the builder, so it is a number even without one.
    j["liveTrunks"] = world.CountWithTag(Ombrel::Tag::TRUNK);
    // Once the builder has chosen, its choice is the record played (drawn beyond level 50).
    if (lcm && lcm->levelIndex >= 0) j["levelConfigurationIndex"] = lcm->levelIndex;
}

// The run in progress: passes, the figure's flags and colour, the carrier and the camera.
void DumpRun(nlohmann::json& j) {
    using namespace Ombrel;
    // Each handle is followed only when the object before it exists, so without a game manager the
    // figure and the carrier are null as well. The camera is found on its own, so cameraX can hold
    // a number while carrierX is null.
    GameManager* gm = GameManager::Instance->Get();
    PlayerController* figure = gm ? gm->playerController.Get() : nullptr;
    ParentPlayerController* carrier = figure ? figure->parentPlayerController.Get() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    j["totalTrueCollison"] = gm ? nlohmann::json(gm->totalTrueCollison) : nlohmann::json();
    // Pairs each key with a pointer to the member it reports, so one statement handles them all.
    // The pairs must share one type, so a member that is not of the same type as these flags needs
    // its own line.
    for (auto [key, flag] : {std::pair{"isPlayerRunning", &PlayerController::isPlayerRunning},
                             std::pair{"touchDisable", &PlayerController::touchDisable},
                             std::pair{"isRotatingTrunk", &PlayerController::isRotatingTrunk},
                             std::pair{"isBlockedByBranch", &PlayerController::isBlockedByBranch}})
        j[key] = figure ? nlohmann::json(figure->*flag) : nlohmann::json();
    j["parentPlayerMovingSpeed"] =
        carrier ? nlohmann::json(carrier->parentPlayerMovingSpeed) : nlohmann::json();
    j["carrierX"] = carrier ? nlohmann::json(carrier->transform().position().x) : nlohmann::json();
    j["cameraX"] = camera ? nlohmann::json(camera->transform().position().x) : nlohmann::json();
    if (figure && figure->playerMat) {
        // The colour is read from the figure's material and written as an array of red, green,
        // blue and alpha: an opaque pure red gives [1, 0, 0, 1]. Without a figure or a material
        // the key is null.
        engine::Color c = figure->playerMat->GetColor(Ombrel::Prop::BASE_COLOR);
        j["playerColor"] = {c.r, c.g, c.b, c.a};
    } else {
        j["playerColor"] = nullptr;
    }
}

}  // namespace

nlohmann::json DumpState(engine::World& world) {
    // Starts as JSON null and turns into an object at the first key assigned.
    nlohmann::json j;
    j["frame"] = engine::Time::frameCount;
    j["time"] = engine::Time::time;
    j["scene"] = world.activeSceneName();
    j["sceneLoads"] = world.sceneLoadCount();
    j["objects"] = world.ObjectCount();
    DumpRunAndProgress(j);
    DumpLevelAndCharacters(j);
    // Has to follow DumpLevelAndCharacters. That call writes the index known from the level number
    // alone, null for a level beyond 50, and this one replaces it once the builder has chosen. In
    // the other order the builder's choice would be lost.
    DumpColumn(world, j);
    DumpRun(j);
    DumpScreens(world, j);
    DumpPowerUpsAndLook(world, j);
    DumpSpecialCubes(world, j);
    return j;
}

}  // namespace scene
