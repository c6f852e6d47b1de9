#include "objects/MagnetControl.h"

#include <cmath>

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
    if (engine::GameObject* figure = engine::World::Current().FindWithTag(Tag::PLAYER))
        playerControl = figure->GetComponent<PlayerController>();
}

void MagnetControl::Update() {
    const GameManager* gm = GameManager::Instance->Get();
    if (!gm || gm->GameState() != GameState::Playing || !playerControl) {
        SetEnabled(false);  // the watch and the pull end for good
        return;
    }
    if (pulled_) {
        MoveToPlayer();
    } else {
        WaitForMagnetMode();
    }
}

void MagnetControl::WaitForMagnetMode() {
    const GameManager& gm = **GameManager::Instance;
    if (!gm.isMagnetMode) return;
    float figureX = 0;
    if (!FigureX(figureX) || std::fabs(transform().position().x - figureX) > gm.magnetModeRadius) return;
    pulled_ = true;
    // A pulled item flies straight: its bob would hold it at its own height, below a figure it
    // could then never reach.
    if (auto* item = gameObject().GetComponent<CoinController>()) item->stop = true;
    MoveToPlayer();
}

void MagnetControl::MoveToPlayer() {
    PlayerController& figure = *playerControl;
    float speed = 0;
    if (ParentPlayerController* carrier = figure.parentPlayerController.Get()) speed = carrier->parentPlayerMovingSpeed;
    engine::Vector3 at = transform().position();
    engine::Vector3 toward = (figure.transform().position() - at).Normalized();
    transform().SetPosition(at + toward * (PULL_SPEED_FACTOR * speed * engine::Time::deltaTime));
}

}  // namespace Ombrel
