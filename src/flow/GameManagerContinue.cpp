// The game manager's second chance after a death: paid with diamonds or with a rewarded
// advertisement, then a countdown back into the run.
#include <string>

#include "engine/Animation.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "screens/UIManager.h"
#include "store/DiamondManager.h"

namespace Ombrel {

void GameManager::GetContinueGameDiamond() {
    DiamondManager* diamonds = DiamondManager::Instance->Get();
    UIManager* ui = uiManager.Get();
    if (!diamonds || diamonds->Diamonds() < continuePriceDiamonds) {
        // Nothing else changes: the run stays paused and the balance untouched.
        if (ui) UIManager::SetShown(ui->notEnoughDiamondsPopup, true);
        return;
    }
    diamonds->RemoveDimonds(continuePriceDiamonds);
    if (ui) UIManager::SetShown(ui->gameOverPanel, false);
    if (ui) UIManager::SetShown(ui->continueCounterPanel, true);
    StartCoroutine(Countdown(CONTINUE_COUNTDOWN_SECONDS));
}

void GameManager::GetContinueGameAds(bool isShowAds) {
    if (isShowAds) {
        if (DiamondManager* diamonds = DiamondManager::Instance->Get())
            diamonds->AddDimonds(CONTINUE_AD_BONUS_DIAMONDS);
    }
    if (UIManager* ui = uiManager.Get()) {
        UIManager::SetShown(ui->notEnoughDiamondsPopup, false);
        UIManager::SetShown(ui->gameOverPanel, false);
        UIManager::SetShown(ui->continueCounterPanel, true);
    }
    StartCoroutine(Countdown(CONTINUE_COUNTDOWN_SECONDS));
}

engine::Routine GameManager::Countdown(int seconds) {
    // The panel opens on "3" and keeps it for the first two seconds, then reads 2 and 1.
    if (UIManager* ui = uiManager.Get(); ui && ui->continueCounterText) {
        // A moved-in string: assigning the literal here trips a false -Wrestrict in g++ 12 at -O3.
        ui->continueCounterText->text = std::string(1, '3');
    }
    int count = seconds;
    while (count >= 0) {
        co_await engine::Wait(1);
        if (count >= 1) {
            if (UIManager* ui = uiManager.Get(); ui && ui->continueCounterText)
                ui->continueCounterText->text = std::to_string(count);
        }
        count -= 1;
    }
    if (UIManager* ui = uiManager.Get()) UIManager::SetShown(ui->continueCounterPanel, false);
    ContinueGame();
}

void GameManager::ContinueGame() {
    SetGameState(Ombrel::GameState::Playing);
    if (PlayerController* figure = playerController.Get()) {
        figure->touchDisable = false;
        figure->isPlayerRunning = true;
        if (engine::GameObject* body = player.Get()) {
            if (auto* animator = body->GetComponent<engine::Animator>()) animator->Play(figure->playingAnim);
        }
    }
    // Every continue starts (or extends) all three power-ups at once.
    ShieldCollionController();
    MagnetCollionController();
    SpeedUpCollionController();
}

}  // namespace Ombrel
