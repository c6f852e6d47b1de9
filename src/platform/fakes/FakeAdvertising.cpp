/*
 * Records banner and rewarded calls for a test to inspect, and holds each rewarded callback until
 * the test closes that advertisement.
 */
#include "platform/fakes/FakeAdvertising.h"

namespace platform {

void FakeAdvertising::ShowBanner(BannerPosition position) {
    bannerShows.push_back(position);
    bannerVisible = true;
}

void FakeAdvertising::HideBanner() {
    ++bannerHides;
    bannerVisible = false;
}

void FakeAdvertising::ShowRewarded(RewardedCallback onClosed) {
    ++rewardedShows;
    openRewarded_.Add(std::move(onClosed));
}

void FakeAdvertising::CompleteRewarded(bool completed) {
    // Taken out before it is called, so the callback can itself show another advertisement.
    RewardedCallback onClosed = openRewarded_.TakeOldest("rewarded advertisement");
    if (onClosed) onClosed(completed);
}

}  // namespace platform
