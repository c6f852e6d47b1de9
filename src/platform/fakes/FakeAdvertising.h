#pragma once
// Records the game's advertising calls. Nothing is ready until the test says so; a rewarded
// advertisement stays open until the test closes it with CompleteRewarded.
#include <cstddef>
#include <vector>

#include "platform/fakes/RecentCalls.h"

#include "platform/Advertising.h"
#include "platform/fakes/PendingCalls.h"

namespace platform {

class FakeAdvertising : public Advertising {
public:
    // Set by the test. Showing does not change them (a real package loads the next one).
    bool interstitialReady = false;
    bool rewardedReady = false;

    // What the game did.
    RecentCalls<BannerPosition> bannerShows;
    int bannerHides = 0;
    bool bannerVisible = false;
    int interstitialShows = 0;
    int rewardedShows = 0;

    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(RewardedCallback onClosed) override;

    // Closes the oldest open rewarded advertisement and tells its callback completed; throws
    // std::logic_error when none is open.
    void CompleteRewarded(bool completed);
    // Rewarded advertisements shown and not closed yet.
    std::size_t OpenRewarded() const { return openRewarded_.Size(); }

private:
    PendingCalls<RewardedCallback> openRewarded_;
};

}  // namespace platform
