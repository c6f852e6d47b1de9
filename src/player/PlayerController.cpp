// The figure's lifecycle, its per-frame logic (off-screen death, blocked ray, tap, direction
// reversal) and the run start.
#include "player/PlayerController.h"
#include "flow/GameNames.h"

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "store/ScoreManager.h"

namespace Ombrel {

void PlayerController::OnEnable() {
    stateSubscription_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
}

void PlayerController::OnDisable() {
    stateSubscription_.Reset();
}

void PlayerController::GameManager_GameStateChanged(GameState newState, GameState oldState) {
    // A continue gets its flags back from the game manager; only the first start is handled here.
    if (oldState != GameState::Prepare || newState != GameState::Playing) return;
    isPlayerRunning = true;
    touchDisable = false;
    if (!isPlayerRotated) {
        isPlayerRotated = true;
        StartCoroutine(RotatePlayer());
    }
}

void PlayerController::Update() {
    OffScreenDeath();
    GameManager* manager = gameManager.Get();
    if (manager && manager->GameState() == GameState::Playing) {
        BlockedTest();
        Tap();
    }
    DirectionReversal();
}

void PlayerController::OffScreenDeath() {
    engine::Camera* camera = engine::Camera::Main();
    GameManager* manager = gameManager.Get();
    if (!camera || !manager) return;
    if (!isPlayerRunning || manager->GameState() == GameState::GameOver) return;
    if (camera->WorldToScreenPoint(transform().position()).x >= -OFF_SCREEN_MARGIN) return;
    // The flags go first, so a figure lost behind the camera dies once.
    isPlayerRunning = false;
    touchDisable = true;
    PlayerDie->Invoke();
}

void PlayerController::BlockedTest() {
    if (isRotatingTrunk) return;  // the flag keeps its value for the whole turn
    engine::RaycastHit hit;
    engine::Vector3 origin = transform().position() + engine::Vector3{0, BLOCK_RAY_HEIGHT, 0};
    if (!engine::World::Current().physics().Raycast(origin, engine::Vector3::Right(), BLOCK_RAY_LENGTH,
                                                    hit)) {
        isBlockedByBranch = false;
    } else if (hit.collider->gameObject().CompareTag(Tag::BRANCH)) {
        isBlockedByBranch = true;
    }
}

void PlayerController::Tap() {
    if (!engine::Input::PrimaryPressed() || touchDisable) return;
    ++checkRotateTrunk;
    if (checkRotateTrunk < 1) return;
    rotateAngle = engine::Vector3::Approximately(dirRotate, engine::Vector3::Right()) ? 90.0f : -90.0f;
    LevelCreationManager* column = levelCreationManager.Get();
    // A tap during a turn starts a routine that ends at once; only rotateAngle has changed.
    if (column && column->level && column->level->isRotatePlayer) {
        StartCoroutine(RotatePlayer(dirRotate));
    } else {
        StartCoroutine(RotateTrunk(dirRotate));
    }
}

void PlayerController::DirectionReversal() {
    ScoreManager* scores = ScoreManager::Instance->Get();
    GameManager* manager = gameManager.Get();
    if (!scores || !manager) return;
    int score = scores->Score();
    int every = manager->changeRotateDirectionScore;
    if (score == 0 || every == 0 || score % every != 0 || !check) return;
    check = false;
    dirTurn = -dirTurn;
    dirRotate = dirTurn < 0 ? engine::Vector3{-1, 0, 0} : engine::Vector3::Right();
    StartCoroutine(WaitAndEnableCheck());
}

engine::Routine PlayerController::WaitAndEnableCheck() {
    co_await engine::Wait(REVERSAL_REARM_SECONDS);
    check = true;
}

}  // namespace Ombrel
