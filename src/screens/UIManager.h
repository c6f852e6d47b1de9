#pragma once
// The screen controller: owns every panel of the interface and decides which of them shows,
// following the run's state. The start screen with its menu, the run's HUD, the game-over screen
// with its continue offers, the level-up screen with its prize chest, the settings, customize,
// prize-machine, reward and share panels, the daily-reward button and the rewarded-advertisement
// buttons. Every frame it refreshes the counters, the level progress (which completes a level) and
// the attention marks. Built anew with every scene load; starts on the start screen.
#include <array>
#include <string>

#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "flow/GameState.h"
#include "screens/AppInfo.h"

namespace Ombrel {

class CharacterManager;
class GameManager;
class LevelCreationManager;
class PrizeMachine;
class RewardUIController;

class UIManager : public engine::Component {
public:
    // Seconds from the figure's death to the game-over screen, and from a completed level to the
    // level-up screen.
    static constexpr float GAME_OVER_UI_DELAY = 0.5f;
    static constexpr float LEVEL_UP_UI_DELAY = 2.5f;
    // Seconds before the share panel opens.
    static constexpr float SHARE_UI_DELAY = 0.6f;
    // The settings toggle's confirming buzz.
    static constexpr int TOGGLE_VIBRATION_MS = 60;
    // The rewarded diamonds advertisement gives 5..14 diamonds.
    static constexpr int AD_DIAMONDS_MIN = 5, AD_DIAMONDS_MAX_EXCLUSIVE = 15;
    // Reward classes of the reward panel.
    static constexpr int REWARD_COINS = 0, REWARD_DIAMONDS = 1;
    // Levels that end a feature tier of the item progress panel, and the tiers' count.
    static constexpr int LEVELS_PER_TIER = 5;
    static constexpr int ITEM_TIERS = 10;
    // Characters the attention mark looks at.
    static constexpr int CHARACTER_TILES = 15;

    // ---- collaborators (editor data) ----
    engine::Ref<GameManager> gameManager;
    engine::Ref<LevelCreationManager> levelCreationManager;
    engine::Ref<CharacterManager> characterManager;
    engine::Ref<RewardUIController> rewardUIController;  // on rewardUI
    engine::Ref<PrizeMachine> prizeMachine;              // on prizeUI
    AppInfo appInfo;                                     // store and social links

    // ---- start screen ----
    engine::Ref<engine::GameObject> header, title, playButton, homeButtons, dailyRewardBtn, watchForCoinsBtn,
        bonusGiftBoxButton, leaderboardBtn, startLevelBar;
    engine::Ref<engine::Text> dailyRewardBtnText;
    // ---- counters ----
    engine::Ref<engine::Text> bestScore, coinText, diamondText, keys, prizeMachineCount, currentLevel, score;
    // ---- attention marks ----
    engine::Ref<engine::GameObject> prizeUIDangerMark, customizeDangerMark, itemProgressPanelDangerMark;
    // ---- menu panels ----
    engine::Ref<engine::GameObject> settingsUI, customizeUI, prizeUI, rewardUI, shareUI;
    // ---- settings buttons: of each pair exactly one shows ----
    engine::Ref<engine::GameObject> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn, vibrationOnBtn,
        vibrationOffBtn, colorPatternsOnBtn, colorPatternsOffBtn;
    // ---- run HUD ----
    engine::Ref<engine::GameObject> gameProgressBar, gameUiLevelBar;
    engine::Ref<engine::Image> gameUiLevelProgressBar;
    engine::Ref<engine::Text> gameUiCurrentLevel, levelCompletCount;
    engine::Ref<engine::GameObject> boost, magnet, Shield, boostLock, magnetLock, ShieldLock;
    engine::Ref<engine::GameObject> itemProgressPanel;
    // One per feature tier: child 0 the "unlocked" mark, child 1 the fill image.
    std::array<engine::Ref<engine::GameObject>, ITEM_TIERS> itemProgressBar{};
    // ---- game over ----
    engine::Ref<engine::GameObject> gameOverPanel, continueCounterPanel, notEnoughDiamondsPopup,
        newBestScorePanel;
    engine::Ref<engine::Text> continueCounterText, gameOverSkerlNumber, gameOverTempBestScore,
        newBestScoreText;
    engine::Ref<engine::RectTransform> skerlAndGameScorePanel, shareContent;
    // ---- level up ----
    engine::Ref<engine::GameObject> levelUpPanel, prizeChestClose, prizeChestOpen, prizeSunBrust,
        newBestScoreLevelUpPanel;
    engine::Ref<engine::Text> skerlMatchLevelUp, bestScoreLevelUp, newBestScoreLevelUp;
    engine::Ref<engine::RectTransform> skerlAndGameScoreLevelUpPanel;

