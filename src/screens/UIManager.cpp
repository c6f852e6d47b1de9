#include "screens/UIManager.h"

#include "flow/GameManager.h"

namespace Ombrel {

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (auto* go = panel.Get()) go->SetActive(shown);
}
}  // namespace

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

void UIManager::HideNotEnoughDiamondsPopup() { Show(notEnoughDiamondsPopup, false); }

void UIManager::Reset() {
    isGameOverScaneOpen = false;
    Show(title, false);
    Show(playButton, false);
    Show(gameOverPanel, false);
    Show(continueCounterPanel, false);
    Show(notEnoughDiamondsPopup, false);
}

void UIManager::ShowStartUI() {
    isGameOverScaneOpen = false;
    Show(title, true);
    Show(playButton, true);
}

void UIManager::ShowGameUI() {
    Show(title, false);
    Show(playButton, false);
}

void UIManager::ShowGameOverUI() {
    isGameOverScaneOpen = true;
    Show(gameOverPanel, true);
}

void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
    switch (newState) {
        case GameState::Playing: ShowGameUI(); break;
        case GameState::Paused: StartCoroutine(ShowGameOverUIAfter(GAME_OVER_UI_DELAY)); break;
        default: break;
    }
}

engine::Routine UIManager::ShowGameOverUIAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowGameOverUI();
}

}  // namespace Ombrel
