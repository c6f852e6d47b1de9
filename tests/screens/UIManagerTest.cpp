#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/GameFixture.h"

using Ombrel::GameManager;
using Ombrel::GameState;

namespace {

class UIManagerTest : public support::GameFixture {
protected:
    bool Visible(const char* name) { return Find(name) != nullptr; }
    GameState State() { return GameManager::Instance->Get()->GameState(); }
};

}  // namespace

TEST_F(UIManagerTest, StartScreenPlayButtonStartsTheRun) {
    Step();
    EXPECT_TRUE(Visible("Title"));
    EXPECT_TRUE(Visible("PlayButton"));
    EXPECT_FALSE(Visible("GameOverPanel"));
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(Visible("PlayButton"));
    EXPECT_FALSE(Visible("Title"));
}

TEST_F(UIManagerTest, GameOverScreenFollowsDeathAfterHalfASecondAndGivingUpReloads) {
    Step();
    ASSERT_TRUE(Press("PlayButton"));
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    EXPECT_EQ(State(), GameState::Paused);
    StepSeconds(0.45f);
    EXPECT_FALSE(Visible("GameOverPanel"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Visible("GameOverPanel"));
    EXPECT_TRUE(Visible("ContinueDiamondButton"));

    ASSERT_TRUE(Press("GiveUpButton"));
    EXPECT_EQ(State(), GameState::GameOver);
    StepSeconds(0.25f);
    EXPECT_EQ(SceneLoads(), 2);
    Step();
    EXPECT_TRUE(Visible("PlayButton"));
    EXPECT_FALSE(Visible("GameOverPanel"));
}
