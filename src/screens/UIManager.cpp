#include "screens/UIManager.h"

#include "flow/GameManager.h"
#include "screens/FeedBackControl.h"

namespace Ombrel {

void UIManager::SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.Get()) go->SetActive(shown);
}

void UIManager::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
}

void UIManager::OnDisable() { stateChanged_.Reset(); }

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
    switch (newState) {
        case GameState::Playing: ShowGameUI(); break;
        case GameState::Paused:
            CloseFeedBack();
            StartCoroutine(ShowGameOverUIAfter(GAME_OVER_UI_DELAY));
            break;
        case GameState::NewLevel: CloseFeedBack(); break;
        default: break;
    }
}

void UIManager::CloseFeedBack() {
    if (GameManager* gm = gameManager.Get())
        if (FeedBackControl* panels = gm->feedBack.Get()) panels->AllCloseFeedBackPanel();
}

engine::Routine UIManager::ShowGameOverUIAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowGameOverUI();
}

}  // namespace Ombrel