    // The game-over screen is up: closing a menu panel then leaves the home buttons hidden.
    bool isGameOverScaneOpen = false;
    // The level-up chest has opened: only then does the next-level button act.
    bool isOpenPrizeChest = false;
    // The item progress panel was opened or closed in this scene.
    bool dangerMarkControl = false;

    void OnEnable() override;
    void OnDisable() override;
    // First frame: every panel put away, then the start screen.
    void Start() override;
    // Counters, level progress, daily-reward text, settings pairs, attention marks.
    void Update() override;

    // ---- buttons ----
    void StartGame();
    // Both give the run up.
    void EndGame();
    void RestartGame();
    // Acts only once the level-up chest has opened.
    void NextLevelButton();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowCustomızeUI();
    void HideCustomızeUI(engine::GameObject* popup);
    void ShowPrizeUI();
    void HidePrizeUI(engine::GameObject* popup);
    void ShowRewardUI(int reward, int rewardClass);
    void HideRewardUI();
    void GrabDailyReward(int rewardClass);
    void WatchAdForDiamonds();
    void WatchAdForLostGame();
    void WatchAdForPrizeKeys();
    void HideNotEnoughDiamondsPopup();
    void ShowShareUI();
    void HideShareUI();
    void ShowLeaderboardUI();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    // Colour-blind play: a pattern per branch colour, on the branches and on the figure.
    void ToggleColorPatterns();
    void RateApp();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void ButtonClickSound();
    void OpenItemProgressPanel();
    void CloseItemProgressPanel();

    // ---- screens ----
    void Reset();
    void ShowStartUI();
    void ShowWatchForCoinsBtn();
    void ShowDailyRewardBtn();
    void ShowGameUI();
    void ShowGameOverUI();
    void ShowLevelUpUI();
    static bool IsPremiumFeaturesEnabled();

    // ---- per-frame parts ----
    void LevelProgressBarController();
    void ItemProgressControll();
    void PastItemProgressBar(int validProgress);
    void ItemProgressPanelDangerMarkControl();
    void DangerMarksControl();
    void DangerMarksControlCharacter();
    void OnScoreUpdated(int newScore);

    // The daily-reward button's text for a time left (whole days are not shown).
    static std::string RewardCountdownText(long long secondsLeft);
    // A count-up value with the leading zeros chosen by the final value.
    static std::string PaddedCount(int value, int finalValue);

    // Shows or hides a panel when it is set (it reads null once its scene is gone).
    static void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown);

    // Timed routines.
    engine::Routine DelayShowShare(float seconds);
    engine::Routine SkerlCollsionBestScoreCounter();
    engine::Routine LevelUpPrizeActive();

private:
    void GameManager_GameStateChanged(GameState newState, GameState oldState);
    void OnCompleteRewardedAdToEarnDiamonds();
    void OnCompleteRewardedAdPlayGame();
    void OnCompleteRewardedAdPrize();
    engine::Routine ShowGameOverUIAfter(float seconds);
    engine::Routine ShowLevelUpUIAfter(float seconds);
    // The count-up shared by the game-over and level-up screens; ends with the new best score.
    engine::Routine CountUpScore(engine::Ref<engine::Text> counter, engine::Ref<engine::Text> plusText,
                                 engine::Ref<engine::GameObject> newBestPanel,
                                 engine::Ref<engine::Text> newBestText);
    void RefreshCounters();
    void RefreshDailyRewardButton();
    void RefreshSettingsButtons();
    static void OpenLink(const std::string& url);
    engine::Ref<engine::Animator> scoreAnimator, dailyRewardAnimator;  // found on the first frame

    const char* dailyRewardTrigger_ = nullptr;  // the daily-reward button's last trigger
    engine::Subscription stateChanged_, scoreUpdated_;
    // One completion handler per advertisement kind, attached until its completion.
    engine::Subscription diamondsAd_, lostGameAd_, prizeKeysAd_;
};

}  // namespace Ombrel
