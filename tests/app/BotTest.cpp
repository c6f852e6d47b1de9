// The bot on the real level 1: it passes the branches of its colour (turning when the side facing
// the figure is another colour), dies when told to tap wrongly, and runs on after a paid continue.
#include <gtest/gtest.h>

#include "app/Bot.h"
#include "engine/Animation.h"
#include "flow/GameManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "scene/StateDump.h"
#include "store/DiamondManager.h"
#include "store/LevelManager.h"
#include "support/GameFixture.h"

namespace {

class BotTest : public support::GameFixture {
protected:
    // Plays frames with the bot as the program does; stops early when the bot gives up.
    void Play(app::Bot& bot, int frames) {
        for (int i = 0; i < frames && !bot.finished(); ++i, ++frame_) {
            bot.BeforeFrame(world(), frame_);
            Step();
            bot.AfterFrame();
        }
    }
    Ombrel::GameManager& Manager() { return **Ombrel::GameManager::Instance; }
    Ombrel::PlayerController& Figure() { return *Manager().playerController; }
    int Taps(const app::Bot& bot) {
        int n = 0;
        for (const auto& e : bot.events()) n += e.IsTap();
        return n;
    }

private:
    int64_t frame_ = 0;
};

TEST_F(BotTest, OnLevelOneTheBotPassesTheBranchesOfItsColour) {
    app::Bot bot;
    Play(bot, 60 * 60);
    // Level 1 ends after its 8 passes; the bot goes on into level 2, whose run counts afresh.
    int target = tuning.levels.levelConfigurations[0].levelForCompleteBranch;
    EXPECT_GE(bot.report().branchesPassed, target);
    EXPECT_EQ(bot.report().branchesPassed, target + Manager().totalTrueCollison);
    EXPECT_EQ(Ombrel::LevelManager::Instance->Get()->Level(), 2);
    EXPECT_EQ(bot.report().deaths, 0);
}

TEST_F(BotTest, TheBotTurnsTheColumnWhenTheSideFacingTheFigureIsAnotherColour) {
    // Level 1 with its colours swapped: green up, blue back; the figure stays blue.
    auto& level = tuning.levels.levelConfigurations[0];
    level.differentCreationBranch = {1, 0, 1, 0};
    RestartProgram();
    app::Bot bot;
    Play(bot, 60 * 60);
    EXPECT_GT(Taps(bot), 0);
    EXPECT_GE(bot.report().branchesPassed, 5);
    EXPECT_EQ(bot.report().deaths, 0);
}

TEST_F(BotTest, TappingWronglyTheBotDiesOnABranchOfAnotherColour) {
    // Level 1 with blue, the figure's colour, only on the side the figure rides on: the bot has to
    // turn to meet a green branch.
    tuning.levels.levelConfigurations[0].differentCreationBranch = {1, 1, 0, 1};
    RestartProgram();
    app::Bot bot({.tapWrongly = true, .continues = 0});
    Play(bot, 60 * 60);
    ASSERT_EQ(bot.report().deaths, 1);
    EXPECT_GT(Taps(bot), 0);
    EXPECT_TRUE(bot.report().gaveUp);
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::GameOver);
    auto* animator = Figure().gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentState(), Figure().dieAnim);
}

TEST_F(BotTest, AfterAPaidContinueTheRunGoesOnWithThePowerUps) {
    Step();
    (**Ombrel::DiamondManager::Instance).AddDimonds(5);
    app::Bot bot({.tapWrongly = true, .continues = 1});
    // Up to the frame the continue puts the run back on.
    for (int f = 0;
         f < 60 * 60 && !(bot.report().continues == 1 && Manager().GameState() == Ombrel::GameState::Playing);
         ++f)
        Play(bot, 1);
    ASSERT_EQ(bot.report().deaths, 1);
    ASSERT_EQ(bot.report().continues, 1);
    EXPECT_FALSE(bot.finished());
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Playing);
    EXPECT_TRUE(Manager().isShieldMode && Manager().isMagnetMode && Manager().isSpeedUpMode);
    EXPECT_TRUE(Figure().isPlayerRunning);
    float x = Figure().parentPlayerController->transform().position().x;
    Play(bot, 60);
    EXPECT_GT(Figure().parentPlayerController->transform().position().x, x + 5);
}

TEST_F(BotTest, OnTheLevelUpScreenTheBotGoesOnToTheNextLevel) {
    app::Bot bot;
    Play(bot, 600);
    Figure().NewLevelGamePrepare();  // as the HUD does when the level's passes are reached
    Play(bot, 400);
    EXPECT_EQ(bot.report().levelsCompleted, 1);
    EXPECT_EQ(SceneLoads(), 2);
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Playing);  // started again in the new scene
    EXPECT_TRUE(Figure().isPlayerRunning);
}

TEST_F(BotTest, TheDumpReportsTheRun) {
    app::Bot bot;
    Play(bot, 300);
    nlohmann::json j = scene::DumpState(world());
    EXPECT_EQ(j["totalTrueCollison"], Manager().totalTrueCollison);
    EXPECT_EQ(j["isPlayerRunning"], true);
    EXPECT_EQ(j["touchDisable"], false);
    EXPECT_EQ(j["isRotatingTrunk"], false);
    EXPECT_EQ(j["isBlockedByBranch"], false);
    EXPECT_FLOAT_EQ(j["parentPlayerMovingSpeed"].get<float>(), 5);
    EXPECT_FLOAT_EQ(j["carrierX"].get<float>(), Figure().parentPlayerController->transform().position().x);
    EXPECT_GT(j["cameraX"].get<float>(), 3);
    ASSERT_EQ(j["playerColor"].size(), 4u);
    EXPECT_FLOAT_EQ(j["playerColor"][2].get<float>(), Figure().playerMat->GetColor("_BaseColor").b);
}

}  // namespace
