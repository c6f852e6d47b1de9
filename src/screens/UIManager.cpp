// The screen controller's flow: set-up, the start screen, the reaction to the run's state, the menu
// panels, the settings toggles, the links and the click sound.
#include "screens/UIManager.h"

#include "store/ColorPatterns.h"

#include <string>

#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "platform/Registry.h"
#include "screens/AdCalls.h"
#include "screens/FeedBackCalls.h"
#include "screens/PremiumFeaturesManager.h"
#include "store/CharacterManager.h"
#include "store/ColorPatterns.h"
#include "store/DailyRewardController.h"
#include "store/LevelManager.h"
#include "store/ScoreManager.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"

namespace Ombrel {

namespace {

// The manager is looked up on each call, and with none alive the event is dropped.
void LogScreen(const std::string& name) {
    if (GameManager* gm = GameManager::Instance->Get()) gm->LogOpeningGameScaneEvent(name);
}

// A null object or one without an animator gives an empty reference, so callers test only the
// result.
engine::Ref<engine::Animator> AnimatorOf(const engine::GameObject* go) {
    return engine::Ref<engine::Animator>(go ? go->GetComponent<engine::Animator>() : nullptr);
}

}  // namespace

void UIManager::SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.Get()) go->SetActive(shown);
}

// Without a manager instance the answer is false, so premium buttons stay hidden rather than
// depend on load order.
bool UIManager::IsPremiumFeaturesEnabled() {
    PremiumFeaturesManager* premium = PremiumFeaturesManager::Instance->Get();
    return premium && premium->enablePremiumFeatures;
}

// Both handlers capture this, so they may live only while the component is enabled; OnDisable
// drops them. The subscriptions must stay in the members, as OnDisable has no other hold on them.
void UIManager::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
    scoreUpdated_ = ScoreManager::ScoreUpdated->Subscribe([this](int newScore) { OnScoreUpdated(newScore); });
}

void UIManager::OnDisable() {
    stateChanged_.Reset();
    scoreUpdated_.Reset();
}

void UIManager::Start() {
    // The character list is the live service's (a later scene load's copy has removed itself).
    if (!characterManager) characterManager = *CharacterManager::Instance;
    // The score is a text reference, so the animator is sought on the object that carries it.
    // OnScoreUpdated plays it later and does nothing if none was found here.
    scoreAnimator = AnimatorOf(score ? &score->gameObject() : nullptr);
    dailyRewardAnimator = AnimatorOf(dailyRewardBtn.Get());
    isGameOverScaneOpen = false;
    isOpenPrizeChest = false;
    dangerMarkControl = false;
    // Reset must come first: it hides what ShowStartUI then shows. It also needs characterManager
    // set above, because its character check returns at once without one.
    Reset();
    ShowStartUI();
}

void UIManager::StartGame() {
    if (gameManager) gameManager->StartGame();
}

void UIManager::EndGame() {
    if (gameManager) gameManager->GameOver();
}

void UIManager::RestartGame() {
    EndGame();
}

void UIManager::NextLevelButton() {
    // The flag is set on the last line of LevelUpPrizeActive, after the score count-up, so a press
    // while the chest shakes or the score still counts does nothing.
    if (isOpenPrizeChest && gameManager) gameManager->NextLevel();
}

void UIManager::HideNotEnoughDiamondsPopup() {
    SetShown(notEnoughDiamondsPopup, false);
}

// Puts the interface in a known state whatever the scene file left visible. Nothing from the start
// screen remains shown, so ShowStartUI has to follow.
void UIManager::Reset() {
    isGameOverScaneOpen = false;
    for (auto* panel : {&settingsUI, &shareUI, &customizeUI, &rewardUI, &prizeUI, &header, &title})
        SetShown(*panel, false);
    SetShown(
        score ? engine::Ref<engine::GameObject>(&score->gameObject()) : engine::Ref<engine::GameObject>(),
        false);
    for (auto* part : {&playButton, &homeButtons, &dailyRewardBtn, &watchForCoinsBtn, &bonusGiftBoxButton})
        SetShown(*part, false);
    // Decided here for the whole scene: ShowStartUI and ShowGameUI leave this button as it is.
    SetShown(leaderboardBtn, IsPremiumFeaturesEnabled());
    for (auto* part : {&startLevelBar, &gameProgressBar, &gameUiLevelBar, &gameOverPanel,
                       &continueCounterPanel, &notEnoughDiamondsPopup, &newBestScorePanel, &levelUpPanel})
        SetShown(*part, false);
    // The chest starts closed, with its open picture and sunburst hidden below; LevelUpPrizeActive
    // later swaps them.
    SetShown(prizeChestClose, true);
    for (auto* part : {&prizeChestOpen, &prizeSunBrust, &newBestScoreLevelUpPanel, &itemProgressPanel,
                       &prizeUIDangerMark, &customizeDangerMark})
        SetShown(*part, false);
    // Must follow the loop that hides the marks, since this check only ever switches the customize
    // mark on. Run earlier, its result would be wiped.
    DangerMarksControlCharacter();
}

