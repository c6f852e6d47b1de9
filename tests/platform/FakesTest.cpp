// The fakes hold callbacks until the test delivers them, so tests can check both orders.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fakes/FakeAudioOutput.h"
#include "platform/fakes/FakeServices.h"

namespace platform::test {
namespace {

// ShowRewarded queues its callback, and each CompleteRewarded answers the oldest one still open.
// Completing with none open throws, so a test that miscounts fails at once.
TEST(FakesTest, RewardedAdvertisementReportsOnlyWhenTheTestClosesIt) {
    FakeAdvertising ads;
    std::vector<std::string> told;
    ads.ShowRewarded(
        [&](bool completed) { told.push_back(completed ? "first completed" : "first skipped"); });
    ads.ShowRewarded(
        [&](bool completed) { told.push_back(completed ? "second completed" : "second skipped"); });
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(ads.rewardedShows, 2);
    EXPECT_EQ(ads.OpenRewarded(), 2u);

    // The two different answers prove the order: false goes to the first caller and true to the
    // second. Alerts work the other way round, newest first.
    ads.CompleteRewarded(false);
    ads.CompleteRewarded(true);
    EXPECT_EQ(told, (std::vector<std::string>{"first skipped", "second completed"}));
    EXPECT_THROW(ads.CompleteRewarded(true), std::logic_error);
}

TEST(FakesTest, BannerFollowsShowAndHide) {
    FakeAdvertising ads;
    ads.ShowBanner(BannerPosition::Bottom);
    EXPECT_TRUE(ads.bannerVisible);
    ads.HideBanner();
    // Hiding twice is harmless to the state but counts twice: bannerHides records calls, not
    // changes.
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerVisible);
    EXPECT_EQ(ads.bannerShows, std::vector<BannerPosition>{BannerPosition::Bottom});
    EXPECT_EQ(ads.bannerHides, 2);
}

TEST(FakesTest, AnalyticsFinishesEveryPendingInitialisationInOrder) {
    FakeAnalytics analytics;
    std::vector<int> finished;
    analytics.Initialize([&] { finished.push_back(1); });
    analytics.Initialize([&] {
        // The flag must already be set while callbacks run; -2 would mark the wrong order. The
        // callback also calls back into the fake, which has to work during delivery.
        finished.push_back(analytics.IsInitialized() ? 2 : -2);
        analytics.ActivateApp();
    });
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_TRUE(finished.empty());

    // One call finishes all waiting initialisations. A second call with none waiting throws.
    analytics.CompleteInitialize();
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    EXPECT_EQ(analytics.activations, 1);
    EXPECT_EQ(analytics.PendingInitializations(), 0u);
    EXPECT_THROW(analytics.CompleteInitialize(), std::logic_error);

    analytics.LogEvent("fb_mobile_level_achieved", {{"fb_level", int64_t{4}}});
    ASSERT_EQ(analytics.events.size(), 1u);
    // std::get throws if the value is held as another type, so this checks that the parameter
    // stayed an integer as well as its value.
    EXPECT_EQ(std::get<int64_t>(analytics.events[0].params.at("fb_level")), 4);
}

TEST(FakesTest, GameServicesLoginAndScoreLookUpWaitForTheTest) {
    FakeGameServices services;
    int logins = 0;
    std::vector<std::optional<int64_t>> loaded;
    services.SetLoginHandler([&] { ++logins; });
    services.Initialize();
    services.LoadScore("Score", [&](std::optional<int64_t> score) { loaded.push_back(score); });
    services.LoadScore("Score", [&](std::optional<int64_t> score) { loaded.push_back(score); });
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(services.IsInitialized());
    EXPECT_TRUE(loaded.empty());

    services.CompleteLogin();
    // Each call answers one waiting look-up in the order asked: 100 goes to the first and no score
    // to the second.
    services.CompleteLoadScore(100);
    services.CompleteLoadScore(std::nullopt);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_EQ(loaded, (std::vector<std::optional<int64_t>>{100, std::nullopt}));
    EXPECT_EQ(services.scoreLoads, (std::vector<std::string>{"Score", "Score"}));

    // An empty handler takes the old one away. The login that follows must cope with having nobody
    // to tell and leave logins at 1.
    services.SetLoginHandler({});
    services.CompleteLogin();
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(services.HasLoginHandler());
}

TEST(FakesTest, AlertButtonGoesToTheAlertOnTop) {
    FakeAlert alert;
    std::vector<std::string> told;
    alert.ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                    [&](int button) { told.push_back("first " + std::to_string(button)); });
    alert.ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                    [&](int button) { told.push_back("second " + std::to_string(button)); });
    EXPECT_TRUE(told.empty());
    // Button 1 goes to the second alert because it was shown last and lies on top; button 0 then
    // reaches the first.
    alert.ChooseButton(1);
    alert.ChooseButton(0);
    EXPECT_EQ(told, (std::vector<std::string>{"second 1", "first 0"}));
    // Answering an alert closes it but keeps its record, so its texts can still be checked.
    ASSERT_EQ(alert.alerts.size(), 2u);
    EXPECT_EQ(alert.alerts[0].firstButton, "Yes");
    EXPECT_EQ(alert.alerts[0].secondButton, "No");
    EXPECT_THROW(alert.ChooseButton(0), std::logic_error);
}

