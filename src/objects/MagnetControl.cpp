#include "objects/MagnetControl.h"

#include <cstdint>

#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/CoinController.h"
#include "objects/FigurePlace.h"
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
    if (double awayUntil = 0; !FigureWithin(*this, gm.magnetModeRadius, awayUntil)) {
        // Out of the radius the magnet cannot pull it whatever the mode: sleep until the figure
        // could be near.
        SleepUntil(awayUntil);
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

void MagnetControl::MoveToPlayer() {
    if (!playerControl) return;
    const FigureNow& figure = Figure();
    engine::Vector3 at = transform().position();
    engine::Vector3 toward = (figure.at - at).Normalized();
    transform().SetPosition(at +
                            toward * (PULL_SPEED_FACTOR * figure.carrierSpeed * engine::Time::deltaTime));
}

}  // namespace Ombrel
