#pragma once
// When advertisements appear: the banner during a run, an interstitial after every few given-up
// runs, and the three rewarded advertisements (a continue, diamonds, prize keys). Alive through
// every scene load, so an interstitial decided at a give-up is shown over the reloaded start screen.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "engine/Routine.h"
#include "flow/GameState.h"
#include "platform/Advertising.h"

namespace Ombrel {

class AdDisplayer : public engine::Component {
public:
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<AdDisplayer>> Instance{};
    // Raised when an advertisement of that kind has been watched to the end.
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToRecoverLostGame{};
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToEarnDiamonds{};
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToPrizeKeys{};

    // ---- editor data ----
    bool showBannerAd = true;
    platform::BannerPosition bannerAdPosition = platform::BannerPosition::Bottom;
    bool showInterstitialAd = true;
    int gamesPerInterstitial = 3;     // given-up runs since the last interstitial that bring the next
    float showInterstitialDelay = 2;  // seconds from the decision to the interstitial
    bool watchAdToEarnCoins = true;   // the start screen offers the diamonds advertisement

    // Given-up runs counted toward the next interstitial (for the state dump and tests).
    static int GameCount() { return *gameCount; }

    void ShowBannerAds();
    void HideBannerAds();
    // True when a rewarded advertisement is ready to be shown.
    bool CanShowRewardedAd() const;
    // The game-over screen's advertisement: with none ready the run continues for free.
    void ShowRewardedAdToRecoverLostGame();
    // The start screen's diamonds and the prize machine's keys: nothing without one ready.
    void ShowRewardedAdToEarnDiamonds();
    void ShowRewardedAdToPrizeKeys();

    // The interstitial policy.
    void OnGameStateChanged(GameState newState, GameState oldState);
    engine::Routine ShowInterstitial(float delay);

    // Completion handlers of a rewarded advertisement watched to the end.
    void OnCompleteRewardedAdToRecoverLostGame();
    void OnCompleteRewardedAdToEarnDiamonds();
    void OnCompleteRewardedAdToPrizeKeys();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows a rewarded advertisement whose completion calls handler on the live instance (the
    // advertisement may close after this object has gone).
    static void ShowRewarded(void (AdDisplayer::*handler)());

    static inline engine::ProgramStatic<int> gameCount{0};
    engine::Subscription stateChanged_;
};

}  // namespace Ombrel
