// The long-lived outside services: the advertisement policy, the leaderboard reports, the rating
// request and sharing, with the operations the screens' buttons call. Later loads' copies remove
// themselves as they wake.
#include "engine/World.h"
#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "scene/GameScene.h"
#include "screens/UIManager.h"
#include "services/AdDisplayer.h"
#include "services/RatingRequester.h"
#include "services/ScoreReporter.h"
#include "services/ScreenshotSharer.h"

namespace scene {

namespace {

// The values go onto the copy created by this load. When a displayer from an earlier load is
// already live, this copy removes itself as it wakes, so its values never reach the live one.
void BuildAdDisplayer(engine::World& world, const OutsideServicesTuning& t) {
    auto& ads = world.CreateObject("AdDisplayer").AddComponent<Ombrel::AdDisplayer>();
    ads.showBannerAd = t.showBannerAd;
    // The cast does no range check: the number must already match one of the enum's values when it
    // gets here.
    ads.bannerAdPosition = static_cast<platform::BannerPosition>(t.bannerAdPosition);
    ads.showInterstitialAd = t.showInterstitialAd;
    ads.gamesPerInterstitial = t.gamesPerInterstitial;
    ads.showInterstitialDelay = t.showInterstitialDelay;
    ads.watchAdToEarnCoins = t.watchAdToEarnCoins;
}

void BuildScoreAndRating(engine::World& world, const OutsideServicesTuning& t) {
    auto& score = world.CreateObject("ScoreReporter").AddComponent<Ombrel::ScoreReporter>();
    score.disable = t.disableScoreReport;
    score.leaderboardName = t.leaderboardName;
    auto& rating = world.CreateObject("RatingRequester").AddComponent<Ombrel::RatingRequester>();
    // As with the banner position, the number is cast unchecked, so it has to be a valid mode
    // before this point.
    rating.requestMode = static_cast<Ombrel::RequestMode>(t.requestMode);
    rating.gamesPlayedAfterInstall = t.gamesPlayedAfterInstall;
    rating.gamesPlayedBetweenRequests = t.gamesPlayedBetweenRequests;
    rating.daysAfterInstall = t.daysAfterInstall;
    rating.daysBetweenRequests = t.daysBetweenRequests;
}

void BuildSharer(engine::World& world, const OutsideServicesTuning& t) {
    auto& s = world.CreateObject("ScreenshotSharer").AddComponent<Ombrel::ScreenshotSharer>();
    s.disableSharing = t.disableSharing;
    // Another unchecked cast; the image format number must already be one the enum defines.
    s.sharedImageFormat = static_cast<Ombrel::SharedImageType>(t.sharedImageFormat);
    s.shareMessage = t.shareMessage;
    s.appName = t.appName;
    s.gifFilename = t.gifFilename;
    s.pngFilename = t.pngFilename;
    s.gifAutoHeight = t.gifAutoHeight;
    s.gifWidth = t.gifWidth;
    s.gifHeight = t.gifHeight;
    s.gifFps = t.gifFps;
    s.gifLength = t.gifLength;
    s.gifLoop = t.gifLoop;
    s.gifQuality = t.gifQuality;
}

// The buttons reach the live services, which may be those of an earlier load.
void RegisterOutsideServiceOperations(engine::World& world) {
    using Ombrel::AdDisplayer;
    // The operations capture nothing and look their service up at each press, so they hold no
    // pointer to an object that may have removed itself since.
    auto& ops = world.operations();
    // With no live displayer the press does nothing, and the same holds for the other two rewarded
    // ads and for sharing.
    ops.Register("AdDisplayer.ShowRewardedAdToRecoverLostGame", [] {
        if (auto* ads = AdDisplayer::Instance->Get()) ads->ShowRewardedAdToRecoverLostGame();
    });
    ops.Register("AdDisplayer.ShowRewardedAdToEarnDiamonds", [] {
        if (auto* ads = AdDisplayer::Instance->Get()) ads->ShowRewardedAdToEarnDiamonds();
    });
    ops.Register("AdDisplayer.ShowRewardedAdToPrizeKeys", [] {
        if (auto* ads = AdDisplayer::Instance->Get()) ads->ShowRewardedAdToPrizeKeys();
    });
    ops.Register("ScreenshotSharer.Share", [] {
        if (auto* sharer = Ombrel::ScreenshotSharer::Instance->Get()) sharer->Share();
    });
    // The leaderboard's screen: the first press logs in (a later one shows it).
    ops.Register("Leaderboard.Show", [] {
        // The registry's game services must be set before this button can be pressed, as the
        // pointer is used without a test.
        platform::GameServices& services = *platform::Registry().gameServices;
        // The press that starts the login returns at once, so it neither opens the leaderboard nor
        // logs an event. If the login has not finished by the next press, that press only calls
        // Initialize again.
        if (!services.IsInitialized()) {
            services.Initialize();
            return;
        }
        services.ShowLeaderboard();
        // The game manager is needed only for the event, so the leaderboard still opens in a scene
        // without one.
        Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
        if (gm) gm->LogOpeningGameScaneEvent("LeaderBoardUI");
    });
    ops.Register("Analytics.ToggleEnabled", [] {
        platform::Analytics& analytics = *platform::Registry().analytics;
        // Writes the opposite of the current state: enabled becomes disabled on the first press
        // and enabled again on the second.
        analytics.SetEnabled(!analytics.IsEnabled());
    });
}

}  // namespace

void BuildOutsideServices(engine::World& world, const Tuning& tuning) {
    BuildAdDisplayer(world, tuning.services);
    BuildScoreAndRating(world, tuning.services);
    BuildSharer(world, tuning.services);
    RegisterOutsideServiceOperations(world);
}

}  // namespace scene
