// The screen flow on the real game scene: start screen, settings, daily reward, the reward panel,
// the rewarded-advertisement buttons, the back key's exit alert, and the HUD's level completion
// with the level-up chest, the game-over count-up and the attention marks.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "screens/AndroidBackButtonHandler.h"
#include "screens/RewardUIController.h"
#include "screens/UIManager.h"
#include "store/Clock.h"
#include "store/CoinManager.h"
#include "store/DailyRewardController.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/LevelManager.h"
#include "store/ScoreManager.h"
#include "support/GameFixture.h"

using Ombrel::GameManager;
using Ombrel::GameState;

namespace {

// 2026-12-24 10:00:00 UTC in ticks.
constexpr int64_t TEN_UTC = 639'337'032'000'000'000;

// Drives the real scene through named buttons, simulated frames and direct writes to the run's
// counters, then reads back what is on show, what the stores hold and what the fakes recorded. The
// clock stands at a fixed time that frames do not move, so countdown texts can be compared
// exactly. Managers are looked up anew after a restart or a scene reload, while the fake settings
// carry stored values across both. Where a test changes tuning or stored values that are read at
// start-up, it must do so before it calls RestartProgram.
class UIManagerTest : public support::GameFixture {
protected:
    void SetUp() override {
        // The clock goes in before the fixture starts the program, so start-up code already sees
        // the fixed time. InstallClock takes ownership; the pointer kept here only borrows the
        // clock so that tests can advance it.
        clock = static_cast<Ombrel::SettableClock*>(
            &Ombrel::InstallClock(std::make_unique<Ombrel::SettableClock>(TEN_UTC)));
        GameFixture::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the program goes down first, so nothing in its teardown reads the
        // time from a clock that has been taken away. The borrowed pointer must not be used after
        // this.
        GameFixture::TearDown();
        Ombrel::InstallClock(nullptr);
    }
    bool Visible(const char* name) { return Find(name) != nullptr; }
    // A missing object and one without a Text component both give "<hidden>", so a failed
    // comparison prints a readable value instead of following a null pointer.
    std::string TextOf(const char* name) {
        engine::GameObject* go = Find(name);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<hidden>";
    }
    // Looked up on each call, because a reference kept over a reload or restart would belong to
    // the old scene.
    GameManager& Gm() { return *GameManager::Instance->Get(); }
    Ombrel::UIManager& Ui() { return *Gm().uiManager.Get(); }
    GameState State() { return Gm().GameState(); }
    int Count(const std::string& eventName) {
        int n = 0;
        // Each match adds 1, since the comparison converts to 0 or 1. The total runs from the last
        // time the events were cleared.
        for (const auto& e : fakes.analytics->events) n += e.name == eventName;
        return n;
    }
    // The first step brings the start screen up so that the button can be found, the second runs a
    // frame of the game. A failed ASSERT leaves only this helper, not the test that called it.
    void Play() {
        Step();
        ASSERT_TRUE(Press("PlayButton"));
        Step();
    }
    Ombrel::SettableClock* clock = nullptr;
};

}  // namespace

TEST_F(UIManagerTest, StartScreenPlayButtonStartsTheRunAndShowsTheHud) {
    Step();
    for (const char* name : {"Title", "PlayButton", "HomeButtons", "Header", "StartLevelBar",
                             "DailyRewardButton", "LeaderboardButton"})
        EXPECT_TRUE(Visible(name)) << name;
    EXPECT_FALSE(Visible("GameOverPanel"));
    EXPECT_FALSE(Visible("GameUiLevelBar"));
    EXPECT_EQ(TextOf("CurrentLevel"), "Level 1");
    // No rewarded advertisement is ready: the diamonds offer stays away.
    EXPECT_FALSE(Visible("WatchForCoinsButton"));
    // The press acts at once, so the new state can be checked without a step in between.
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_EQ(State(), GameState::Playing);
    for (const char* name : {"PlayButton", "Title", "HomeButtons", "DailyRewardButton", "LeaderboardButton"})
        EXPECT_FALSE(Visible(name)) << name;
    EXPECT_TRUE(Visible("GameUiLevelBar"));
    EXPECT_TRUE(Visible("GameProgressBar"));
    EXPECT_TRUE(fakes.advertising->bannerVisible);
}

