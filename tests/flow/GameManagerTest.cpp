// The run's state machine in the built scene: the state broadcast, death, the two continue offers
// with their countdown, giving up and the next level with their reloads, the analytics start-up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/StateDump.h"
#include "screens/UIManager.h"
#include "store/DiamondManager.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::GameManager;
using Ombrel::GameState;
using Transition = std::pair<GameState, GameState>;  // (new, old)

// Drives the run through the live managers and records the state broadcasts as (new, old) pairs.
// Time moves only through Step() and StepSeconds(), at 60 frames a second, so delays can be
// checked to the exact frame.
class GameManagerTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step();  // the first frame: the services load, the run is prepared
        Watch();
    }
    // Records every state change from now on (again after each scene load or restart).
    void Watch() {
        // The handler writes into this fixture; the subscription is held in a member, and the next
        // Watch() replaces it.
        watch_ = GameManager::GameStateChanged->Subscribe([this](GameState now, GameState old) {
            transitions.emplace_back(now, old);
            // Handlers read the new state from the game manager itself.
            EXPECT_EQ((*GameManager::Instance)->GameState(), now);
        });
    }
    // Looked up on each call, because a reload or a newer manager changes Instance. References
    // taken from it must not be used past a reload.
    GameManager& Manager() { return **GameManager::Instance; }
    Ombrel::UIManager& Ui() { return *Manager().uiManager; }
    Ombrel::PlayerController& Figure() { return *Manager().playerController; }
    Ombrel::DiamondManager& Diamonds() { return **Ombrel::DiamondManager::Instance; }
    // Reads the panel's own switch and ignores its parents; an empty reference counts as not
    // shown.
    bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
    // Takes a pointer to a SoundManager member and counts the recorded one-shots by clip name.
    // Plays add up over the whole test, and two sounds sharing a clip name would be counted
    // together.
    int PlaysOf(Ombrel::Sound Ombrel::SoundManager::*sound) {
        const std::string& clip = ((**Ombrel::SoundManager::Instance).*sound).clip.name;
        int n = 0;
        for (const auto& play : fakes.audio->oneShots) n += play.clip == clip;
        return n;
    }
    // Starts a run and lets the figure die on it.
    void StartAndDie() {
        Manager().StartGame();
        // The flags of a dead figure are set by hand, since no collision takes place here; a
        // continue has to turn both back.
        Figure().isPlayerRunning = false;
        Figure().touchDisable = true;
        Ombrel::PlayerController::PlayerDie->Invoke();
    }
    // Adds the difference, which may be negative: going from 4 to 12 adds 8, going from 12 to 4
    // adds -8.
    void SetDiamonds(int n) { Diamonds().AddDimonds(n - Diamonds().Diamonds()); }

    std::vector<Transition> transitions;

private:
    // Declared after transitions, so it is destroyed first and its handler cannot write to a
    // vector that is gone.
    engine::Subscription watch_;
};

TEST_F(GameManagerTest, PreparingAFreshSceneRaisesNothingAndOnlyRealChangesAreBroadcast) {
    EXPECT_EQ(Manager().GameState(), GameState::Prepare);
    // The state is already Prepare, so this broadcasts nothing; neither does the second
    // StartGame() below. One pair remains.
    Manager().PrepareGame();
    Manager().StartGame();
    Manager().StartGame();
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::Playing, GameState::Prepare}}));
    // The tag differs from the object's name; a lookup by tag has to ask for TrunkManager.
    EXPECT_TRUE(Find("GameManager")->CompareTag("TrunkManager"));
}

