#include "objects/MagnetControl.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/CoinController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"

namespace Ombrel {

namespace {

bool Playing(const GameManager* gm) {
    return gm && gm->GameState() == GameState::Playing;
}

}  // namespace

void MagnetControl::Start() {
    if (engine::GameObject* figure = engine::World::Current().FindWithTag(Tag::PLAYER))
        playerControl = figure->GetComponent<PlayerController>();
    StartCoroutine(WaitForMagnetMode());
}

engine::Routine MagnetControl::WaitForMagnetMode() {
    for (;;) {
        const GameManager* gm = GameManager::Instance->Get();
        // An item made before the run starts, or one that sees the run stop, is never pulled.
        if (!Playing(gm)) co_return;
        const PlayerController* figure = playerControl.Get();
        if (gm->isMagnetMode && figure &&
            std::fabs(transform().position().x - figure->transform().position().x) <= gm->magnetModeRadius) {
            StartCoroutine(MoveToPlayer());
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine MagnetControl::MoveToPlayer() {
    pulled_ = true;
    // A pulled item flies straight: its bob would hold it at its own height, below a figure it
    // could then never reach.
    if (auto* item = gameObject().GetComponent<CoinController>()) item->stop = true;
    for (;;) {
        if (!Playing(GameManager::Instance->Get())) co_return;
        PlayerController* figure = playerControl.Get();
        if (!figure) co_return;
        float speed = 0;
        if (ParentPlayerController* carrier = figure->parentPlayerController.Get())
            speed = carrier->parentPlayerMovingSpeed;
        engine::Vector3 at = transform().position();
        engine::Vector3 toward = (figure->transform().position() - at).Normalized();
        transform().SetPosition(at + toward * (PULL_SPEED_FACTOR * speed * engine::Time::deltaTime));
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
