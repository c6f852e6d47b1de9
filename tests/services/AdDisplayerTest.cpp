// The advertisement policy on the real scene: the banner follows the run, every third given-up run
// brings an interstitial 2 s later, the rewarded advertisements pay only when watched to the end.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "services/AdDisplayer.h"
#include "store/DiamondManager.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::AdDisplayer;
using Ombrel::GameManager;

// Plays runs by calling the managers directly and checks what the fake advertising service was
// asked to do. The fake never has an advertisement ready unless a test says so, and a rewarded one
// ends only when the test completes it. The count of given-up runs and the pending interstitial
// outlive the scene reload, so tests can add up several runs and wait for the result afterwards.
class AdDisplayerTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // One frame lets the scene come up before a test reaches for the Instance pointers, which
        // the accessors below follow without a null check.
        Step();
    }
    AdDisplayer& Ads() { return **AdDisplayer::Instance; }
    GameManager& Manager() { return **GameManager::Instance; }
    // Plays a run to its death and gives it up; the scene reloads.
    void GiveUpRun() {
        Manager().StartGame();
        Step();
        Ombrel::PlayerController::PlayerDie->Invoke();
        Step();
        Manager().GameOver();
        // Half a second is enough for the reload. It also uses up part of the interstitial's 2 s,
        // so the waits that follow this helper are longer than strictly needed.
        StepSeconds(0.5f);
    }
};

TEST_F(AdDisplayerTest, TheBannerIsUpDuringARunOnly) {
    Manager().StartGame();
    Step();
    ASSERT_EQ(fakes.advertising->bannerShows.size(), 1u);
    EXPECT_EQ(fakes.advertising->bannerShows[0], platform::BannerPosition::Bottom);
    EXPECT_TRUE(fakes.advertising->bannerVisible);
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    EXPECT_FALSE(fakes.advertising->bannerVisible);
}

TEST_F(AdDisplayerTest, WithoutBannersTheBannerIsNeverShownButStillHidden) {
    Ads().showBannerAd = false;
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    EXPECT_TRUE(fakes.advertising->bannerShows.empty());
    // Hiding is asked for even though nothing was shown. The number of calls is left open; at
    // least one must come.
    EXPECT_GE(fakes.advertising->bannerHides, 1);
}

TEST_F(AdDisplayerTest, EveryThirdGivenUpRunShowsAnInterstitialTwoSecondsLater) {
    fakes.advertising->interstitialReady = true;
    GiveUpRun();
    GiveUpRun();
    EXPECT_EQ(AdDisplayer::GameCount(), 2);
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    // The third run is written out because the helper would already use up 0.5 s. Here the 2 s can
    // be measured from GameOver itself: nothing at 1.9 s, shown by 2.1 s.
    Manager().GameOver();
    StepSeconds(1.9f);
    EXPECT_EQ(fakes.advertising->interstitialShows, 0);
    // The count goes back to 0 when the third run is given up, not when the interstitial appears.
    EXPECT_EQ(AdDisplayer::GameCount(), 0);
    // The policy outlived the reload: the interstitial comes over the new start screen.
    StepSeconds(0.2f);
    EXPECT_EQ(fakes.advertising->interstitialShows, 1);
    // A second round of three shows that counting starts again from 0.
    for (int i = 0; i < 3; ++i) GiveUpRun();
    StepSeconds(2.1f);
    EXPECT_EQ(fakes.advertising->interstitialShows, 2);
}

TEST_F(AdDisplayerTest, AnInterstitialNeverCoversARunUnderWay) {
    fakes.advertising->interstitialReady = true;
    // Makes one given-up run enough, so an interstitial is pending when the next run starts.
    Ads().gamesPerInterstitial = 1;
    GiveUpRun();
    Manager().StartGame();  // the next run starts before the interstitial's 2 s are up
    StepSeconds(3);
    EXPECT_EQ(fakes.advertising->interstitialShows, 0);
    // The interstitial was held back, not dropped: as soon as the run stops it comes, with no new
    // 2 s wait.
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step(2);
    EXPECT_EQ(fakes.advertising->interstitialShows, 1) << "shown once the run has stopped";
}

