// The screen controller's rewards: the daily-reward button, the reward panel and the three
// rewarded-advertisement buttons.
#include <chrono>
#include <cstdio>

#include "engine/Random.h"
#include "flow/GameManager.h"
#include "screens/AdCalls.h"
#include "screens/PrizeMachine.h"
#include "screens/RewardUIController.h"
#include "screens/UIManager.h"
#include "services/AdDisplayer.h"
#include "store/DailyRewardController.h"

namespace Ombrel {

// Formats the time left as two-digit hours, minutes and seconds. A negative time counts as zero,
// so an overdue reward reads 00:00:00, and 3725 seconds read 01:02:05.
std::string UIManager::RewardCountdownText(long long secondsLeft) {
    if (secondsLeft < 0) secondsLeft = 0;
    long long hours = (secondsLeft / 3600) % 24, minutes = (secondsLeft / 60) % 60,
              seconds = secondsLeft % 60;
    char text[48];
    std::snprintf(text, sizeof text, "REWARD IN %02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

// Does nothing while daily rewards are disabled or the button is hidden. Otherwise one
// CanRewardNow answer picks both the label and the animator trigger, so the two agree.
void UIManager::RefreshDailyRewardButton() {
    DailyRewardController* daily = DailyRewardController::Instance->Get();
    if (!daily || daily->disable || !dailyRewardBtn || !dailyRewardBtn->activeSelf()) return;
    bool due = daily->CanRewardNow();
    if (due) {
        if (dailyRewardBtnText) dailyRewardBtnText->text = "GRAB YOUR REWARD!";
    } else {
        // The time left, rounded down to whole seconds.
        auto left = std::chrono::duration_cast<std::chrono::seconds>(daily->TimeUntilReward()).count();
        if (dailyRewardBtnText) dailyRewardBtnText->text = RewardCountdownText(left);
    }
    // The trigger is fired when the button's state changes: fired every frame it would restart
    // the animation each frame.
    engine::Animator* animator = dailyRewardAnimator.Get();
    const char* trigger = due ? "activate" : "deactivate";
    // The trigger is remembered only once an animator has received it, so one missed for want of
    // an animator is sent on a later refresh.
    if (animator && dailyRewardTrigger_ != trigger) {
        animator->SetTrigger(trigger);
        dailyRewardTrigger_ = trigger;
    }
}

// The checks run before anything is shown, so a press before the reward is due changes nothing.
// The wait for the next reward restarts only after this one has gone to the panel.
void UIManager::GrabDailyReward(int rewardClass) {
    DailyRewardController* daily = DailyRewardController::Instance->Get();
    if (!daily || daily->disable || !daily->CanRewardNow()) return;
    // A press while an earlier reward still plays is ignored, and the timer is left alone.
    if (rewardUIController && rewardUIController->isRewarding) return;
    ShowRewardUI(daily->GetRandomReward(), rewardClass);
    daily->ResetNextRewardTime();
}

void UIManager::ShowRewardUI(int reward, int rewardClass) {
    SetShown(rewardUI, true);
    if (RewardUIController* controller = rewardUIController.Get()) controller->Reward(reward, rewardClass);
}

void UIManager::HideRewardUI() {
    if (RewardUIController* controller = rewardUIController.Get()) controller->Close();
}

// ---- rewarded advertisements: each handler is attached once and detaches on its completion ----

void UIManager::WatchAdForDiamonds() {
    SetShown(watchForCoinsBtn, false);
    // An advertisement closed early or not ready raises no event, so the subscription made for
    // that press stays. Active() lets the next press reuse it.
    if (!diamondsAd_.Active())
        diamondsAd_ = AdDisplayer::CompleteRewardedAdToEarnDiamonds->Subscribe(
            [this] { OnCompleteRewardedAdToEarnDiamonds(); });
    // The handler is attached before the advertisement is requested, so it is in place whenever
    // the completion arrives.
    AdCalls::ShowRewardedAdToEarnDiamonds();
    // Logged for each press, even when no advertisement could be shown; the completion handler
    // logs the watched ones.
    if (gameManager) gameManager->LogAdClickButtonEvent("DiamondsGift");
}

// With no advertisement ready, AdDisplayer calls GetContinueGameAds(false) itself and raises no
// event. A watched one arrives through OnCompleteRewardedAdPlayGame, which passes true.
void UIManager::WatchAdForLostGame() {
    if (!lostGameAd_.Active())
        lostGameAd_ = AdDisplayer::CompleteRewardedAdToRecoverLostGame->Subscribe(
            [this] { OnCompleteRewardedAdPlayGame(); });
    AdCalls::ShowRewardedAdToRecoverLostGame();
    if (gameManager) gameManager->LogAdClickButtonEvent("LostGame");
}

void UIManager::WatchAdForPrizeKeys() {
    if (!prizeKeysAd_.Active())
        prizeKeysAd_ =
            AdDisplayer::CompleteRewardedAdToPrizeKeys->Subscribe([this] { OnCompleteRewardedAdPrize(); });
    AdCalls::ShowRewardedAdToPrizeKeys();
    if (gameManager) gameManager->LogAdClickButtonEvent("PrizeKeys");
}

void UIManager::OnCompleteRewardedAdToEarnDiamonds() {
    // Detaching here lets the next press subscribe afresh.
    diamondsAd_.Reset();
    ShowRewardUI(engine::Random::Range(AD_DIAMONDS_MIN, AD_DIAMONDS_MAX_EXCLUSIVE), REWARD_DIAMONDS);
    if (gameManager) gameManager->LogAdWatchComplateEvent("DiamondsGift");
}

void UIManager::OnCompleteRewardedAdPlayGame() {
    lostGameAd_.Reset();
    if (gameManager) {
        gameManager->GetContinueGameAds(true);
        gameManager->LogAdWatchComplateEvent("LostGame");
    }
}

void UIManager::OnCompleteRewardedAdPrize() {
    prizeKeysAd_.Reset();
    if (PrizeMachine* machine = prizeMachine.Get()) machine->OpenPrizeKeysPopup();
    // Logged even when the prize machine is gone, since the advertisement was watched all the
    // same.
    if (gameManager) gameManager->LogAdWatchComplateEvent("PrizeKeys");
}

}  // namespace Ombrel
