// The first run's tap hint on the real game scene: it shows in the first run until the player's
// first tap, is then stored as learnt and never shows again, not even after a restart; a run that
// ends without a tap leaves it for the next run.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Ui.h"
#include "player/PlayerController.h"
#include "screens/TapHint.h"
#include "support/GameFixture.h"

namespace {

class TapHintTest : public support::GameFixture {
protected:
    bool Shown() { return Find("TapHint") != nullptr; }
    void Play() {
        Step();
        ASSERT_TRUE(Press("PlayButton"));
        Step();
    }
    void Tap() {
        engine::Input::QueuePrimaryPress({270, 300});
        Step();
    }
    int Stored() { return fakes.settings->GetInt(Ombrel::TapHint::PREF_KEY, 0); }
};

TEST_F(TapHintTest, TheFirstRunShowsItUntilTheFirstTapAndNoRunAfterDoes) {
    Step();
    EXPECT_FALSE(Shown());  // not on the start screen
    Play();
    ASSERT_TRUE(Shown());
    engine::GameObject* text = Find("TapHintText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "TAP TO TURN");
    Step(60);
    EXPECT_TRUE(Shown());  // it waits for the tap
    EXPECT_EQ(Stored(), 0);
    Tap();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Stored(), 1);
    Step(30);
    EXPECT_FALSE(Shown());
    RestartProgram();
    Play();
    Step(30);
    EXPECT_FALSE(Shown());
}

TEST_F(TapHintTest, ARunThatEndsWithoutATapLeavesItForTheNextRun) {
    Play();
    ASSERT_TRUE(Shown());
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    EXPECT_FALSE(Shown());  // the game-over screen is no place for it
    ASSERT_TRUE(Call("GameManager.GameOver"));
    StepSeconds(0.5f);  // the scene reloads
    EXPECT_EQ(Stored(), 0);
    Play();
    EXPECT_TRUE(Shown());
}

}  // namespace