TEST_F(AdDisplayerTest, WithNoneReadyTheCountWaitsForTheNextGivenUpRun) {
    for (int i = 0; i < 3; ++i) GiveUpRun();
    StepSeconds(2.5f);
    EXPECT_EQ(fakes.advertising->interstitialShows, 0);
    EXPECT_EQ(AdDisplayer::GameCount(), 3);
    fakes.advertising->interstitialReady = true;
    // The fourth run brings the count to 4, above the limit of 3. The check must therefore accept
    // more than the limit, or a missed turn would put off the interstitial for good.
    GiveUpRun();
    StepSeconds(2.1f);
    EXPECT_EQ(fakes.advertising->interstitialShows, 1);
    EXPECT_EQ(AdDisplayer::GameCount(), 0);
}

TEST_F(AdDisplayerTest, GamesPerInterstitialOfZeroOrOneShowsOneEachRun) {
    fakes.advertising->interstitialReady = true;
    // Zero has to behave like one. The shows are compared with the number before each run, as the
    // fake keeps adding up across both passes.
    for (int every : {0, 1}) {
        Ads().gamesPerInterstitial = every;
        int before = fakes.advertising->interstitialShows;
        GiveUpRun();
        StepSeconds(2.1f);
        EXPECT_EQ(fakes.advertising->interstitialShows, before + 1) << every;
    }
}

TEST_F(AdDisplayerTest, TheNextLevelDoesNotCountTowardAnInterstitial) {
    fakes.advertising->interstitialReady = true;
    Manager().StartGame();
    Step();
    Manager().NextLevel();
    StepSeconds(0.5f);
    EXPECT_EQ(AdDisplayer::GameCount(), 0);
}

TEST_F(AdDisplayerTest, ARewardedAdvertisementPaysOnlyWhenWatchedToTheEnd) {
    int diamonds = 0, keys = 0;
    // The returned subscriptions are kept in locals, so the handlers stay attached until the test
    // ends and go before the counters they refer to.
    auto d = AdDisplayer::CompleteRewardedAdToEarnDiamonds->Subscribe([&] { ++diamonds; });
    auto k = AdDisplayer::CompleteRewardedAdToPrizeKeys->Subscribe([&] { ++keys; });
    Ads().ShowRewardedAdToEarnDiamonds();
    EXPECT_EQ(fakes.advertising->rewardedShows, 0) << "nothing ready: nothing happens";
    fakes.advertising->rewardedReady = true;
    Ads().ShowRewardedAdToEarnDiamonds();
    fakes.advertising->CompleteRewarded(false);
    EXPECT_EQ(diamonds, 0);
    Ads().ShowRewardedAdToEarnDiamonds();
    Ads().ShowRewardedAdToPrizeKeys();
    // Two requests are open, one for each reward. After both completions each handler has run
    // once, and the diamonds request that was broken off earlier has not been paid late.
    fakes.advertising->CompleteRewarded(true);
    fakes.advertising->CompleteRewarded(true);
    EXPECT_EQ(diamonds, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(AdDisplayerTest, TheLostRunContinuesForFreeWithoutAnAdvertisement) {
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    StepSeconds(1);
    // The balance is taken after the death, so any difference later could come only from the
    // continue.
    int diamonds = (**Ombrel::DiamondManager::Instance).Diamonds();
    Ads().ShowRewardedAdToRecoverLostGame();
    StepSeconds(4.5f);
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Playing);
    EXPECT_EQ((**Ombrel::DiamondManager::Instance).Diamonds(), diamonds)
        << "no bonus without an advertisement";
}

TEST_F(AdDisplayerTest, ACompletionAfterTheSceneReloadedReachesOnlyTheLiveHandlers) {
    fakes.advertising->rewardedReady = true;
    int completions = 0;
    auto sub = AdDisplayer::CompleteRewardedAdToRecoverLostGame->Subscribe([&] { ++completions; });
    Ads().ShowRewardedAdToRecoverLostGame();
    // Giving up replaces the scene, and with it the handlers its objects had attached. The test's
    // own subscription does not belong to the scene and must still be called, exactly once.
    GiveUpRun();  // the scene reloads while the advertisement is open
    fakes.advertising->CompleteRewarded(true);
    Step();
    EXPECT_EQ(completions, 1);
}

}  // namespace
