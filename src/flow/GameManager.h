#pragma once
// The hub of a run: holds the run state, broadcasts every change of it and carries out the
// transitions (prepare, start, pause on death, the two continue offers, give up, next level). One per
// game scene, built anew with every scene load; giving up and the next level both reload the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "engine/Rendering.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "flow/GameState.h"

namespace Ombrel {

class FeedBackControl;
class LevelCreationManager;
class PlayerController;
class SoundManager;
class UIManager;
struct Sound;

class GameManager : public engine::Component {
public:
    // Seconds a continue counts down from.
    static constexpr int CONTINUE_COUNTDOWN_SECONDS = 3;
    // Diamonds a completed rewarded advertisement adds on continue.
    static constexpr int CONTINUE_AD_BONUS_DIAMONDS = 3;
    // Seconds from giving up, and from the next-level button, to the scene reload.
    static constexpr float GAME_OVER_RELOAD_DELAY = 0.2f;
    static constexpr float NEXT_LEVEL_RELOAD_DELAY = 0.1f;

    // The current game manager (the newest one created).
    static inline engine::ProgramStatic<engine::Ref<GameManager>> Instance{};
    // Raised with (new state, old state) on every real change, after the new state is stored.
    static inline engine::ProgramStatic<engine::Event<Ombrel::GameState, Ombrel::GameState>>
        GameStateChanged{};
    // Runs ended by GameOver or NextLevel since the program started; never stored.
    static inline engine::ProgramStatic<int> GameCount{0};

    // ---- scene references (editor data) ----
    engine::Ref<PlayerController> playerController;          // the figure's logic
    engine::Ref<engine::GameObject> parentPlayer;            // the carrier that moves the figure
    engine::Ref<engine::GameObject> player;                  // the figure; its animator restarts on continue
    engine::Ref<UIManager> uiManager;                        // owner of the game-over panels
    engine::Ref<LevelCreationManager> levelCreationManager;  // the level record and the column (listTrunk)

    // ---- the trunk conveyor and the turns (editor data, read by the conveyor and the figure) ----
    float waitTimeMoveAndDestroyTrunk = 0.1f;  // seconds between two checks of the segment release
    float minWaitTime = 0.02f;                 // the same pause once the run is given up
    float trunkExistTime = 0.1f;               // seconds a released segment slides before removal
    float trunkMovingSpeed = 20;               // units per second of a released segment
    float trunkRotatingSpeed = 500;            // degrees per second of a quarter turn
    int changeRotateDirectionScore = 20;       // the turn direction flips at each multiple
    int continuePriceDiamonds = 5;             // what a continue costs; the offer's label shows it

    // ---- power-up modes ----
    bool isSpeedUpMode = false;            // speed-up on: branch colours do not kill
    bool isSpeedUpPowerUpVisible = false;  // set with the speed-up; hides speed-up items meanwhile
    float speedUpResetCounter = 0;         // length parameter of the speed-up mode
    bool isMagnetMode = false;             // magnet on: collectibles fly to the figure
    float magnetResetCounter = 0;          // length parameter of the magnet mode
    float magnetModeRadius = 10;           // pull radius in units; editor data
    bool isShieldMode = false;             // shield on: branch colours do not kill
    float shieldResetCounter = 0;          // length parameter of the shield mode
    int collisonForFeedBack = 0;           // branches smashed during the current speed-up or shield
    // Special-cube flags: set on pick-up, cleared by the cubes.
    bool isGamePlayPowerUpMode = false;
    bool inBlackCubeActive = false;
    bool inColorCubeActive = false;
    bool inLazerCubeActive = false;

    // Branches passed correctly in this run.
    int totalTrueCollison = 0;