void UIManager::ShowStartUI() {
    isGameOverScaneOpen = false;
    for (auto* part : {&header, &title, &playButton, &homeButtons, &watchForCoinsBtn, &bonusGiftBoxButton})
        SetShown(*part, true);
    if (score) score->gameObject().SetActive(true);
    // The loop above showed the coins button unconditionally; this call hides it again unless an
    // advertisement can be offered.
    ShowWatchForCoinsBtn();
    ShowDailyRewardBtn();
    SetShown(startLevelBar, true);
    SetShown(gameProgressBar, false);
    SetShown(gameUiLevelBar, false);
}

void UIManager::ShowWatchForCoinsBtn() {
    // All three must hold: premium features on, an advertisement ready to show, and the coins
    // offer active. The tests stop at the first that fails.
    bool offered =
        IsPremiumFeaturesEnabled() && AdCalls::CanShowRewardedAd() && AdCalls::WatchAdToEarnCoins();
    SetShown(watchForCoinsBtn, offered);
    if (offered) {
        if (engine::Animator* animator = AnimatorOf(watchForCoinsBtn.Get()).Get())
            animator->SetTrigger("activate");
    }
}

// Hidden both when the controller is missing and when it is switched off.
void UIManager::ShowDailyRewardBtn() {
    DailyRewardController* daily = DailyRewardController::Instance->Get();
    SetShown(dailyRewardBtn, daily && !daily->disable);
}

// Turns each run state into screens. The two end screens open through delayed routines, so the
// banner and the logging are dealt with at once and the screen follows later.
void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
    switch (newState) {
        case GameState::Prepare:
            break;
        case GameState::Playing:
            // Playing is entered both from the start screen and by a continued run, so ShowGameUI
            // clears the leftovers of either.
            ShowGameUI();
            AdCalls::ShowBannerAds();
            break;
        case GameState::Paused: {
            if (gameManager) FeedBackCalls::AllCloseFeedBackPanel(*gameManager);
            // The game-over screen belongs to Paused, where the player may still continue. It
            // appears 0.5 s later, and its share panel another 0.6 s after that, about 1.1 s from
            // the pause.
            StartCoroutine(ShowGameOverUIAfter(GAME_OVER_UI_DELAY));
            AdCalls::HideBannerAds();
            // Level 0 is reported when there is no level service.
            int level = LevelManager::Instance->Get() ? LevelManager::Instance->Get()->Level() : 0;
            if (gameManager) {
                gameManager->LogOpeningGameScaneEvent("GameOverUI");
                gameManager->LogOpeningGameStateScaneEvent("GameOverUI", std::to_string(level));
            }
            break;
        }
        case GameState::PreGameOver:
        // No screen is opened for these two states; the game-over screen was already started by
        // Paused.
        case GameState::GameOver:
            AdCalls::HideBannerAds();
            break;
        case GameState::NewLevel:
            if (gameManager) FeedBackCalls::AllCloseFeedBackPanel(*gameManager);
            // The longer wait of 2.5 s leaves the completed level in view before the panel covers
            // it.
            StartCoroutine(ShowLevelUpUIAfter(LEVEL_UP_UI_DELAY));
            AdCalls::HideBannerAds();
            break;
    }
}

engine::Routine UIManager::ShowGameOverUIAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowGameOverUI();
}

engine::Routine UIManager::ShowLevelUpUIAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowLevelUpUI();
}

// ---- menu panels ----

void UIManager::ShowSettingsUI() {
    SetShown(settingsUI, true);
    SetShown(customizeUI, false);
    LogScreen("SettingsUI");
}

void UIManager::HideSettingsUI() {
    // The home buttons return only when the panel was opened from outside the game-over screen,
    // which keeps them hidden.
    SetShown(homeButtons, !isGameOverScaneOpen);
    SetShown(settingsUI, false);
    SetShown(customizeUI, false);
}

void UIManager::ShowCustomızeUI() {
    SetShown(settingsUI, false);
    SetShown(customizeUI, true);
    LogScreen("CustomizeUI");
}

