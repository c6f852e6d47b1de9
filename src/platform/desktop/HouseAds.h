#pragma once
// The desktop's advertising: a local "house ad" network whose advertisements the game's own UI
// draws (a banner strip, a full-screen interstitial with a countdown before its close button, a
// rewarded advertisement that pays only when watched to its end). Whether each kind has something
// to show is a data switch the script can flip, so callers meet "nothing loaded" too.
#include <memory>

#include "platform/Advertising.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

class HouseAds : public Advertising {
public:
    static constexpr const char* CLOSED_EARLY_TITLE = "No reward";
    static constexpr const char* CLOSED_EARLY_MESSAGE = "The advertisement was closed before its end.";

    explicit HouseAds(std::shared_ptr<DesktopRuntime> runtime) : runtime_(std::move(runtime)) {}

    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedReady() const override;
    void ShowRewarded(RewardedCallback onClosed) override;

private:
    bool AdOpen() const;

    std::shared_ptr<DesktopRuntime> runtime_;
};

}  // namespace platform
