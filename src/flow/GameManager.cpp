/*
 * Moves a run between its states. Each transition goes through SetGameState, which stores the
 * state and tells the listeners; giving up and going on also start a delayed reload of the active
 * scene. The figure's death arrives as an event and leads to Paused. GameCount is program-wide, so
 * it carries over reloads, while the other run values start again with the next manager.
 */
#include "flow/GameManager.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"

namespace Ombrel {

// Removal is immediate rather than at the frame's end, so handles to the older manager already
// read null when Instance is set to this one.
void GameManager::Awake() {
    // The newest game manager wins: one that still exists is removed with its whole object.
    if (GameManager* older = Instance->Get(); older && older != this)
        engine::DestroyImmediate(&older->gameObject());
    *Instance = engine::Ref<GameManager>(this);
    // Room for the magnet watches that wait near the figure at once (the list is pruned of
    // removed ones before it grows), so a run's frames do not grow it.
    magnetSleepers_.reserve(MAGNET_SLEEPERS_ROOM);
    StartAnalytics();
}

void GameManager::OnEnable() {
    // The handler captures this, so the subscription must not outlast the component; OnDisable
    // ends it.
    playerDieSubscription_ = PlayerController::PlayerDie->Subscribe([this] { PlayerController_PlayerDie(); });
}

void GameManager::OnDisable() {
    playerDieSubscription_.Reset();
}

void GameManager::SetGameState(Ombrel::GameState value) {
    if (value == gameState_) return;
    Ombrel::GameState old = gameState_;
    gameState_ = value;
    // Written before the event so that listeners can already read it. Playing to Paused in frame
    // 900 stores 900; a later Paused to GameOver leaves it at 900.
    if (old == Ombrel::GameState::Playing) leftPlayingFrame_ = engine::Time::frameCount;
    GameStateChanged->Invoke(value, old);
}

void GameManager::PrepareGame() {
    totalTrueCollison = 0;
    // A new manager already holds Prepare, so this first call raises no event.
    SetGameState(Ombrel::GameState::Prepare);
    StartCoroutine(MoveAllTrunk());
    ChangeGameAmbiance();
    PreparePlayerColor();
    isSpeedUpMode = false;
    isSpeedUpPowerUpVisible = false;
    isMagnetMode = false;
    isShieldMode = false;
    shieldHandedOver_ = false;
    isGamePlayPowerUpMode = false;
    inBlackCubeActive = false;
    inColorCubeActive = false;
    inLazerCubeActive = false;
    // Every run starts the power-ups from the stored durations (upgraded on the customize screen).
    if (auto* speedUp = SpeedUpSecondManager::Instance->Get()) speedUpResetCounter = speedUp->SpeedUpSecond();
    // With no duration manager present, the counter keeps its earlier value, 0 on a new game
    // manager.
    if (auto* magnet = MagnetSecondManager::Instance->Get()) magnetResetCounter = magnet->MagnetSecond();
    collisonForFeedBack = 0;
    if (auto* shield = ShieldSecondManager::Instance->Get()) shieldResetCounter = shield->ShieldSecond();
}

void GameManager::StartGame() {
    SetGameState(Ombrel::GameState::Playing);
}

void GameManager::PlayerController_PlayerDie() {
    PauseGame();
}

void GameManager::PauseGame() {
    SoundManager::Play(&SoundManager::gameOver);
    SetGameState(Ombrel::GameState::Paused);
}

void GameManager::GameOver() {
    SoundManager::Play(&SoundManager::tryAgain);
    *GameCount += 1;
    // The run is counted first, so listeners to this change read the new GameCount.
    SetGameState(Ombrel::GameState::GameOver);
    StartCoroutine(CRRestartGame(GAME_OVER_RELOAD_DELAY));
}

void GameManager::NewLevelGame() {
    SetGameState(Ombrel::GameState::NewLevel);
}

void GameManager::NextLevel() {
    SoundManager::Play(&SoundManager::achievements);
    *GameCount += 1;
    SetGameState(Ombrel::GameState::Prepare);
    StartCoroutine(CRRestartGame(NEXT_LEVEL_RELOAD_DELAY));
    LogOpeningGameScaneEvent("LevelUPUI");
    // Level 0 is reported when no LevelManager exists.
    int level = 0;
    if (auto* levels = LevelManager::Instance->Get()) level = levels->Level();
    LogOpeningGameStateScaneEvent("LevelUPUI", std::to_string(level));
    LogAchieveLevelEvent();
}

void GameManager::RestartGame(float delay) {
    StartCoroutine(CRRestartGame(delay));
}

engine::Routine GameManager::CRRestartGame(float delay) {
    co_await engine::Wait(delay);
    engine::World& world = engine::World::Current();
    // This only requests the load: the rest of the frame still runs in the old scene.
    world.LoadScene(world.activeSceneName());
}

}  // namespace Ombrel
