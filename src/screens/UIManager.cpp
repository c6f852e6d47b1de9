#include "screens/UIManager.h"

#include "flow/GameManager.h"
#include "services/AdDisplayer.h"
#include "store/LevelManager.h"

namespace Ombrel {

void UIManager::SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.Get()) go->SetActive(shown);
}

void UIManager::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
    lostGameAdCompleted_ =
        AdDisplayer::CompleteRewardedAdToRecoverLostGame->Subscribe([this] { OnCompleteRewardedAdPlayGame(); });
}

void UIManager::OnDisable() {
    stateChanged_.Reset();
    lostGameAdCompleted_.Reset();
}

void UIManager::WatchAdForLostGame() {
    GameManager::LogAdClickButtonEvent("LostGame");
    if (AdDisplayer* ads = AdDisplayer::Instance->Get()) ads->ShowRewardedAdToRecoverLostGame();
}

void UIManager::OnCompleteRewardedAdPlayGame() {
    GameManager::LogAdWatchComplateEvent("LostGame");
    if (gameManager) gameManager->GetContinueGameAds(true);
}

void UIManager::Start() {
    isGameOverScaneOpen = false;
    Reset();
    ShowStartUI();
}

void UIManager::StartGame() {
    if (gameManager) gameManager->StartGame();
}

void UIManager::EndGame() {
    if (gameManager) gameManager->GameOver();
}

void UIManager::RestartGame() { EndGame(); }

void UIManager::HideNotEnoughDiamondsPopup() { SetShown(notEnoughDiamondsPopup, false); }

void UIManager::Reset() {
    isGameOverScaneOpen = false;
    SetShown(title, false);
    SetShown(playButton, false);
    SetShown(gameOverPanel, false);
    SetShown(continueCounterPanel, false);
    SetShown(notEnoughDiamondsPopup, false);
}

void UIManager::ShowStartUI() {
    isGameOverScaneOpen = false;
    SetShown(title, true);
    SetShown(playButton, true);
}

void UIManager::ShowGameUI() {
    SetShown(title, false);
    SetShown(playButton, false);
}

void UIManager::ShowGameOverUI() {
    isGameOverScaneOpen = true;
    SetShown(gameOverPanel, true);
}

void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
    AdDisplayer* ads = AdDisplayer::Instance->Get();
    switch (newState) {
        case GameState::Playing:
            ShowGameUI();
            if (ads) ads->ShowBannerAds();
            break;
        case GameState::Paused:
            StartCoroutine(ShowGameOverUIAfter(GAME_OVER_UI_DELAY));
            if (ads) ads->HideBannerAds();
            LogGameOverScreenOpened();
            break;
        case GameState::PreGameOver:
        case GameState::GameOver:
        case GameState::NewLevel:
            if (ads) ads->HideBannerAds();
            break;
        default: break;
    }
}

void UIManager::LogGameOverScreenOpened() {
    GameManager* gm = gameManager.Get();
    if (!gm) return;
    int level = 0;
    if (LevelManager* levels = LevelManager::Instance->Get()) level = levels->Level();
    gm->LogOpeningGameScaneEvent("GameOverUI");
    gm->LogOpeningGameStateScaneEvent("GameOverUI", std::to_string(level));
}

engine::Routine UIManager::ShowGameOverUIAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowGameOverUI();
}

}  // namespace Ombrel
