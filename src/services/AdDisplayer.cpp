#include "services/AdDisplayer.h"

#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LongLivedService.h"

namespace Ombrel {

namespace {
platform::Advertising& Ads() {
    return *platform::Registry().advertising;
}
}  // namespace

void AdDisplayer::Awake() {
    ClaimInstance(*this);
}

void AdDisplayer::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void AdDisplayer::OnDisable() {
    stateChanged_.Reset();
}

void AdDisplayer::ShowBannerAds() {
    if (showBannerAd) Ads().ShowBanner(bannerAdPosition);
}

void AdDisplayer::HideBannerAds() {
    Ads().HideBanner();
}

bool AdDisplayer::CanShowRewardedAd() const {
    return Ads().IsRewardedReady();
}

void AdDisplayer::OnGameStateChanged(GameState newState, GameState) {
    if (newState != GameState::GameOver || !showInterstitialAd) return;
    *gameCount += 1;
    // Without one ready the count stays, so the next given-up run tries again.
    if (*gameCount >= gamesPerInterstitial && Ads().IsInterstitialReady()) {
        StartCoroutine(ShowInterstitial(showInterstitialDelay));
        *gameCount = 0;
    }
}

engine::Routine AdDisplayer::ShowInterstitial(float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    // A full-screen advertisement over a run under way would kill the figure behind it: when the
    // player has already started the next run, it waits for that run to stop.
    while (GameManager* gm = GameManager::Instance->Get()) {
        if (gm->GameState() != GameState::Playing) break;
        co_await engine::NextFrame();
    }
    // Should it have been used up meanwhile, the package shows nothing.
    Ads().ShowInterstitial();
}

void AdDisplayer::ShowRewarded(void (AdDisplayer::*handler)()) {
    // One callback per advertisement shown, told once: a closed-early one grants nothing.
    Ads().ShowRewarded([handler](bool completed) {
        if (!completed) return;
        if (AdDisplayer* live = Instance->Get()) (live->*handler)();
    });
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    if (!CanShowRewardedAd()) {
        if (GameManager* gm = GameManager::Instance->Get()) gm->GetContinueGameAds(false);
        return;
    }
    ShowRewarded(&AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
}

void AdDisplayer::ShowRewardedAdToEarnDiamonds() {
    if (CanShowRewardedAd()) ShowRewarded(&AdDisplayer::OnCompleteRewardedAdToEarnDiamonds);
}

void AdDisplayer::ShowRewardedAdToPrizeKeys() {
    if (CanShowRewardedAd()) ShowRewarded(&AdDisplayer::OnCompleteRewardedAdToPrizeKeys);
}

void AdDisplayer::OnCompleteRewardedAdToRecoverLostGame() {
    CompleteRewardedAdToRecoverLostGame->Invoke();
}
void AdDisplayer::OnCompleteRewardedAdToEarnDiamonds() {
    CompleteRewardedAdToEarnDiamonds->Invoke();
}
void AdDisplayer::OnCompleteRewardedAdToPrizeKeys() {
    CompleteRewardedAdToPrizeKeys->Invoke();
}

}  // namespace Ombrel
