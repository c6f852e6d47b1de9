/*
 * Shows house advertisements as dialogs on the shared stack and keeps the banner as a plain
 * position in the runtime. The fill options and any advertisement already open decide whether a
 * new one may start.
 */
#include "platform/desktop/HouseAds.h"

#include <cmath>

namespace platform {

void DesktopRuntime::Notice(const std::string& title, const std::string& message) {
    Dialog d;
    d.kind = "notice";
    d.title = title;
    d.message = message;
    d.buttons = {"OK"};
    dialogs.Push(std::move(d));
}

void HouseAds::ShowBanner(BannerPosition position) {
    if (runtime_->options.houseAds.bannerFill) runtime_->banner = position;
}

void HouseAds::HideBanner() {
    runtime_->banner.reset();
}

bool HouseAds::AdOpen() const {
    // Both kinds count, so an interstitial also holds back a rewarded advertisement and the other
    // way round.
    return runtime_->dialogs.Count("interstitial") + runtime_->dialogs.Count("rewarded") > 0;
}

bool HouseAds::IsInterstitialReady() const {
    return runtime_->options.houseAds.interstitialFill && !AdOpen();
}

bool HouseAds::IsRewardedReady() const {
    return runtime_->options.houseAds.rewardedFill && !AdOpen();
}

void HouseAds::ShowInterstitial() {
    // Nothing loaded: nothing is shown, as a real network does.
    if (!IsInterstitialReady()) return;
    Dialog d;
    d.kind = "interstitial";
    d.title = runtime_->options.houseAds.title;
    d.message = runtime_->options.houseAds.message;
    d.buttons = {"CLOSE"};
    d.countdown = d.duration = runtime_->options.houseAds.interstitialCloseAfterSeconds;
    // The only button has index 0, which is below 1, so CLOSE stays locked until the countdown
    // reaches 0.
    d.lockedButtons = 1;
    runtime_->dialogs.Push(std::move(d));
}

void HouseAds::ShowRewarded(RewardedCallback onClosed) {
    if (!IsRewardedReady()) {
        // Still told once, but never inside this call.
        runtime_->deferred.Add([cb = std::move(onClosed)] {
            if (cb) cb(false);
        });
        return;
    }
    Dialog d;
    d.kind = "rewarded";
    d.title = runtime_->options.houseAds.title;
    d.message = "Watch to the end to get your reward.";
    d.buttons = {"CLOSE"};
    d.countdown = d.duration = runtime_->options.houseAds.rewardedLengthSeconds;
    std::weak_ptr<DesktopRuntime> weak = runtime_;
    // With a 6 second advertisement, closing after 4 leaves 2 and pays nothing; at 0 it pays. The
    // notice is pushed before the callback runs, so a dialog opened by the callback lies on top of
    // it.
    d.onClosed = [cb = std::move(onClosed), weak](int, float left) {
        bool watched = left <= 0;
        if (!watched) {
            if (auto runtime = weak.lock()) runtime->Notice(CLOSED_EARLY_TITLE, CLOSED_EARLY_MESSAGE);
        }
        if (cb) cb(watched);
    };
    runtime_->dialogs.Push(std::move(d));
}

}  // namespace platform