void UIManager::HideCustomızeUI(engine::GameObject* popup) {
    SetShown(homeButtons, !isGameOverScaneOpen);
    SetShown(settingsUI, false);
    SetShown(customizeUI, false);
    // The popup comes from the button's own binding and may be null.
    if (popup) popup->SetActive(false);
    // Closing the panel counts as having seen the mark. A character's mark then stays off until
    // Reset looks again, while DangerMarksControl raises a power-up's mark again on the next frame
    // if it can still be afforded.
    SetShown(customizeDangerMark, false);
}

void UIManager::ShowPrizeUI() {
    SetShown(prizeUI, true);
    SetShown(settingsUI, false);
    SetShown(customizeUI, false);
    LogScreen("PrizeUI");
}

void UIManager::HidePrizeUI(engine::GameObject* popup) {
    SetShown(settingsUI, false);
    SetShown(customizeUI, false);
    SetShown(prizeUI, false);
    if (popup) popup->SetActive(false);
}

void UIManager::ShowLeaderboardUI() {
    platform::GameServices& services = *platform::Registry().gameServices;
    if (!services.IsInitialized()) {
        // A later press shows the leaderboard once the player is logged in.
        services.Initialize();
        return;
    }
    services.ShowLeaderboard();
    // Logged only when the board is really shown, not on a press that merely starts the login.
    LogScreen("LeaderBoardUI");
}

void UIManager::ShowShareUI() {
    StartCoroutine(DelayShowShare(SHARE_UI_DELAY));
}

void UIManager::HideShareUI() {
    SetShown(shareUI, false);
}

engine::Routine UIManager::DelayShowShare(float seconds) {
    co_await engine::Wait(seconds);
    // The captured screenshot and clip go to the share panel with the sharing service; the panel
    // offers the share message meanwhile.
    SetShown(shareUI, true);
}

// ---- settings ----

void UIManager::ToggleSound() {
    if (SoundManager* sounds = SoundManager::Instance->Get()) sounds->ToggleMute();
}

void UIManager::ToggleMusic() {
    if (SoundManager* sounds = SoundManager::Instance->Get()) sounds->ToggleMusic();
}

void UIManager::ToggleVibration() {
    // Switched before the buzz, so the buzz meets the new setting.
    if (SoundManager* sounds = SoundManager::Instance->Get()) sounds->ToggleVibration();
    // Buzzes only when vibration has just been switched on: a felt confirmation.
    Vibrator::Vibrate(TOGGLE_VIBRATION_MS);
}

void UIManager::ToggleColorPatterns() {
    ColorPatterns::Toggle();
}

// Each pair is driven by one value and its opposite, so both buttons of a pair can never show
// together. Update calls this while the settings panel is open, which is why the toggles don't
// refresh anything themselves.
void UIManager::RefreshSettingsButtons() {
    bool muted = SoundManager::IsMuted(), musicOff = SoundManager::IsMusicOff(),
         vibrationOff = SoundManager::IsVibrationOff();
    SetShown(soundOffBtn, muted);
    SetShown(soundOnBtn, !muted);
    SetShown(musicOffBtn, musicOff);
    SetShown(musicOnBtn, !musicOff);
    SetShown(vibrationOffBtn, vibrationOff);
    SetShown(vibrationOnBtn, !vibrationOff);
    bool patterns = ColorPatterns::IsOn();
    SetShown(colorPatternsOnBtn, patterns);
    SetShown(colorPatternsOffBtn, !patterns);
}

// ---- links and sound ----

void UIManager::OpenLink(const std::string& url) {
    // A link left empty in the editor makes its button do nothing.
    if (!url.empty()) platform::Registry().links->OpenUrl(url);
}

void UIManager::RateApp() {
    // Only the two mobile stores have a page to open; on any other platform the button has no
    // effect.
    switch (platform::Registry().application->Platform()) {
        case platform::RuntimePlatform::Android:
            OpenLink(appInfo.PLAYSTORE_LINK);
            break;
        case platform::RuntimePlatform::IOS:
            OpenLink(appInfo.APPSTORE_LINK);
            break;
        default:
            break;
    }
}

void UIManager::OpenFacebookPage() {
    OpenLink(appInfo.FACEBOOK_LINK);
}

void UIManager::OpenTwitterPage() {
    OpenLink(appInfo.TWITTER_LINK);
}

void UIManager::ButtonClickSound() {
    // The clip is named by a member pointer, so no SoundManager instance is needed here.
    SoundManager::Play(&SoundManager::button);
}

}  // namespace Ombrel
