#pragma once
// The advertising package: a banner, interstitials and rewarded advertisements.
// Callbacks arrive on the main thread, after the call that asked for them has returned.
#include <functional>

namespace platform {

// Where the banner sits on the screen (the values are stored in tuning data: keep the order).
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// Told once when a rewarded advertisement closes: completed is true only when it was watched to the end.
using RewardedCallback = std::function<void(bool completed)>;

class Advertising {
public:
    virtual ~Advertising() = default;

    // Shows the banner at position (moves it there when it is already up).
    virtual void ShowBanner(BannerPosition position) = 0;
    // Hides the banner; nothing happens when it is not up.
    virtual void HideBanner() = 0;
    // True when an interstitial is loaded and can be shown now.
    virtual bool IsInterstitialReady() const = 0;
    // Shows the loaded interstitial over the game.
    virtual void ShowInterstitial() = 0;
    // True when a rewarded advertisement is loaded and can be shown now.
    virtual bool IsRewardedReady() const = 0;
    // Shows a rewarded advertisement; onClosed is called exactly once when it closes (false when not shown).
    virtual void ShowRewarded(RewardedCallback onClosed) = 0;
};

}  // namespace platform
