// The run's state machine in the scene: the game manager on the object tagged "TrunkManager" and
// the operations that buttons and the script call. The figure and its carrier come next (BuildPlayer), which
// wires them into the game manager.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"

namespace scene {

namespace {

using Args = std::vector<std::string>;

bool ParseBool(const Args& args, bool absent) {
    if (args.empty()) return absent;
    if (args.size() == 1 && args[0] == "true") return true;
    if (args.size() == 1 && args[0] == "false") return false;
    throw std::invalid_argument("expected true or false");
}

void RegisterGameFlowOperations(engine::World& world, Ombrel::GameManager& gameManager) {
    engine::Ref<Ombrel::GameManager> gm(&gameManager);
    auto& ops = world.operations();
    ops.Register("GameManager.StartGame", [gm] {
        if (gm) gm->StartGame();
    });
    ops.Register("GameManager.GetContinueGameDiamond", [gm] {
        if (gm) gm->GetContinueGameDiamond();
    });
    // "true" (the default): a rewarded advertisement was completed; "false": none could be shown.
    ops.Register("GameManager.GetContinueGameAds", [gm](const Args& args) {
        bool isShowAds = ParseBool(args, true);
        if (gm) gm->GetContinueGameAds(isShowAds);
    });
    ops.Register("GameManager.GameOver", [gm] {
        if (gm) gm->GameOver();
    });
    ops.Register("GameManager.NextLevel", [gm] {
        if (gm) gm->NextLevel();
    });
}

}  // namespace

void BuildGameFlow(engine::World& world, const Tuning& tuning) {
    const FlowTuning& t = tuning.flow;

    engine::GameObject& managerObject = world.CreateObject("GameManager");
    managerObject.SetTag(Ombrel::Tag::TRUNK_MANAGER);
    auto& gm = managerObject.AddComponent<Ombrel::GameManager>();
    gm.waitTimeMoveAndDestroyTrunk = t.waitTimeMoveAndDestroyTrunk;
    gm.minWaitTime = t.minWaitTime;
    gm.trunkExistTime = t.trunkExistTime;
    gm.trunkMovingSpeed = t.trunkMovingSpeed;
    gm.trunkRotatingSpeed = t.trunkRotatingSpeed;
    gm.changeRotateDirectionScore = t.changeRotateDirectionScore;
    gm.magnetModeRadius = t.magnetModeRadius;
    gm.continuePriceDiamonds = t.continuePriceDiamonds;

    RegisterGameFlowOperations(world, gm);
}

}  // namespace scene