TEST_F(GameManagerTest, PrepareGameClearsTheRunAndLoadsThePowerUpCountersFromTheStoredDurations) {
    (*Ombrel::SpeedUpSecondManager::Instance)->AddSpeedUpSecond(4);
    (*Ombrel::MagnetSecondManager::Instance)->AddMagnetSecond(5);
    (*Ombrel::ShieldSecondManager::Instance)->AddShieldSecond(6);
    GameManager& gm = Manager();
    gm.totalTrueCollison = 9;
    gm.collisonForFeedBack = 3;
    // Every mode is switched on first, so a flag that PrepareGame() forgets stays visible.
    for (bool* flag :
         {&gm.isSpeedUpMode, &gm.isSpeedUpPowerUpVisible, &gm.isMagnetMode, &gm.isShieldMode,
          &gm.isGamePlayPowerUpMode, &gm.inBlackCubeActive, &gm.inColorCubeActive, &gm.inLazerCubeActive})
        *flag = true;
    // Called in the Prepare state: the clearing must happen even though the state does not change.
    gm.PrepareGame();
    EXPECT_EQ(gm.totalTrueCollison, 0);
    EXPECT_EQ(gm.collisonForFeedBack, 0);
    for (bool flag :
         {gm.isSpeedUpMode, gm.isSpeedUpPowerUpVisible, gm.isMagnetMode, gm.isShieldMode,
          gm.isGamePlayPowerUpMode, gm.inBlackCubeActive, gm.inColorCubeActive, gm.inLazerCubeActive})
        EXPECT_FALSE(flag);
    // The added seconds go on top of the tuned starting duration. The three amounts differ, so a
    // counter loaded from the wrong store would be noticed.
    EXPECT_EQ(gm.speedUpResetCounter, tuning.counters.initialSpeedUpSecond + 4);
    EXPECT_EQ(gm.magnetResetCounter, tuning.counters.initialMagnetSecond + 5);
    EXPECT_EQ(gm.shieldResetCounter, tuning.counters.initialShieldSecond + 6);
}

TEST_F(GameManagerTest, DeathPlaysTheGameOverSoundAndPausesOnlyWhileTheManagerIsEnabled) {
    StartAndDie();
    EXPECT_EQ(Manager().GameState(), GameState::Paused);
    EXPECT_EQ(PlaysOf(&Ombrel::SoundManager::gameOver), 1);

    // Back to Playing first, because a second death in Paused could not show whether the disabled
    // manager reacted.
    Manager().StartGame();
    Manager().SetEnabled(false);
    Ombrel::PlayerController::PlayerDie->Invoke();
    EXPECT_EQ(Manager().GameState(), GameState::Playing);
}

TEST_F(GameManagerTest, AContinueForDiamondsNeedsFive) {
    struct Case {
        int balance;
        bool continues;
        int after;
    };
    // Exactly the price, one short of it, and more than enough: 5 leaves 0, 4 is refused and stays
    // 4, 12 leaves 7.
    for (Case c : {Case{5, true, 0}, Case{4, false, 4}, Case{12, true, 7}}) {
        SCOPED_TRACE(c.balance);
        RestartProgram();
        Step();
        // The restart replaced the manager, so the broadcasts have to be subscribed to again.
        Watch();
        SetDiamonds(c.balance);
        StartAndDie();
        Ui().gameOverPanel->SetActive(true);  // the screen controller shows it after a death
        ASSERT_TRUE(Press("ContinueDiamondButton"));
        EXPECT_EQ(Diamonds().Diamonds(), c.after);
        // The stored value must follow the balance at once; -1 stands for a key that was never
        // written, which keeps it apart from a real 0.
        EXPECT_EQ(fakes.settings->GetInt(Ombrel::DiamondManager::PPK_DIAMONDS, -1), c.after);
        // A refusal puts the popup over the game-over panel, which stays; a paid continue closes
        // that panel and opens the countdown.
        EXPECT_EQ(Shown(Ui().notEnoughDiamondsPopup), !c.continues);
        EXPECT_EQ(Shown(Ui().gameOverPanel), !c.continues);
        EXPECT_EQ(Shown(Ui().continueCounterPanel), c.continues);
        // The full countdown: a paid continue is playing at its end, while a refused one is still
        // paused.
        StepSeconds(4);
        EXPECT_EQ(Manager().GameState(), c.continues ? GameState::Playing : GameState::Paused);
    }
}

TEST_F(GameManagerTest, TheNotEnoughDiamondsPopupClosesWithItsButton) {
    StartAndDie();
    // Relies on the starting balance being below the price of five; the next check stops the test
    // if it is not.
    Manager().GetContinueGameDiamond();
    ASSERT_TRUE(Shown(Ui().notEnoughDiamondsPopup));
    ASSERT_TRUE(Press("NotEnoughDiamondsCloseButton"));
    EXPECT_FALSE(Shown(Ui().notEnoughDiamondsPopup));
}

