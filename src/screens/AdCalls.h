#pragma once
// The screens' calls into the advertisement policy (AdDisplayer, a long-lived service): the banner,
// whether a rewarded advertisement can be shown, and the three rewarded advertisements, whose
// completions AdDisplayer raises. Without a live policy nothing is shown, and the lost-run
// advertisement lets the run continue without its bonus, so no screen waits for an ad that never comes.
namespace Ombrel {

class AdCalls {
public:
    static bool CanShowRewardedAd();
    // The policy's switch for the start screen's diamonds advertisement.
    static bool WatchAdToEarnCoins();
    static void ShowBannerAds();
    static void HideBannerAds();
    static void ShowRewardedAdToRecoverLostGame();
    static void ShowRewardedAdToEarnDiamonds();
    static void ShowRewardedAdToPrizeKeys();
};

}  // namespace Ombrel
