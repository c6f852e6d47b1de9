/*
 * Registers one lambda that builds the game scene part by part; several builders look up what
 * earlier ones made, so the calls must keep their order.
 */
#include "scene/GameScene.h"

namespace scene {

void RegisterGameScene(engine::World& world, std::shared_ptr<const Tuning> tuning) {
    // The lambda holds its own shared_ptr, which keeps the tuning alive for later loads.
    world.RegisterScene(GAME_SCENE, [tuning](engine::World& w) {
        BuildCameraAndLight(w, *tuning);
        BuildServices(w, *tuning);
        BuildOutsideServices(w, *tuning);
        BuildCharacters(w, *tuning);
        BuildGameFlow(w, *tuning);
        BuildPlayer(w, *tuning);
        BuildLevel(w, *tuning);
        BuildScreens(w, *tuning);
        BuildCollectibles(w, *tuning);
        BuildFeedback(w, *tuning);
        BuildPowerUps(w, *tuning);
        BuildAmbiance(w, *tuning);
        BuildSpecialCubes(w, *tuning);
        BuildJuice(w, *tuning);
        BuildStoreNotice(w, *tuning);
        BuildColorPatterns(w, *tuning);
    });
}

}  // namespace scene