TEST_F(GameManagerTest, AContinueCountsDownFourSecondsThenPlaysOnWithAllThreePowerUps) {
    SetDiamonds(1);
    StartAndDie();
    Manager().GetContinueGameDiamond();  // too few: the popup is up
    // Drops the start and the death, so that only what the continue broadcasts is compared below.
    transitions.clear();
    Manager().GetContinueGameAds(true);
    // The advertisement pays 3 diamonds (1 + 3 = 4), and the continue itself takes none of them.
    EXPECT_EQ(Diamonds().Diamonds(), 4);
    EXPECT_FALSE(Shown(Ui().notEnoughDiamondsPopup));
    EXPECT_FALSE(Shown(Ui().gameOverPanel));
    ASSERT_TRUE(Shown(Ui().continueCounterPanel));

    // The panel reads 3 for two seconds, then 2, then 1; the run stays paused throughout.
    std::vector<std::string> texts;
    // Samples the text at the start and the middle of each second: 0, 0.5, 1 and so on up to 3.5
    // s.
    for (int second = 0; second < 4; ++second) {
        texts.push_back(Ui().continueCounterText->text);
        StepSeconds(0.5f);
        texts.push_back(Ui().continueCounterText->text);
        StepSeconds(0.5f);
        // The fourth second ends with the run playing again, so only the first three are checked
        // for Paused.
        if (second < 3) {
            EXPECT_EQ(Manager().GameState(), GameState::Paused);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "3", "3", "3", "2", "2", "1", "1"}));
    EXPECT_FALSE(Shown(Ui().continueCounterPanel));
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::Playing, GameState::Paused}}));

    GameManager& gm = Manager();
    // Undoes what the death set: the figure runs, takes touches and is back in its running
    // animation.
    EXPECT_TRUE(Figure().isPlayerRunning);
    EXPECT_FALSE(Figure().touchDisable);
    EXPECT_EQ(gm.player->GetComponent<engine::Animator>()->currentState(), Figure().playingAnim);
    EXPECT_TRUE(gm.isShieldMode && gm.isMagnetMode && gm.isSpeedUpMode && gm.isSpeedUpPowerUpVisible);
    // Fresh counters with the stored durations D: each becomes D + 10.
    EXPECT_EQ(gm.shieldResetCounter, tuning.counters.initialShieldSecond + 10);
    EXPECT_EQ(gm.magnetResetCounter, tuning.counters.initialMagnetSecond + 10);
    EXPECT_EQ(gm.speedUpResetCounter, tuning.counters.initialSpeedUpSecond + 10);
}

TEST_F(GameManagerTest, AContinuedRunTakesTheGameOverShareCardAway) {
    SetDiamonds(10);
    StartAndDie();
    StepSeconds(1.5f);  // the game-over screen, then its share card
    ASSERT_TRUE(Shown(Ui().gameOverPanel));
    ASSERT_TRUE(Shown(Ui().shareUI));
    Manager().GetContinueGameDiamond();
    // Half a second more than the countdown, so the run is playing when the card is checked.
    StepSeconds(4.5f);
    ASSERT_EQ(Manager().GameState(), GameState::Playing);
    EXPECT_FALSE(Shown(Ui().shareUI));
}

TEST_F(GameManagerTest, AContinueWithoutAnAdvertisementAddsNoDiamonds) {
    StartAndDie();
    // Read after the death, so the comparison covers the continue alone.
    int before = Diamonds().Diamonds();
    ASSERT_TRUE(Call("GameManager.GetContinueGameAds", {"false"}));
    // A word that is not a boolean is rejected, not read as false. The countdown begun by the call
    // before goes on and still ends in Playing.
    EXPECT_THROW(Call("GameManager.GetContinueGameAds", {"maybe"}), std::invalid_argument);
    StepSeconds(4);
    EXPECT_EQ(Diamonds().Diamonds(), before);
    EXPECT_EQ(Manager().GameState(), GameState::Playing);
}

