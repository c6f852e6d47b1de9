#include "objects/MagnetControl.h"

#include <cmath>
#include <cstdint>

#include "engine/ProgramStatic.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/CoinController.h"
#include "objects/FigurePlace.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"

namespace Ombrel {

void MagnetControl::Start() {
    lastLookFrame_ = engine::Time::frameCount;  // a stop before the item was made is not its own
    if (engine::GameObject* figure = engine::World::Current().FindWithTag(Tag::PLAYER))
        playerControl = figure->GetComponent<PlayerController>();
}

void MagnetControl::Update() {
    GameManager* gm = GameManager::Instance->Get();
    // A run that stopped while the watch slept has ended it too.
    if (!gm || gm->GameState() != GameState::Playing || gm->LeftPlayingFrame() > lastLookFrame_) {
        SetEnabled(false);  // the watch and the pull end for good
        return;
    }
    lastLookFrame_ = engine::Time::frameCount;
    if (!pulled_ && !WaitForMagnetMode(*gm)) return;
    MoveToPlayer();
}

bool MagnetControl::WaitForMagnetMode(GameManager& gm) {
    if (!reach_.Within(*this, gm.magnetModeRadius, MostClosingSpeed())) {
        // Out of the radius the magnet cannot pull it whatever the mode: sleep until the figure
        // could be near.
        SleepUntil(reach_.AwayUntil());
        return false;
    }
    if (!gm.isMagnetMode) {
        // Near, but the magnet is off: nothing to look at until it comes on.
        gm.WakeWhenMagnetOn(*this);
        return false;
    }
    pulled_ = true;
    // A pulled item flies straight: its bob would hold it at its own height, below a figure it
    // could then never reach.
    if (auto* item = gameObject().GetComponent<CoinController>()) item->StopBouncing();
    return true;
}

namespace {

// Where the pulled items fly to in this frame, and how fast: the figure and the carrier move
// before the items' updates and not during them, so the first pull of a frame looks them up for
// every item pulled in it.
struct PullTarget {
    int64_t frame = -1;
    const PlayerController* figure = nullptr;
    engine::Vector3 at{};
    float speed = 0;
};
engine::ProgramStatic<PullTarget> pullTarget{};

const PullTarget& TargetOf(const PlayerController& figure) {
    PullTarget& t = *pullTarget;
    if (t.frame != engine::Time::frameCount || t.figure != &figure) {
        t.frame = engine::Time::frameCount;
        t.figure = &figure;
        t.at = figure.transform().position();
        const ParentPlayerController* carrier = figure.parentPlayerController.Get();
        t.speed = carrier ? carrier->parentPlayerMovingSpeed : 0;
    }
    return t;
}

}  // namespace

void MagnetControl::MoveToPlayer() {
    PlayerController* found = playerControl.Get();
    if (!found) return;
    const PullTarget& target = TargetOf(*found);
    engine::Vector3 at = transform().position();
    engine::Vector3 toward = (target.at - at).Normalized();
    transform().SetPosition(at + toward * (PULL_SPEED_FACTOR * target.speed * engine::Time::deltaTime));
}

}  // namespace Ombrel
