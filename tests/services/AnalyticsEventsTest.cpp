// The analytics reports the screens and the advertisement buttons send.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "screens/UIManager.h"
#include "services/AdDisplayer.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::GameManager;
using platform::AnalyticsParams;

// Triggers game events and compares the names, parameters and order of what reaches the fake
// analytics service. SetUp clears whatever start-up reported, so a test can address its own events
// from index 0 and check the exact number. The misspelt event and parameter names are the ones the
// game sends and have to match letter for letter.
class AnalyticsEventsTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step();
        fakes.analytics->events.clear();
    }
    GameManager& Manager() { return **GameManager::Instance; }
};

TEST_F(AnalyticsEventsTest, TheGameOverScreenReportsItselfAndTheLevel) {
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    const auto& events = fakes.analytics->events;
    // Both reports leave within a frame of the death, before the game-over panel opens half a
    // second later. The exact size also shows that starting the run reports nothing here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "OpeningGameScane");
    EXPECT_EQ(events[0].params, (AnalyticsParams{{"scaneID", std::string("GameOverUI")}}));
    EXPECT_EQ(events[1].name, "OpeningGameStateScane");
    // The level is sent as text, "1", not as a number.
    EXPECT_EQ(events[1].params,
              (AnalyticsParams{{"scaneID", std::string("GameOverUI")}, {"level", std::string("1")}}));
}

TEST_F(AnalyticsEventsTest, TheLostRunButtonReportsThePressAndTheCompletedAdvertisement) {
    fakes.advertising->rewardedReady = true;
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    StepSeconds(1);
    // Drops the two game-over reports, so that only the button's own events remain.
    fakes.analytics->events.clear();
    // Calls the handler by its name. The press is reported at once and the watched advertisement
    // only on completion, which fixes the order below.
    ASSERT_TRUE(Call("UIManager.WatchAdForLostGame"));
    fakes.advertising->CompleteRewarded(true);
    const auto& events = fakes.analytics->events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "AdClickButton");
    EXPECT_EQ(events[0].params, (AnalyticsParams{{"buttonID", std::string("LostGame")}}));
    EXPECT_EQ(events[1].name, "AdWatchComplate");
    EXPECT_EQ(events[1].params, (AnalyticsParams{{"buttonID", std::string("LostGame")}}));
}

TEST_F(AnalyticsEventsTest, AnAchievementReportsItsDescription) {
    GameManager::LogUnlockedAchievementEvent("Shield");
    ASSERT_EQ(fakes.analytics->events.size(), 1u);
    EXPECT_EQ(fakes.analytics->events[0].name, "fb_mobile_achievement_unlocked");
    EXPECT_EQ(fakes.analytics->events[0].params,
              (AnalyticsParams{{"fb_description", std::string("Shield")}}));
}

TEST_F(AnalyticsEventsTest, TurnedOffNothingIsReported) {
    // Analytics starts switched on, so one toggle turns it off.
    ASSERT_TRUE(Call("Analytics.ToggleEnabled"));
    EXPECT_FALSE(fakes.analytics->enabled);
    // Goes through the same logging route as a real button, so an empty list shows that the switch
    // holds back the event itself.
    GameManager::LogAdClickButtonEvent("DiamondsGift");
    EXPECT_TRUE(fakes.analytics->events.empty());
}

}  // namespace