TEST_F(UIManagerTest, PremiumSwitchOffKeepsLeaderboardAndAdOffersAway) {
    // The switch is changed before the restart so that the new program starts with it. An
    // advertisement is made ready as well; otherwise the offers would stay away for that reason
    // and the test would prove nothing about the switch.
    tuning.screens.enablePremiumFeatures = false;
    fakes.advertising->rewardedReady = true;
    RestartProgram();
    Step();
    EXPECT_FALSE(Visible("LeaderboardButton"));
    EXPECT_FALSE(Visible("WatchForCoinsButton"));
    // The prize machine offers no keys advertisement either.
    ASSERT_TRUE(Press("PrizeButton"));
    Step();
    EXPECT_FALSE(Visible("GetKeyButton"));
    EXPECT_TRUE(Visible("NoKeysMessageText"));
}

TEST_F(UIManagerTest, GameOverScreenFollowsDeathAfterHalfASecondAndGivingUpReloads) {
    Play();
    Ombrel::PlayerController::PlayerDie->Invoke();
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_FALSE(fakes.advertising->bannerVisible);
    // 0.45 s and then 0.1 s more put the two checks on either side of the half second: still away
    // at 0.45 s, open at 0.55 s.
    StepSeconds(0.45f);
    EXPECT_FALSE(Visible("GameOverPanel"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Visible("GameOverPanel"));
    EXPECT_TRUE(Ui().isGameOverScaneOpen);
    EXPECT_EQ(TextOf("ContinueDiamondButton"), "CONTINUE  5");  // the price the game manager charges
    ASSERT_TRUE(Press("GiveUpButton"));
    EXPECT_EQ(State(), GameState::GameOver);
    StepSeconds(0.25f);
    // The first load is the fixture's own, the second comes from giving up.
    EXPECT_EQ(SceneLoads(), 2);
    Step();
    EXPECT_TRUE(Visible("PlayButton"));
    EXPECT_FALSE(Visible("GameOverPanel"));
}

TEST_F(UIManagerTest, ContinueByAdvertisementWithoutOneReadyContinuesWithoutBonus) {
    Play();
    Ombrel::PlayerController::PlayerDie->Invoke();
    StepSeconds(0.6f);
    ASSERT_TRUE(Press("ContinueAdButton"));
    EXPECT_TRUE(Visible("ContinueCounterPanel"));
    // Long enough for the continue countdown to run out, after which the run goes on.
    StepSeconds(4.1f);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(Ombrel::DiamondManager::Instance->Get()->Diamonds(), 0);
    // With one ready, only a completed advertisement continues, with 3 diamonds.
    fakes.advertising->rewardedReady = true;
    int diamonds = Ombrel::DiamondManager::Instance->Get()->Diamonds();
    Ombrel::PlayerController::PlayerDie->Invoke();
    StepSeconds(0.6f);
    ASSERT_TRUE(Press("ContinueAdButton"));
    ASSERT_TRUE(Press("ContinueAdButton"));  // a double press attaches the reward once
    // The advertisement was closed early: nothing is paid and the run stays paused. The attached
    // reward survives this, as the next completion pays without another press.
    fakes.advertising->CompleteRewarded(false);
    Step();
    EXPECT_EQ(State(), GameState::Paused);
    fakes.advertising->CompleteRewarded(true);
    // The diamonds arrive with the completion, before the countdown has run. A reward attached
    // twice by the double press would give 6 here.
    EXPECT_EQ(Ombrel::DiamondManager::Instance->Get()->Diamonds(), diamonds + 3);
    StepSeconds(4.1f);
    EXPECT_EQ(State(), GameState::Playing);
    // Each press is counted, also the one with no advertisement ready: 1 + 2 = 3. Only the
    // advertisement watched to the end counts as watched, so the free continue adds nothing there.
    EXPECT_EQ(Count("AdClickButton"), 3);
    EXPECT_EQ(Count("AdWatchComplate"), 1);
}

TEST_F(UIManagerTest, SettingsPairsFollowThePreferencesAndVibrationConfirmsOnlyWhenSwitchedOn) {
    Step();
    ASSERT_TRUE(Press("SettingsButton"));
    Step();
    EXPECT_TRUE(Visible("SoundOnButton"));
    EXPECT_FALSE(Visible("SoundOffButton"));
    // Each setting has two buttons in one place, named after the current state: the On button
    // shows while the setting is on, and pressing it switches the setting off.
    ASSERT_TRUE(Press("SoundOnButton"));
    ASSERT_TRUE(Press("MusicOnButton"));
    Step();
    EXPECT_TRUE(Visible("SoundOffButton"));
    EXPECT_FALSE(Visible("SoundOnButton"));
    EXPECT_TRUE(Visible("MusicOffButton"));
    ASSERT_TRUE(Press("VibrationOnButton"));  // off: no buzz
    Step();
    EXPECT_TRUE(Visible("VibrationOffButton"));
    EXPECT_TRUE(fakes.vibration->vibrations.empty());
    ASSERT_TRUE(Press("VibrationOffButton"));  // on again: one 60 ms buzz
    // Comparing the whole list also proves that neither the sound and music switches nor switching
    // vibration off caused a buzz.
    EXPECT_EQ(fakes.vibration->vibrations, std::vector<int64_t>{60});
    ASSERT_TRUE(Press("SettingsCloseButton"));
    EXPECT_FALSE(Visible("SettingsUI"));
    EXPECT_TRUE(Visible("HomeButtons"));
}

TEST_F(UIManagerTest, ColourPatternsSwitchOnFromSettingsReachThePictureAndOutliveARestart) {
    // Fetches the material on each call, so the lambda still reads the right world after
    // RestartProgram.
    auto on = [this] { return world().GetMaterial("ColorPatterns").GetFloat("_On"); };
    Step();
    EXPECT_EQ(on(), 0.0f);  // off for a new player
    ASSERT_TRUE(Press("SettingsButton"));
    Step();
    EXPECT_TRUE(Visible("ColorPatternsOffButton"));
    ASSERT_TRUE(Press("ColorPatternsOffButton"));
    Step();
    EXPECT_TRUE(Visible("ColorPatternsOnButton"));
    EXPECT_FALSE(Visible("ColorPatternsOffButton"));
    EXPECT_EQ(on(), 1.0f);
    RestartProgram();
    Step();
    // Checked before the settings are opened: the stored choice has to reach the material at
    // start-up, not when the panel shows.
    EXPECT_EQ(on(), 1.0f);
    ASSERT_TRUE(Press("SettingsButton"));
    Step();
    ASSERT_TRUE(Press("ColorPatternsOnButton"));
    Step();
    EXPECT_EQ(on(), 0.0f);
}

TEST_F(UIManagerTest, DailyRewardButtonCountsDownAndGivesOneRewardWhenDue) {
    Step();
    EXPECT_EQ(TextOf("DailyRewardText"), "GRAB YOUR REWARD!");
    ASSERT_TRUE(Press("DailyRewardButton"));
    ASSERT_TRUE(Press("DailyRewardButton"));  // a double press: the reward is no longer due
    Step();
    EXPECT_TRUE(Visible("RewardUI"));
    // A full six hours are left because the clock has not moved since the press. A second reward
    // would have needed a due time that the first press had already moved on.
    EXPECT_EQ(TextOf("DailyRewardText"), "REWARD IN 06:00:00");
    // Closing during the count is ignored; the amount is credited at its end.
    StepSeconds(2.5f);
    ASSERT_TRUE(Press("RewardCloseButton"));
    EXPECT_TRUE(Visible("RewardUI"));
    StepSeconds(5);
    int coins = Ombrel::CoinManager::Instance->Get()->Coins();
    // The amount is drawn from a range, so only its bounds can be checked. The player began with
    // no coins, so the balance is the reward itself, and comparing it with the text below would
    // expose a second credit.
    EXPECT_GE(coins, 20);
    EXPECT_LE(coins, 50);
    EXPECT_EQ(TextOf("RewardText"), std::to_string(coins));
    ASSERT_TRUE(Press("RewardCloseButton"));
    EXPECT_FALSE(Visible("RewardUI"));
    // Leaves 3723 s of the six hours: 3600 + 2 * 60 + 3, which reads 01:02:03. The seconds stepped
    // above do not count, as only Advance moves this clock.
    clock->Advance(std::chrono::seconds(6 * 3600 - 3723));
    Step();
    EXPECT_EQ(TextOf("DailyRewardText"), "REWARD IN 01:02:03");
}

TEST_F(UIManagerTest, StoredRewardTimeFarAheadOrUnreadableNeverStopsTheScreen) {
    struct Case {
        const char* stored;
        const char* text;
    } cases[] = {
        {"not a time", "GRAB YOUR REWARD!"},
        // Three days and 1 h 2 min 3 s ahead: whole days are not shown.
        {nullptr, "REWARD IN 01:02:03"},
    };
    for (const Case& c : cases) {
        // A case with text writes it raw under the key, as damaged settings would hold it; a null
        // one stores a proper time through the controller.
        if (c.stored) {
            fakes.settings->SetString(Ombrel::DailyRewardController::NEXT_DAILY_REWARD_TIME_KEY, c.stored);
        } else {
            auto* daily = Ombrel::DailyRewardController::Instance->Get();
            // 3 * 86400 s are the three whole days, and the remaining 3723 s are the part that the
            // text shows.
            daily->StoreNextRewardTime(Ombrel::DateTime::Now() + std::chrono::seconds(3 * 86400 + 3723));
        }
        RestartProgram();
        Step();
        EXPECT_EQ(TextOf("DailyRewardText"), c.text) << (c.stored ? c.stored : "far ahead");
    }
}

TEST_F(UIManagerTest, BackKeyOpensTheExitAlertInEveryStateYesQuitsNoStays) {
    Step();
    // The second key comes while the first alert is still unanswered and must open another one,
    // hence two alerts and two answers below.
    for (int i = 0; i < 2; ++i) {
        engine::Input::QueueBackRelease();
        Step();
    }
    ASSERT_EQ(fakes.alert->alerts.size(), 2u);
    EXPECT_EQ(fakes.alert->alerts[0].title, "Exit Game");
    EXPECT_EQ(fakes.alert->alerts[0].message, "Are you sure you want to exit?");
    EXPECT_EQ(fakes.alert->alerts[0].firstButton, "Yes");
    EXPECT_EQ(fakes.alert->alerts[0].secondButton, "No");
    // The answer is the button's index: 0 is Yes, 1 is No.
    fakes.alert->ChooseButton(1);
    fakes.alert->ChooseButton(1);
    EXPECT_EQ(fakes.application->quitCalls, 0);
    // Running, dead, in the level-up sweep: the alert opens each time, the game stays as it was.
    ASSERT_TRUE(Press("PlayButton"));
    for (int phase = 0; phase < 2; ++phase) {
        Step();
        engine::Input::QueueBackRelease();
        Step();
        fakes.alert->ChooseButton(1);
        // The player dies at the end of the first pass, so the second pass presses the back key
        // with the game paused. With the two alerts from the start screen that makes four.
        if (phase == 0) Ombrel::PlayerController::PlayerDie->Invoke();
    }
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(fakes.alert->alerts.size(), 4u);
    engine::Input::QueueBackRelease();
    Step();
    fakes.alert->ChooseButton(0);
    EXPECT_EQ(fakes.application->quitCalls, 1);
}

TEST_F(UIManagerTest, DiamondsAdvertisementGivesFiveToFourteenAfterCountingThemUp) {
    // Set before the restart so that the start screen comes up with the offer on it.
    fakes.advertising->rewardedReady = true;
    RestartProgram();
    Step();
    ASSERT_TRUE(Press("WatchForCoinsButton"));
    EXPECT_FALSE(Visible("WatchForCoinsButton"));
    fakes.advertising->CompleteRewarded(true);
    StepSeconds(2.3f);
    EXPECT_TRUE(Visible("RewardUI"));
    EXPECT_EQ(Ombrel::DiamondManager::Instance->Get()->Diamonds(), 0);  // still counting
    // Lets the count finish. The diamonds are credited at its end, and as the balance was 0 until
    // then, it equals the amount drawn.
    StepSeconds(4);
    int d = Ombrel::DiamondManager::Instance->Get()->Diamonds();
    EXPECT_GE(d, 5);
    EXPECT_LE(d, 14);
    EXPECT_TRUE(Visible("CongratsText"));
    EXPECT_TRUE(Visible("RewardDiamondIcon"));
    EXPECT_FALSE(Visible("RewardCoinIcon"));
}

TEST_F(UIManagerTest, LevelProgressCompletesTheLevelOnceAndTheChestLeadsToTheNextLevel) {
    Play();
    // The target is read from the loaded level, so the test holds whatever number the level data
    // gives.
    int target = Gm().levelCreationManager->level->levelForCompleteBranch;
    Gm().totalTrueCollison = target - 1;
    Step();
    // One pass short of the target. With a target of 10 the bar stands at 0.9 and the text reads
    // "9/10".
    EXPECT_NEAR(Ui().gameUiLevelProgressBar->fillAmount(), float(target - 1) / float(target), 1e-6f);
    EXPECT_EQ(TextOf("LevelCompletCount"), std::to_string(target - 1) + "/" + std::to_string(target));
    Gm().totalTrueCollison = target;
    Step();
    EXPECT_EQ(State(), GameState::NewLevel);
    EXPECT_EQ(Ombrel::LevelManager::Instance->Get()->Level(), 2);
    EXPECT_EQ(Ui().gameUiLevelProgressBar->fillAmount(), 0);
    // A later pass still changes the counter after completion. If each frame above the target
    // completed the level again, the ten steps would push it past 2.
    Gm().totalTrueCollison = target + 1;
    Step(10);
    EXPECT_EQ(Ombrel::LevelManager::Instance->Get()->Level(), 2);  // once only
    StepSeconds(2.2f);
    EXPECT_FALSE(Visible("LevelUpPanel"));
    StepSeconds(0.3f);
    EXPECT_TRUE(Visible("LevelUpPanel"));
    EXPECT_TRUE(Visible("PrizeChestClose"));
    // Before the chest has opened the next-level button does nothing.
    ASSERT_TRUE(Press("NextLevelButton"));
    Step();
    EXPECT_EQ(State(), GameState::NewLevel);
    StepSeconds(2.3f);
    EXPECT_TRUE(Visible("PrizeChestOpen"));
    EXPECT_FALSE(Visible("PrizeChestClose"));
    // The wait grows with the target, 0.1 s for each of target + 2: with a target of 10 it is 1.2
    // s. Only then is the flag set that lets the next-level button work.
    StepSeconds(0.1f * float(target + 2));
    EXPECT_TRUE(Ui().isOpenPrizeChest);
    ASSERT_TRUE(Press("NextLevelButton"));
    StepSeconds(0.2f);
    EXPECT_EQ(SceneLoads(), 2);
    Step();
    // The level was stored at completion, so the reloaded start screen already shows the new one.
    EXPECT_EQ(TextOf("CurrentLevel"), "Level 2");
    EXPECT_TRUE(Visible("PlayButton"));
}

TEST_F(UIManagerTest, PassesThatStepOverTheTargetInOneFrameStillCompleteTheLevel) {
    Play();
    int target = Gm().levelCreationManager->level->levelForCompleteBranch;
    Gm().totalTrueCollison = target - 1;
    Step();
    // The counter goes from target - 1 to target + 2 without ever being equal to the target
    // between two frames, so a test for equality would leave the level unfinished for good.
    Gm().totalTrueCollison = target + 2;  // three passes in one frame
    Step();
    EXPECT_EQ(State(), GameState::NewLevel);
    EXPECT_EQ(Ombrel::LevelManager::Instance->Get()->Level(), 2);
}

TEST_F(UIManagerTest, GameOverCountUpPadsByTheFinalScoreAndStoresANewBest) {
    struct Case {
        int best;
        bool newBest;
    } cases[] = {{7, true}, {100, false}};  // a best score is only ever raised
    // The order of the cases matters. The first leaves a best of 8 in the settings, which 100 can
    // raise; run the other way round, the stored 100 could not be lowered to 7.
    for (const Case& c : cases) {
        RestartProgram();
        Play();
        auto* scores = Ombrel::ScoreManager::Instance->Get();
        scores->Reset();
        scores->UpdateHighScore(c.best);
        scores->AddScore(5);
        // The passes are added to the score at the end: 5 + 3 = 8. That beats a best of 7 but not
        // one of 100.
        Gm().totalTrueCollison = 3;
        Ombrel::PlayerController::PlayerDie->Invoke();
        StepSeconds(0.55f);
        // The screen opens at 0.5 s, and the count then climbs from 5 by one at a time: 6 at 0.55
        // s, 7 at 0.65 s, and 8 well before 0.95 s, where it stops.
        EXPECT_EQ(TextOf("GameOverTempBestScore"), "006");
        StepSeconds(0.1f);
        EXPECT_EQ(TextOf("GameOverTempBestScore"), "007");
        StepSeconds(0.3f);
        EXPECT_EQ(TextOf("GameOverTempBestScore"), "008");
        EXPECT_EQ(TextOf("GameOverSkerlNumber"), "+3");
        EXPECT_EQ(Visible("NewBestScorePanel"), c.newBest);
        if (c.newBest) {
            EXPECT_EQ(TextOf("NewBestScoreText"), "NEW BEST SCORE: 8");
            EXPECT_EQ(scores->HighScore(), 8);
        }
    }
}

TEST_F(UIManagerTest, PrizeCountAndAttentionMarksFollowTheBalances) {
    struct Case {
        int keys;
        const char* count;
        bool mark;
    } cases[] = {{2, "x0", false}, {3, "x1", true}, {8, "x2", true}};
    Step();
    auto* keys = Ombrel::KeyManager::Instance->Get();
    for (const Case& c : cases) {
        // Adds only the difference, so the balance lands exactly on the case's number. A prize
        // costs three keys: 2 / 3 gives 0, 3 / 3 gives 1, 8 / 3 gives 2, and the mark shows from
        // one prize on.
        keys->AddKeys(c.keys - keys->Keys());
        Step();
        EXPECT_EQ(TextOf("PrizeMachineCount"), c.count);
        EXPECT_EQ(Visible("PrizeUIDangerMark"), c.mark) << c.keys;
    }
    // Level 5 shows the item progress mark until the panel has been opened once.
    Ombrel::LevelManager::Instance->Get()->AddLevel(4);
    Step();
    EXPECT_TRUE(Visible("ItemProgressPanelDangerMark"));
    // Opening the panel is what clears the mark. It is closed again so that the next check looks
    // at the start screen.
    ASSERT_TRUE(Press("ItemProgressButton"));
    ASSERT_TRUE(Press("ItemProgressCloseButton"));
    Step();
    EXPECT_FALSE(Visible("ItemProgressPanelDangerMark"));
}

TEST_F(UIManagerTest, ItemProgressPanelFillsTheTiersUpToTheLevel) {
    // A tier spans five levels. Level 12 fills two and leaves 2 / 5 = 0.4 of the third. Level 50
    // is written as nine full tiers and a tenth at 1.0, because it has just been filled; level 51
    // has all ten behind it.
    struct Case {
        int level;
        int fullTiers;
        float partFill;  // of tier fullTiers, when below 10
        const char* sent;
    } cases[] = {{12, 2, 0.4f, nullptr}, {50, 9, 1.0f, "RotatePlayer"}, {51, 10, 0, nullptr}};
    for (const Case& c : cases) {
        fakes.analytics->events.clear();
        // The level is stored before the restart, so the program starts with it. The events were
        // cleared above so that each case counts only its own.
        fakes.settings->SetInt("OMBREL_LEVEL", c.level);
        RestartProgram();
        Step();
        ASSERT_TRUE(Press("ItemProgressButton"));
        for (int i = 0; i < c.fullTiers; ++i) {
            EXPECT_TRUE(Visible(("ItemUnlocked" + std::to_string(i)).c_str())) << c.level << " tier " << i;
            EXPECT_EQ(Find("ItemFill" + std::to_string(i))->GetComponent<engine::Image>()->fillAmount(), 1);
        }
        if (c.fullTiers < 10) {
            std::string k = std::to_string(c.fullTiers);
            EXPECT_NEAR(Find("ItemFill" + k)->GetComponent<engine::Image>()->fillAmount(), c.partFill, 1e-6f);
            EXPECT_EQ(Visible(("ItemUnlocked" + k).c_str()), c.partFill == 1.0f) << c.level;
        }
        // The achievement goes out when the level stands exactly at the end of the last tier, 50.
        // Levels 12 and 51 send none.
        EXPECT_EQ(Count("fb_mobile_achievement_unlocked"), c.sent ? 1 : 0) << c.level;
    }
}
