// The feedback panels on the real scene: one panel at a time with the achievements sound, the
// timed closes, the panels that stay, the streak panel's praise then prize, and the screen flow
// putting them all away on death and at the level's end.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "screens/FeedBackControl.h"
#include "store/SoundManager.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::FeedBackControl;
using Ombrel::GameManager;

// Opens panels by calling the Show methods on the FeedBackControl that the GameManager holds,
// without playing up to the events that would open them. The results are read from which panels
// are active, from their texts and from the one-shot sounds recorded by the fake audio. Timed
// closes are checked by stepping to just before and just after the expected moment.
class FeedBackControlTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step();
    }
    // Fetched from the GameManager on each call, so it also holds after a test restarts the
    // program.
    FeedBackControl& Fb() { return *(**GameManager::Instance).feedBack; }
    // Active in the hierarchy, so an object under a closed panel does not count as shown even if
    // its own flag is set. An empty reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    int ShownPanels() {
        int n = 0;
        for (const auto& panel : Fb().Panels()) n += Shown(panel);
        return n;
    }
    // Counts the plays recorded so far whose clip is the achievements sound; other sounds are left
    // out.
    int Achievements() {
        const std::string& clip = (**Ombrel::SoundManager::Instance).achievements.clip.name;
        int n = 0;
        for (const auto& play : fakes.audio->oneShots) n += play.clip == clip;
        return n;
    }
};

TEST_F(FeedBackControlTest, TheSceneStartsWithEveryPanelAwayAndTheGameManagerHoldsThem) {
    ASSERT_TRUE((**GameManager::Instance).feedBack);
    EXPECT_EQ(ShownPanels(), 0);
    // Needed beside the count of 0, because a missing panel also counts as not shown.
    for (const auto& panel : Fb().Panels()) EXPECT_TRUE(panel) << "every panel is built";
}

TEST_F(FeedBackControlTest, OpeningAPanelHidesTheOneOnScreenAndPlaysTheSoundEachTime) {
    Fb().ShowCoinGift(5, false);
    Fb().ShowMagnetFeed(20);
    EXPECT_EQ(ShownPanels(), 1);
    EXPECT_TRUE(Shown(Fb().magnetFeedPanel));
    EXPECT_EQ(Fb().magnetSecondText->text, "20 s");
    EXPECT_EQ(Achievements(), 2);
}

TEST_F(FeedBackControlTest, AGiftPanelShowsPlusTheAmountAndClosesAfterTwoSeconds) {
    Fb().ShowKeyGift(3, false);
    EXPECT_EQ(Fb().keyText->text, "+3");
    // 1.95 s and then 2.05 s enclose the two-second close.
    StepSeconds(1.95f);
    EXPECT_TRUE(Shown(Fb().keyGiftFeedPanel));
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(Fb().keyGiftFeedPanel));
}

TEST_F(FeedBackControlTest, AStablePanelStaysUntilAnotherOpensOrTheRunPausesOrEnds) {
    // The true flag makes the panel stay; five seconds is well past the close of a timed gift
    // panel.
    Fb().ShowDiamondGift(7, true);
    StepSeconds(5);
    EXPECT_TRUE(Shown(Fb().diamondGiftFeedPanel));
    // MAX_TIME is shown as words instead of a number of seconds.
    Fb().ShowBoostFeed(FeedBackControl::MAX_TIME);
    EXPECT_FALSE(Shown(Fb().diamondGiftFeedPanel));
    EXPECT_EQ(Fb().boostSecondText->text, "MAX SPEED TIME");

    // Each round starts from a restarted program, so the death in the first cannot affect the
    // second. No frame is stepped before the count, so the panels must go away within the call.
    for (bool death : {true, false}) {
        RestartProgram();
        Step();
        Call("GameManager.StartGame");
        Fb().ShowCoinGift(50, true);
        if (death) {
            Ombrel::PlayerController::PlayerDie->Invoke();
        } else {
            (**GameManager::Instance).NewLevelGame();
        }
        EXPECT_EQ(ShownPanels(), 0) << (death ? "Paused" : "NewLevel");
    }
}

// Opened at 0 s and again at 1 s. The panel is still there at 1.95 s and gone at 2.05 s, when the
// second opening is only 1.05 s old: the first timer closes it.
TEST_F(FeedBackControlTest, TheFirstOfTwoMagnetPanelsClosesTheSecondOneSecondLater) {
    Fb().ShowMagnetFeed(10);
    StepSeconds(1);
    Fb().ShowMagnetFeed(FeedBackControl::MAX_TIME);
    EXPECT_EQ(Fb().magnetSecondText->text, "MAX MAGNET TIME");
    StepSeconds(0.95f);
    EXPECT_TRUE(Shown(Fb().magnetFeedPanel));
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(Fb().magnetFeedPanel));
}

TEST_F(FeedBackControlTest, AStreakPanelPraisesForTwoSecondsThenShowsThePrizeForTwo) {
    // 10 is the prize value and 1 the prize class, which gives the diamond icon.
    Fb().ShowPerfectFeedBackPanel(10, 1);
    EXPECT_TRUE(Shown(Fb().perfectFeedPanel));
    EXPECT_TRUE(Shown(Fb().perfectText));
    EXPECT_FALSE(Shown(Fb().perfectPrize));
    StepSeconds(2.05f);
    EXPECT_FALSE(Shown(Fb().perfectText));
    EXPECT_TRUE(Shown(Fb().perfectPrize));
    EXPECT_EQ(Fb().perfectPrizeValue->text, "10");
    EXPECT_EQ(Fb().perfectPrizeImage->sprite, Fb().diamond);
    // 4.05 s after opening: two seconds of praise and two of prize are over.
    StepSeconds(2);
    EXPECT_FALSE(Shown(Fb().perfectFeedPanel));
    EXPECT_FALSE(Shown(Fb().perfectPrize));
}

TEST_F(FeedBackControlTest, ThePrizeClassPicksTheIcon) {
    EXPECT_EQ(Fb().PrizeSprite(0), Fb().coin);
    EXPECT_EQ(Fb().PrizeSprite(1), Fb().diamond);
    // Every class other than 0 and 1 tried here falls to the key, a negative one included.
    for (int keys : {2, -1, 7}) EXPECT_EQ(Fb().PrizeSprite(keys), Fb().key) << keys;
}

}  // namespace
