#include "screens/AdCalls.h"

#include "flow/GameManager.h"
#include "platform/Registry.h"

namespace Ombrel {

namespace {

// Shows a rewarded advertisement that raises `completion` only when it is watched to the end.
void ShowRewarded(engine::ProgramStatic<engine::Event<>>& completion) {
    platform::Registry().advertising->ShowRewarded([&completion](bool completed) {
        if (completed) completion->Invoke();
    });
}

}  // namespace

bool AdCalls::CanShowRewardedAd() { return platform::Registry().advertising->IsRewardedReady(); }

void AdCalls::ShowBannerAds() { platform::Registry().advertising->ShowBanner(platform::BannerPosition::Bottom); }

void AdCalls::HideBannerAds() { platform::Registry().advertising->HideBanner(); }

void AdCalls::ShowRewardedAdToRecoverLostGame() {
    if (!CanShowRewardedAd()) {
        // Nothing to watch: the run goes on without the bonus.
        if (GameManager* gm = GameManager::Instance->Get()) gm->GetContinueGameAds(false);
        return;
    }
    ShowRewarded(CompleteRewardedAdToRecoverLostGame);
}

void AdCalls::ShowRewardedAdToEarnDiamonds() {
    if (CanShowRewardedAd()) ShowRewarded(CompleteRewardedAdToEarnDiamonds);
}

void AdCalls::ShowRewardedAdToPrizeKeys() {
    if (CanShowRewardedAd()) ShowRewarded(CompleteRewardedAdToPrizeKeys);
}

}  // namespace Ombrel