TEST_F(GameManagerTest, ContinuesAreUnlimitedAndPowerUpsStopAtTheCap) {
    // D = 10: shield and magnet go 10 -> 30 -> 50 (the cap) -> 50; speed-up keeps 30 once at the cap.
    (*Ombrel::SpeedUpSecondManager::Instance)->AddSpeedUpSecond(10 - tuning.counters.initialSpeedUpSecond);
    (*Ombrel::MagnetSecondManager::Instance)->AddMagnetSecond(10 - tuning.counters.initialMagnetSecond);
    (*Ombrel::ShieldSecondManager::Instance)->AddShieldSecond(10 - tuning.counters.initialShieldSecond);
    // Loads the counters again from the durations just set to 10; they still hold the values from
    // the first frame.
    Manager().PrepareGame();
    std::vector<float> shield, speedUp;
    for (int i = 0; i < 3; ++i) {
        StartAndDie();
        Manager().GetContinueGameAds(false);
        StepSeconds(4);
        ASSERT_EQ(Manager().GameState(), GameState::Playing);
        shield.push_back(Manager().shieldResetCounter);
        speedUp.push_back(Manager().speedUpResetCounter);
    }
    // The entries are the counters after each continue. Speed-up gains once and then holds at 30,
    // while shield and magnet gain 20 twice and stop at 50.
    EXPECT_EQ(shield, (std::vector<float>{30, 50, 50}));
    EXPECT_EQ(Manager().magnetResetCounter, 50);
    EXPECT_EQ(speedUp, (std::vector<float>{30, 30, 30}));
}

TEST_F(GameManagerTest, GivingUpReloadsAfterAFifthOfASecondAndGameCountLivesUntilTheProgramEnds) {
    SetDiamonds(7);
    StartAndDie();
    Ui().gameOverPanel->SetActive(true);
    ASSERT_TRUE(Press("GiveUpButton"));
    EXPECT_EQ(Manager().GameState(), GameState::GameOver);
    EXPECT_EQ(*GameManager::GameCount, 1);
    EXPECT_EQ(PlaysOf(&Ombrel::SoundManager::tryAgain), 1);

    // Only compared by address after the reload, never followed, as the object behind it is gone.
    GameManager* old = &Manager();
    // A fifth of a second is 12 frames: eleven must not reload, the twelfth must. SceneLoads() is
    // 1 here because it includes the scene's first load.
    Step(11);
    EXPECT_EQ(SceneLoads(), 1);
    Step();
    ASSERT_EQ(SceneLoads(), 2);
    EXPECT_NE(GameManager::Instance->Get(), old);
    EXPECT_EQ(Manager().GameState(), GameState::Prepare);
    // The count outlives the scene that raised it, unlike the state, which starts again at
    // Prepare.
    EXPECT_EQ(*GameManager::GameCount, 1);

    // The new scene's first event is the start of its run.
    Step();
    // Cleared and subscribed after the new scene's first frame, so the start of the run is the
    // first thing recorded.
    transitions.clear();
    Watch();
    Manager().StartGame();
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::Playing, GameState::Prepare}}));

    RestartProgram();
    Step();
    // A program restart resets the count, whereas the diamonds come back from the stored settings.
    EXPECT_EQ(*GameManager::GameCount, 0);
    EXPECT_EQ(Diamonds().Diamonds(), 7);
}

TEST_F(GameManagerTest, NextLevelGoesFromNewLevelToPrepareReportsTheLevelAndReloads) {
    Manager().StartGame();
    Manager().NewLevelGame();
    (*Ombrel::LevelManager::Instance)->AddLevel(1);  // the level progress bar advanced it
    // Read after the level went up: the events must carry the level just reached, not the one
    // completed.
    int level = (*Ombrel::LevelManager::Instance)->Level();
    // Removes the events sent so far, leaving the ones NextLevel sends, in their order.
    fakes.analytics->events.clear();
    ASSERT_TRUE(Call("GameManager.NextLevel"));
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::Playing, GameState::Prepare},
                                                    {GameState::NewLevel, GameState::Playing},
                                                    {GameState::Prepare, GameState::NewLevel}}));
    EXPECT_EQ(*GameManager::GameCount, 1);
    EXPECT_EQ(PlaysOf(&Ombrel::SoundManager::achievements), 1);

    const auto& events = fakes.analytics->events;
    ASSERT_EQ(events.size(), 3u);
    // Names and keys are compared letter by letter, odd spellings included, so correcting one in
    // the game breaks this test. The level is sent as text in the second event and as a 64-bit
    // integer in the third.
    EXPECT_EQ(events[0].name, "OpeningGameScane");
    EXPECT_EQ(events[0].params, (platform::AnalyticsParams{{"scaneID", std::string("LevelUPUI")}}));
    EXPECT_EQ(events[1].name, "OpeningGameStateScane");
    EXPECT_EQ(events[1].params, (platform::AnalyticsParams{{"scaneID", std::string("LevelUPUI")},
                                                           {"level", std::to_string(level)}}));
    EXPECT_EQ(events[2].name, "fb_mobile_level_achieved");
    EXPECT_EQ(events[2].params, (platform::AnalyticsParams{{"fb_level", int64_t{level}}}));

    // The next level reloads after 6 frames (0.1 s), half the delay of giving up.
    Step(5);
    EXPECT_EQ(SceneLoads(), 1);
    Step();
    EXPECT_EQ(SceneLoads(), 2);
}