    // ---- feedback, power-up bars, shield bubble and colour themes (editor data) ----
    engine::Ref<FeedBackControl> feedBack;  // the feedback panels
    // [0] speed-up, [1] magnet, [2] shield bar (filled images); [3] to [5] their icons.
    std::vector<engine::Ref<engine::Image>> progressBarImage;
    std::vector<engine::Color> progressBarImageColor;  // the icons' warning tint, same order as the bars
    engine::Ref<engine::GameObject> powerShield;       // the bubble's look around the figure
    engine::Ref<engine::GameObject> powerShieldFx;     // its volume tagged "Shield"; active exactly while on
    std::vector<engine::Color> theamColorsStart;       // fog colour of each theme
    std::vector<engine::Color> theamColorsEnd;         // end colour of each theme (sky and far fog)
    engine::Material* levelDesingPrefabMat = nullptr;  // the scenery ("_FogColor", "_MidleColorEnd")
    engine::Material* skybox = nullptr;                // the sky ("_Tint")
    int theamColorIndex = -1;                          // the theme of this run, -1 before the first
    // The gift box's small and big amount of each kind.
    int smallKeyGift = 1, bigKeyGift = 3;
    int smallCoinGift = 5, bigCoinGift = 50;
    int smallDiamondGift = 1, bigDiamondGift = 5;
    // ---- special cubes ----
    // A special cube was picked up: sets its flag (one of inBlackCubeActive, inColorCubeActive,
    // inLazerCubeActive) and the slow mode that every special cube gives the carrier.
    void StartSpecialCube(bool GameManager::*activeFlag);
    // A special cube's effect has ended: clears its flag and the slow mode once no other special
    // cube acts.
    void SpecialCubeEnded(bool GameManager::*activeFlag);

    // ---- what the column reports ----
    // A branch passed correctly (by the figure, a shot or the black hole): one more towards the level.
    void AddCorrectPass() { totalTrueCollison += 1; }
    // A branch smashed by the speed-up or the shield: one more towards the streak reward.
    void AddSmashedBranch() { collisonForFeedBack += 1; }
    // The released segments slide away faster as the run goes on, never below `floor` seconds.
    void ShortenTrunkExistTime(float step, float floor);

    // ---- player colour and gifts (editor data) ----
    std::vector<engine::Color> playerMatColors;  // the player colours a colour change draws from
    engine::Material* playerMat = nullptr;       // the figure's colour material ("_BaseColor")
    int playerMatColorIndex = 0;                 // index of the last colour drawn
    float keyGiftFrequency = 0;                  // chance of the big gift of each kind
    float coinGiftFrequency = 0;
    float diamondGiftFrequency = 0;

    // The run state. Only the operations below change it.
    Ombrel::GameState GameState() const { return gameState_; }
    // The frame in which the run last stopped Playing (-1 before it ever did): what watches that
    // sleep between looks test to know the run stopped while they slept.
    int64_t LeftPlayingFrame() const { return leftPlayingFrame_; }

    // Readies a new run: pass count 0, state Prepare, power-up flags cleared, their counters loaded
    // from the stored durations. Called by the level builder on the scene's first frame.
    void PrepareGame();
    // Starts the run (state Playing); the figure starts running when it sees the change.
    void StartGame();
    // Handler of the figure's death: pauses the run.
    void PlayerController_PlayerDie();
    // Plays the game-over sound and sets Paused.
    void PauseGame();
    // The continue for diamonds: pays and counts down, or shows the not-enough-diamonds popup.
    void GetContinueGameDiamond();
    // The continue after a rewarded advertisement (isShowAds: it was completed, which adds diamonds;
    // false: none could be shown). Counts down to the continue.
    void GetContinueGameAds(bool isShowAds);
    // Back to Playing with the figure's flags and animation restored and all three power-ups on.
    void ContinueGame();
    // Gives the run up: plays the try-again sound, counts the run, sets GameOver, reloads 0.2 s later.
    void GameOver();
    // The level is completed: sets NewLevel.
    void NewLevelGame();
    // On to the next level: plays the achievements sound, counts the run, sets Prepare, reloads 0.1 s
    // later and reports the level-up screen and the level reached.
    void NextLevel();
    // Reloads the scene after `delay` seconds.
    void RestartGame(float delay);

    // Power-up activations (pick-ups and continue): start or extend the mode.
    void SpeedUpCollionController();
    void MagnetCollionController();
    void ShieldCollionController();

    // The countdowns, once per frame for each mode that is on: the bar drains by 1 / (counter x 10)
    // and the mode ends when it is empty.
    void SpeedUpProgressBarBackCounter();
    void MagnetProgressBarBackCounter();
    void ShieldProgressBarBackCounter();
    // Clears isSpeedUpPowerUpVisible 15 s after a speed-up ended.
    engine::Routine SpeedPowerUpVisible();

