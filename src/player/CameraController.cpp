#include "player/CameraController.h"

#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"

namespace Ombrel {

void CameraController::OnEnable() {
    stateSubscription_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
}

void CameraController::OnDisable() {
    stateSubscription_.Reset();
}

void CameraController::Start() {
    if (!colors.empty()) {
        if (auto* camera = gameObject().GetComponent<engine::Camera>())
            camera->backgroundColor =
                colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    }
    if (PlayerController* figure = playerController.Get()) playerTransform = &figure->gameObject();
    if (playerTransform) initialDeltaX = playerTransform->transform().position().x - transform().position().x;
    StartCoroutine(MoveCamera());
}

void CameraController::GameManager_GameStateChanged(GameState newState, GameState oldState) {
    // A run continues after a death. A figure lost behind the left edge would be lost again at
    // once, so the camera comes back to where it would stand for a figure running freely.
    if (oldState != GameState::Paused || newState != GameState::Playing || !playerTransform) return;
    engine::Vector3 at = transform().position();
    float lag = playerTransform->transform().position().x - at.x - initialDeltaX;
    if (lag < 0) transform().SetPosition({at.x + lag, at.y, at.z});
}

engine::Routine CameraController::MoveCamera() {
    for (;;) {
        GameManager* manager = gameManager.Get();
        PlayerController* figure = playerController.Get();
        ParentPlayerController* carrier = parentPlayerController.Get();
        if (manager && figure && carrier && playerTransform && manager->GameState() != GameState::GameOver &&
            figure->isPlayerRunning && !figure->isRotatingTrunk && !figure->touchDisable) {
            // The camera does not look at the blocked flag: a held figure drifts out at the left edge.
            defaultCameraSpeed = carrier->parentPlayerMovingSpeed * camSpeedFactor;
            engine::Vector3 at = transform().position();
            float lag = playerTransform->transform().position().x - at.x - initialDeltaX;
            cameraSpeed = lag > CATCH_UP_THRESHOLD ? defaultCameraSpeed + lag : defaultCameraSpeed;
            transform().SetPosition({at.x + cameraSpeed * engine::Time::deltaTime, at.y, at.z});
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