TEST(FakesTest, ClipRecorderGivesAClipOnlyForARecordingThatRan) {
    FakeClipRecorder recorder;
    // Stop without an earlier Start must not produce a clip.
    recorder.Stop();
    EXPECT_FALSE(recorder.HasClip());
    recorder.SetUp(ClipSettings{true, 320, 480, 15, 3});
    recorder.Start();
    recorder.Stop();
    EXPECT_TRUE(recorder.HasClip());
    EXPECT_EQ(recorder.ClipPath(), recorder.clipPathOnStop);
    // Releasing clears both the flag and the path, so no caller can go on using the old path.
    recorder.ReleaseClip();
    EXPECT_FALSE(recorder.HasClip());
    EXPECT_EQ(recorder.ClipPath(), "");
}

TEST(FakesTest, AudioFollowsTheMusicStates) {
    FakeAudioOutput audio;
    // Pausing applies to playing music alone: from Stopped the state stays Stopped rather than
    // becoming Paused.
    audio.PauseMusic();
    EXPECT_EQ(audio.musicState, FakeMusicState::Stopped);
    audio.PlayMusic("mainMusic", true);
    audio.PauseMusic();
    EXPECT_EQ(audio.musicState, FakeMusicState::Paused);
    audio.ResumeMusic();
    EXPECT_EQ(audio.musicState, FakeMusicState::Playing);
    audio.StopMusic();
    // Resume works from Paused only; after StopMusic there is nothing to continue.
    audio.ResumeMusic();
    EXPECT_EQ(audio.musicState, FakeMusicState::Stopped);
    audio.clipLengths["coin"] = 0.25f;
    EXPECT_EQ(audio.ClipLength("coin"), 0.25f);
    // A clip without an entry in clipLengths gets the default length, so tests need to list just
    // the clips whose length matters.
    EXPECT_EQ(audio.ClipLength("tick"), audio.defaultClipLength);
}

}  // namespace
}  // namespace platform::test

namespace platform {
namespace {

// A long headless run plays a sound most frames: the fake keeps the latest ones and the count.
TEST(FakesTest, RecordingFakesKeepABoundedNumberOfCalls) {
    FakeAudioOutput audio;
    const std::size_t limit = decltype(audio.oneShots)::Limit();
    // Three times the limit makes the oldest entries drop out. With a limit of 100, say, 300 calls
    // would leave clip200 to clip299, while total() would still report 300.
    for (std::size_t i = 0; i < 3 * limit; ++i) audio.PlayOneShot("clip" + std::to_string(i), 1.0f);
    EXPECT_EQ(audio.oneShots.size(), limit);
    EXPECT_EQ(audio.oneShots.total(), 3 * limit);
    EXPECT_EQ(audio.oneShots.back().clip, "clip" + std::to_string(3 * limit - 1));
    EXPECT_EQ(audio.oneShots.front().clip, "clip" + std::to_string(2 * limit));
}

}  // namespace
}  // namespace platform