    // Picks this run's colour theme for the sky and the scenery.
    void ChangeGameAmbiance();
    // Gives the figure a new colour from playerMatColors, never the one it has.
    void ChangePlayerMaterialColor(engine::Color oldColor);
    // The streak reward at the end of a speed-up or shield: a panel and a prize by how many
    // branches were smashed (5, 15 and 20 or more).
    void ItemCallSkerlFeedBack(int collsionSkerl);
    // Opens a gift box: a random small or big amount of keys, coins or diamonds, with its panel.
    void GiveTheGift();

    // The per-frame power-up countdowns.
    void Update() override;
    // A component asleep until the magnet comes on (an item's magnet watch near the figure): it is
    // woken in the first frame the magnet is on, before the items' own updates.
    void WakeWhenMagnetOn(engine::Component& sleeper);

    // Analytics reports.
    void LogAchieveLevelEvent();
    void LogOpeningGameScaneEvent(const std::string& scaneID);
    void LogOpeningGameStateScaneEvent(const std::string& scaneID, const std::string& level);
    // The item progress panel's completed feature tier, and the rewarded-advertisement buttons'
    // press and completion ("DiamondsGift", "LostGame", "PrizeKeys").
    static void LogUnlockedAchievementEvent(const std::string& description);
    static void LogAdClickButtonEvent(const std::string& buttonID);
    static void LogAdWatchComplateEvent(const std::string& buttonID);

    // Removes an older game manager that still exists, becomes Instance, starts the analytics.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Coming back to the front restarts the analytics session.
    void OnApplicationPause(bool paused) override;

    // Timed routines.
    engine::Routine Countdown(int seconds);
    engine::Routine CRRestartGame(float delay);
    // The conveyor: releases passed segments at each check (all of them quickly after GameOver).
    engine::Routine MoveAllTrunk();
    // Slides one released segment along -x for trunkExistTime seconds, then removes it.
    engine::Routine MoveOneTrunk(engine::Ref<engine::GameObject> trunk);

private:
    // Stores the new state, then raises GameStateChanged; nothing when the state is unchanged.
    void SetGameState(Ombrel::GameState value);
    // Reports an app activation, starting the analytics service first when needed.
    static void StartAnalytics();
    // Hides the offers, shows the countdown panel and starts the countdown.
    void BeginContinueCountdown();

    // Releases, in order from index i, every segment the carrier is more than a unit past;
    // returns the index of the first one not yet due.
    size_t ReleasePassedTrunks(LevelCreationManager& column, size_t i);

    // Sets the player colour for the run from the level record.
    void PreparePlayerColor();

    // Power-up bars: the image at index (bars 0-2, icons 3-5), or nullptr.
    engine::Image* Bar(size_t index) const;
    // A full bar and a white icon.
    void Refill(size_t powerUp);
    // The icon in the power-up's warning colour.
    void Warn(size_t powerUp);
    // One frame of a countdown: false when the bar was already empty (the mode ends).
    bool Drain(size_t powerUp, float counter);
    // The icon turns to its warning colour once the bar is half empty.
    void AfterDrain(size_t powerUp);
    // Magnet and shield: lengthen the counter, or set it to the cap; the panel's seconds (-1 at the cap).
    int ExtendUpToCap(float& counter, float duration);
    // The shield bubble's look and its effect.
    void SetShieldShown(bool shown);
    // The shield's activation; announce: show its panel (and sound) as a pick-up does.
    void ActivateShield(bool announce);

    Ombrel::GameState gameState_ = Ombrel::GameState::Prepare;
    int64_t leftPlayingFrame_ = -1;
    // Set once the last segment has been released after GameOver: sliding ones go at once.
    bool stopMoveTrunk = false;
    // The speed-up's last tenth has already handed the figure over to the shield (announced once).
    bool shieldHandedOver_ = false;
    engine::Subscription playerDieSubscription_;
    static constexpr size_t MAGNET_SLEEPERS_ROOM = 512;
    std::vector<engine::Ref<engine::Component>> magnetSleepers_;
};

}  // namespace Ombrel
