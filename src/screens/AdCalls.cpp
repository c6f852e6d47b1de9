/*
 * Each call looks up the AdDisplayer instance afresh and forwards to it, keeping no state here.
 * Without one, queries answer false and commands do nothing, except that the lost-run request
 * answers GameManager directly.
 */
#include "screens/AdCalls.h"

#include "flow/GameManager.h"
#include "services/AdDisplayer.h"

namespace Ombrel {

namespace {

AdDisplayer* Ads() {
    // Null while the instance handle is empty, so callers test the result before using it.
    return AdDisplayer::Instance->Get();
}

}  // namespace

bool AdCalls::CanShowRewardedAd() {
    return Ads() && Ads()->CanShowRewardedAd();
}

bool AdCalls::WatchAdToEarnCoins() {
    return Ads() && Ads()->watchAdToEarnCoins;
}

void AdCalls::ShowBannerAds() {
    if (AdDisplayer* ads = Ads()) ads->ShowBannerAds();
}

void AdCalls::HideBannerAds() {
    if (AdDisplayer* ads = Ads()) ads->HideBannerAds();
}

void AdCalls::ShowRewardedAdToRecoverLostGame() {
    if (AdDisplayer* ads = Ads()) {
        // From here the outcome is AdDisplayer's to report; GameManager is answered here only in
        // the other branch.
        ads->ShowRewardedAdToRecoverLostGame();
    } else if (GameManager* gm = GameManager::Instance->Get()) {
        gm->GetContinueGameAds(false);  // nothing to watch: the run goes on without the bonus
    }
}

void AdCalls::ShowRewardedAdToEarnDiamonds() {
    if (AdDisplayer* ads = Ads()) ads->ShowRewardedAdToEarnDiamonds();
}

void AdCalls::ShowRewardedAdToPrizeKeys() {
    if (AdDisplayer* ads = Ads()) ads->ShowRewardedAdToPrizeKeys();
}

}  // namespace Ombrel
