#pragma once
// The screens' calls into the advertisement policy: the banner, whether a rewarded advertisement
// can be shown, and the three rewarded advertisements with their completion events. Until the
// policy component lives in the game these go straight to the platform's advertising package:
// the lost-run advertisement continues the run without a bonus when none is ready, the other two
// do nothing then.
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

namespace Ombrel {

class AdCalls {
public:
    // Raised when an advertisement of that kind has been watched to the end.
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToRecoverLostGame{};
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToEarnDiamonds{};
    static inline engine::ProgramStatic<engine::Event<>> CompleteRewardedAdToPrizeKeys{};

    static bool CanShowRewardedAd();
    // The policy's switch for the start screen's diamonds advertisement (data, set by the scene).
    static inline bool watchAdToEarnCoins = true;
    static void ShowBannerAds();
    static void HideBannerAds();
    static void ShowRewardedAdToRecoverLostGame();
    static void ShowRewardedAdToEarnDiamonds();
    static void ShowRewardedAdToPrizeKeys();
};

}  // namespace Ombrel