TEST_F(GameManagerTest, RestartGameReloadsAfterTheGivenDelay) {
    Manager().RestartGame(0.5f);
    // Half a second is 30 frames, so the 29th must not reload yet.
    Step(29);
    EXPECT_EQ(SceneLoads(), 1);
    Step();
    EXPECT_EQ(SceneLoads(), 2);
    // A plain restart is not counted; giving up and going to the next level each add one.
    EXPECT_EQ(*GameManager::GameCount, 0);
}

TEST_F(GameManagerTest, ANewerGameManagerRemovesTheOlderOnesObject) {
    GameManager* first = &Manager();
    // The weak reference shows the removal; the raw pointer cannot be used once the second manager
    // exists.
    engine::Ref<engine::GameObject> firstObject(&first->gameObject());
    engine::GameObject& other = world().CreateObject("SecondGameManager");
    auto& second = other.AddComponent<GameManager>();
    // Checked without a step in between: adding the second manager removes the first one's object
    // at once, not at the end of the frame.
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(GameManager::Instance->Get(), &second);
    // Only the live one answers the figure's death.
    second.StartGame();
    Ombrel::PlayerController::PlayerDie->Invoke();
    EXPECT_EQ(second.GameState(), GameState::Paused);
}

TEST_F(GameManagerTest, AnalyticsStartsAtCreationAndAgainOnEveryResume) {
    auto& analytics = *fakes.analytics;
    // One start-up was requested when the scene was built, but nothing is activated until it
    // completes.
    EXPECT_EQ(analytics.initializeCalls, 1);
    EXPECT_EQ(analytics.activations, 0);
    world().SendApplicationPause(true);   // going to the background does nothing
    world().SendApplicationPause(false);  // resumed before the first start-up finished: another one
    EXPECT_EQ(analytics.initializeCalls, 2);
    analytics.CompleteInitialize();
    // Both pending requests finish here, and each of them activates once.
    EXPECT_EQ(analytics.activations, 2);

    world().LoadScene(scene::GAME_SCENE);  // the new scene's game manager: already started
    Step();
    world().SendApplicationPause(false);
    // Once started, no further initialization is requested: the new manager and the resume each
    // activate directly, taking the count from 2 to 4.
    EXPECT_EQ(analytics.initializeCalls, 2);
    EXPECT_EQ(analytics.activations, 4);
}

TEST_F(GameManagerTest, TheScriptSeesTheRunAndTheProgressStore) {
    SetDiamonds(6);
    ASSERT_TRUE(Call("GameManager.StartGame"));
    // Mute and vibration are toggled but music is not, so the dump has to report the three
    // switches separately.
    ASSERT_TRUE(Call("SoundManager.ToggleMute"));
    ASSERT_TRUE(Call("SoundManager.ToggleVibration"));
    nlohmann::json j = scene::DumpState(world());
    EXPECT_EQ(j["GameState"], "Playing");
    EXPECT_EQ(j["Diamonds"], 6);
    EXPECT_EQ(j["Level"], 1);
    EXPECT_EQ(j["GameCount"], 0);
    EXPECT_EQ(j["IsMuted"], true);
    EXPECT_EQ(j["IsMusicOff"], false);
    EXPECT_EQ(j["IsVibrationOff"], true);
    // Only the type is checked, so the starting amounts can change freely. Indexing adds a null
    // for a missing key, which fails as not a number.
    for (const char* key :
         {"Coins", "Keys", "Score", "HighScore", "SpeedUpSecond", "ShieldSecond", "MagnetSecond"})
        EXPECT_TRUE(j[key].is_number()) << key;

    ASSERT_TRUE(Call("GameManager.GameOver"));
    // Twelve frames, just enough for the reload, so the dump describes the new scene's Prepare
    // state with the finished run counted.
    StepSeconds(0.2f);
    j = scene::DumpState(world());
    EXPECT_EQ(j["GameState"], "Prepare");
    EXPECT_EQ(j["GameCount"], 1);
}

}  // namespace
