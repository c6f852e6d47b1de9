// The screen controller's every-frame half: the counters, the level progress that completes a level,
// the run's HUD, the attention marks, the item progress panel, and the two score screens that end a
// run (game over with its count-up, level up with its prize chest).
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "flow/GameManager.h"
#include "level/LevelConfiguration.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "screens/FeedBackCalls.h"
#include "screens/ShakeAndBurst.h"
#include "screens/UIManager.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ScoreManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"

namespace Ombrel {

namespace {

// The identifier sent when a feature tier's last level is reached.
constexpr const char* TIER_IDS[UIManager::ITEM_TIERS] = {
    "GiftBox",   "ChangeColorPlayer", "Shield",    "Magnet",     "SpeedUP",
    "BlackCube", "ColorCube",         "LazerCube", "SwipeSkerl", "RotatePlayer"};
// Power-up duration steps (seconds) and the diamonds that make the customize mark show.
constexpr float MARK_STEPS[] = {0, 10, 20, 30, 40};
// Paired with MARK_STEPS by index, so both arrays must keep the same length and order: a power-up
// at 20 s needs 200 diamonds. A shorter price list would be read past its end.
constexpr int MARK_PRICES[] = {100, 150, 200, 250, 300};
// Seconds between two steps of the score count-up: 25 passes take 2.5 s.
constexpr float COUNT_STEP = 0.1f;
// Where the score panels go with and without the new-best panel.
constexpr engine::Vector2 GAME_OVER_SCORES_BEST{0, -145}, GAME_OVER_SCORES{0, -200};
constexpr engine::Vector2 SHARE_CONTENT_BEST{0, 165}, SHARE_CONTENT{0, 130};
// Here the new-best position is 50 below the plain one in value, while the game-over pair goes the
// other way, by 55.
constexpr engine::Vector2 LEVEL_UP_SCORES_BEST{0, -525}, LEVEL_UP_SCORES{0, -475};

// Falls back to level 1, not 0, so the labels and tier sums have a real level to work with when
// the service is missing.
int Level() {
    return LevelManager::Instance->Get() ? LevelManager::Instance->Get()->Level() : 1;
}
// The fallback of 0 also keeps the prize mark off, as that needs three keys.
int Keys() {
    return KeyManager::Instance->Get() ? KeyManager::Instance->Get()->Keys() : 0;
}
int Coins() {
    return CoinManager::Instance->Get() ? CoinManager::Instance->Get()->Coins() : 0;
}
int Diamonds() {
    return DiamondManager::Instance->Get() ? DiamondManager::Instance->Get()->Diamonds() : 0;
}

// Assigns even when the text is unchanged; for counters set every frame, SetCount avoids that.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
}

// A count after a prefix ("Score 12"), written only when it changed: the counters are set every
// frame and change seldom.
void SetCount(const engine::Ref<engine::Text>& text, std::string_view prefix, int value) {
    engine::Text* t = text.Get();
    if (!t) return;
    // Built on the stack, so an unchanged counter costs no allocation. The prefix is cut at 32
    // characters and an int needs at most 11, so 64 always holds both and to_chars cannot run out
    // of room.
    char buffer[64];
    size_t length = prefix.copy(buffer, 32);
    char* end = std::to_chars(buffer + length, buffer + sizeof buffer, value).ptr;
    // Neither copy nor to_chars ends the text with a zero, so the length comes from the end
    // pointer: "Score " and 12 give 8 characters.
    std::string_view now(buffer, static_cast<size_t>(end - buffer));
    if (t->text != now) t->text.assign(now);
}

// A missing object or too few children is ignored, so a tier bar left unset in the editor does no
// harm.
void SetChildShown(const engine::Ref<engine::GameObject>& go, size_t child, bool shown) {
    engine::GameObject* parent = go.Get();
    if (!parent || parent->transform().children().size() <= child) return;
    parent->transform().children()[child]->gameObject().SetActive(shown);
}

// Same rule as SetChildShown, and a child without an image is skipped too.
void SetChildFill(const engine::Ref<engine::GameObject>& go, size_t child, float fill) {
    engine::GameObject* parent = go.Get();
    if (!parent || parent->transform().children().size() <= child) return;
    if (auto* image = parent->transform().children()[child]->gameObject().GetComponent<engine::Image>())
        image->SetFillAmount(fill);
}

void SetPanelPosition(const engine::Ref<engine::RectTransform>& rect, engine::Vector2 at) {
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = at;
}

}  // namespace

// ---- every frame ----

void UIManager::Update() {
    RefreshCounters();
    PlayerController* figure = gameManager ? gameManager->playerController.Get() : nullptr;
    // Progress is measured only while the figure runs. That is what stops a completed level from
    // being added again on the next frame.
    if (figure && figure->isPlayerRunning) LevelProgressBarController();
    RefreshDailyRewardButton();
    // The settings are read again only while their panel is open; nobody sees the buttons
    // otherwise.
    if (settingsUI && settingsUI->activeSelf()) RefreshSettingsButtons();
    ItemProgressPanelDangerMarkControl();
    DangerMarksControl();
}

void UIManager::RefreshCounters() {
    ScoreManager* scores = ScoreManager::Instance->Get();
    SetCount(bestScore, "", scores ? scores->HighScore() : 0);
    SetCount(coinText, "", Coins());
    SetCount(diamondText, "", Diamonds());
    SetCount(keys, "", Keys());
    // Whole turns of the prize machine at three keys each, rounded down: 8 keys show "x2".
    // DangerMarksControl uses the same price of three.
    SetCount(prizeMachineCount, "x", Keys() / 3);
    SetCount(score, "Score ", scores ? scores->Score() : 0);
    SetCount(currentLevel, "Level ", Level());
}

// The new score is ignored: RefreshCounters writes the number each frame, and this only plays the
// animation.
void UIManager::OnScoreUpdated(int) {
    if (engine::Animator* animator = scoreAnimator.Get()) animator->Play("NewScore");
}

void UIManager::LevelProgressBarController() {
    SetCount(gameUiCurrentLevel, "Level ", Level());
    const LevelConfiguration* level = levelCreationManager ? levelCreationManager->level : nullptr;
    if (!gameManager || !level) return;
    int count = gameManager->totalTrueCollison;
    int target = level->levelForCompleteBranch;
    // With 7 of 10 passes the bar stands at 0.7; the casts keep the division from rounding down to
    // 0. A target of 0 goes to the other branch, so it is never divided by.
    if (count < target) {
        if (gameUiLevelProgressBar)
            gameUiLevelProgressBar->SetFillAmount(static_cast<float>(count) / static_cast<float>(target));
    } else {
        // Passes can come several in one frame (laser shots, a black hole's hand-over), so a count
        // that steps over the target completes the level too. The figure stops running here, so a
        // level completes once.
        if (LevelManager* levels = LevelManager::Instance->Get()) levels->AddLevel(1);
        if (gameUiLevelProgressBar) gameUiLevelProgressBar->SetFillAmount(0);
        if (PlayerController* figure = gameManager->playerController.Get()) figure->NewLevelGamePrepare();
    }
    // Both numbers were copied before the level was added, so the completing frame still shows the
    // finished level's count, for example "11/10".
    SetText(levelCompletCount, std::to_string(count) + "/" + std::to_string(target));
}

// Runs on every entry into Playing, so it hides the parts of both the start screen and the
// game-over screen, whichever was up.
void UIManager::ShowGameUI() {
    isGameOverScaneOpen = false;
    SetShown(header, true);
    if (score) score->gameObject().SetActive(true);
    SetShown(gameProgressBar, true);
    SetShown(gameUiLevelBar, true);
    for (auto* part :
         {&title, &playButton, &homeButtons, &dailyRewardBtn, &watchForCoinsBtn, &bonusGiftBoxButton,
          &startLevelBar, &gameOverPanel, &continueCounterPanel, &notEnoughDiamondsPopup, &newBestScorePanel})
        SetShown(*part, false);
    // The game-over screen's share card goes with it: a continued run is not played behind it.
    SetShown(shareUI, false);
    // Without a level configuration all three power-ups count as inactive and their locks show.
    const LevelConfiguration* level = levelCreationManager ? levelCreationManager->level : nullptr;
    bool speedUp = level && level->isSpeedUpActive, magnetOn = level && level->isMagnetActive,
         shield = level && level->isShieldActive;
    // Each power-up shows either its button or its lock, chosen by one flag.
    SetShown(boost, speedUp);
    SetShown(boostLock, !speedUp);
    SetShown(magnet, magnetOn);
    SetShown(magnetLock, !magnetOn);
    SetShown(Shield, shield);
    SetShown(ShieldLock, !shield);
}

// ---- attention marks ----

void UIManager::ItemProgressPanelDangerMarkControl() {
    int level = Level();
    // True on levels 5, 10, 15 and so on up to 50. The upper limit keeps level 55 out, as there is
    // no eleventh tier.
    bool tierEnd =
        level >= LEVELS_PER_TIER && level <= LEVELS_PER_TIER * ITEM_TIERS && level % LEVELS_PER_TIER == 0;
    // Once the panel has been opened or closed the mark stays off for this scene; Start clears the
    // flag for the next.
    SetShown(itemProgressPanelDangerMark, tierEnd && !dangerMarkControl);
}

// The prize mark is set both ways every frame, but the customize mark is only ever switched on
// here. Reset and HideCustomızeUI are what put it out.
void UIManager::DangerMarksControl() {
    SetShown(prizeUIDangerMark, Keys() >= 3);
    const LevelConfiguration* level = levelCreationManager ? levelCreationManager->level : nullptr;
    if (!level) return;
    // A missing manager yields -1, which equals none of the steps, so its row raises no mark.
    auto seconds = [](auto* manager, auto read) { return manager ? (manager->*read)() : -1.0f; };
    const struct {
        bool enabled;
        float duration;
    } rows[] = {
        {level->isSpeedUpActive,
         seconds(SpeedUpSecondManager::Instance->Get(), &SpeedUpSecondManager::SpeedUpSecond)},
        {level->isShieldActive,
         seconds(ShieldSecondManager::Instance->Get(), &ShieldSecondManager::ShieldSecond)},
        {level->isMagnetActive,
         seconds(MagnetSecondManager::Instance->Get(), &MagnetSecondManager::MagnetSecond)},
    };
    for (const auto& row : rows) {
        if (!row.enabled) continue;
        // The duration must equal a step exactly, which whole seconds can do in a float. At 20 s
        // the mark needs 200 diamonds, and 199 leave it as it was; a duration outside the table,
        // such as 50, raises nothing.
        for (size_t i = 0; i < std::size(MARK_STEPS); ++i)
            if (row.duration == MARK_STEPS[i] && Diamonds() >= MARK_PRICES[i])
                SetShown(customizeDangerMark, true);
    }
}

// Looks for a locked character the player can pay for in coins. Reset calls it once, so coins
// earned later don't raise the mark until the next Reset.
void UIManager::DangerMarksControlCharacter() {
    CharacterManager* characters = characterManager.Get();
    if (!characters) return;
    // Bounded by the list as well: with 12 characters it stops at 12, not 15.
    int tiles = std::min<int>(CHARACTER_TILES, static_cast<int>(characters->characters.size()));
    for (int i = 0; i < tiles; ++i) {
        engine::GameObject* go = characters->characters[static_cast<size_t>(i)].Get();
        Character* c = go ? go->GetComponent<Character>() : nullptr;
        if (c && !c->IsUnlocked() && Coins() >= c->price) {
            SetShown(customizeDangerMark, true);
            // One affordable character is enough, so the rest need no look.
            return;
        }
    }
}

// ---- item progress panel ----

void UIManager::OpenItemProgressPanel() {
    SetShown(itemProgressPanel, true);
    // Set so that the next Update doesn't bring back the mark hidden on the line below.
    dangerMarkControl = true;
    SetShown(itemProgressPanelDangerMark, false);
    // The bars are brought up to date only here, at opening, not every frame.
    ItemProgressControll();
    if (gameManager) gameManager->LogOpeningGameScaneEvent("AchievementUI");
}

void UIManager::CloseItemProgressPanel() {
    SetShown(itemProgressPanel, false);
    // Closing sets the flag as well. ShowLevelUpUI hides the panel directly and leaves the flag as
    // it was.
    dangerMarkControl = true;
}

// Takes the number of finished tiers and gives each a full bar and its "unlocked" mark. The second
// limit keeps a larger number inside the array.
void UIManager::PastItemProgressBar(int validProgress) {
    for (int i = 0; i < validProgress && i < ITEM_TIERS; ++i) {
        SetChildFill(itemProgressBar[static_cast<size_t>(i)], 1, 1);
        SetChildShown(itemProgressBar[static_cast<size_t>(i)], 0, true);
    }
}

void UIManager::ItemProgressControll() {
    int level = Level();
    // Past level 50 every tier is finished. This return is needed, since level 51 would give k =
    // 10 below, one beyond the last bar.
    if (level > LEVELS_PER_TIER * ITEM_TIERS) {
        PastItemProgressBar(ITEM_TIERS);
        return;
    }
    // Subtracting 1 keeps a tier's last level in its own tier: levels 1 to 5 give 0, level 7 gives
    // 1 and level 50 gives 9. Levels below 1 are held at tier 0.
    int k = level < 1 ? 0 : (level - 1) / LEVELS_PER_TIER;
    PastItemProgressBar(k);
    const auto& tier = itemProgressBar[static_cast<size_t>(k)];
    // The share of the current tier that is done: level 7 is 2 of 5, so 0.4, and level 10 fills
    // its bar completely.
    SetChildFill(tier, 1, static_cast<float>(level - LEVELS_PER_TIER * k) / LEVELS_PER_TIER);
    // True only on a tier's last level, such as 10 with k = 1. The event goes out each time the
    // panel is opened on such a level.
    if (level == LEVELS_PER_TIER * k + LEVELS_PER_TIER) {
        SetChildShown(tier, 0, true);
        if (gameManager) gameManager->LogUnlockedAchievementEvent(TIER_IDS[k]);
    }
}

// ---- game over and level up ----

std::string UIManager::PaddedCount(int value, int finalValue) {
    // The zeros depend on the final value, not on the current one: a final 7 gives "007", while on
    // the way to 12 a 3 reads "03" and the end "012". From 100 up nothing is added.
    std::string digits = std::to_string(value);
    if (finalValue < 10) return "00" + digits;
    if (finalValue < 100) return "0" + digits;
    return digits;
}

void UIManager::ShowGameOverUI() {
    SetShown(gameOverPanel, true);
    // Tells the settings and customize panels to leave the home buttons hidden when they close.
    isGameOverScaneOpen = true;
    SetShown(header, true);
    SetShown(startLevelBar, true);
    SetShown(title, false);
    if (score) score->gameObject().SetActive(false);
    // The new-best panel goes too, so one left from an earlier game over doesn't show;
    // CountUpScore brings it back if earned.
    for (auto* part : {&playButton, &homeButtons, &dailyRewardBtn, &watchForCoinsBtn, &bonusGiftBoxButton,
                       &gameProgressBar, &gameUiLevelBar, &continueCounterPanel, &notEnoughDiamondsPopup,
                       &newBestScorePanel})
        SetShown(*part, false);
    // The two routines run side by side, so the share panel opens after 0.6 s even if the score is
    // still counting.
    StartCoroutine(DelayShowShare(SHARE_UI_DELAY));
    StartCoroutine(SkerlCollsionBestScoreCounter());
}

// The references are taken by value so the coroutine keeps its own copies across its waits;
// references to the caller's arguments could be gone by then.
engine::Routine UIManager::CountUpScore(engine::Ref<engine::Text> counter, engine::Ref<engine::Text> plusText,
                                        engine::Ref<engine::GameObject> newBestPanel,
                                        engine::Ref<engine::Text> newBestText) {
    ScoreManager* scores = ScoreManager::Instance->Get();
    // Score, best and pass count are fixed before the first wait, so nothing that changes
    // meanwhile can shift the goal. A score of 40 and 3 passes count 41, 42, 43.
    int base = scores ? scores->Score() : 0;
    int best = scores ? scores->HighScore() : 0;
    int count = gameManager ? gameManager->totalTrueCollison : 0;
    int finalValue = base + count;
    for (int i = 0; i < count; ++i) {
        SetText(counter, PaddedCount(base + i + 1, finalValue));
        SoundManager::Play(&SoundManager::tick);
        co_await engine::Wait(COUNT_STEP);
    }
    SetText(plusText, "+" + std::to_string(count));
    // With no passes the loop never wrote the counter, so both texts get fixed zeros in place of
    // old contents.
    if (count == 0) {
        SetText(plusText, "+000");
        SetText(counter, "000");
    }
    // Equalling the best score is not a new best.
    if (best < finalValue) {
        // The manager is asked for again, because the pointer taken before the waits may no longer
        // be valid.
        if (ScoreManager* s = ScoreManager::Instance->Get()) s->AddScore(count);
        SoundManager::Play(&SoundManager::highScore);
        SetShown(newBestPanel, true);
        SetText(newBestText, "NEW BEST SCORE: " + std::to_string(finalValue));
    }
}

engine::Routine UIManager::SkerlCollsionBestScoreCounter() {
    ScoreManager* scores = ScoreManager::Instance->Get();
    int finalValue = (scores ? scores->Score() : 0) + (gameManager ? gameManager->totalTrueCollison : 0);
    // The same test as in CountUpScore, made ahead so the panels stand in their final places
    // before the counting starts. The two must agree, or the layout won't fit what is shown, and
    // it must precede the await, as CountUpScore may change the score.
    bool newBest = finalValue > (scores ? scores->HighScore() : 0);
    SetPanelPosition(skerlAndGameScorePanel, newBest ? GAME_OVER_SCORES_BEST : GAME_OVER_SCORES);
    SetPanelPosition(shareContent, newBest ? SHARE_CONTENT_BEST : SHARE_CONTENT);
    co_await CountUpScore(gameOverTempBestScore, gameOverSkerlNumber, newBestScorePanel, newBestScoreText);
}

void UIManager::ShowLevelUpUI() {
    SetShown(levelUpPanel, true);
    SetShown(header, true);
    SetShown(startLevelBar, true);
    SetShown(itemProgressPanel, false);
    SetShown(title, false);
    // The level-up panel has its own score text, so the running counter is put away.
    if (score) score->gameObject().SetActive(false);
    for (auto* part : {&playButton, &homeButtons, &dailyRewardBtn, &watchForCoinsBtn, &bonusGiftBoxButton,
                       &gameProgressBar, &gameUiLevelBar})
        SetShown(*part, false);
    StartCoroutine(LevelUpPrizeActive());
}

// The steps run strictly in turn: shake, open, prize, score, then the next-level button. Moving a
// step changes what the player can press and when.
engine::Routine UIManager::LevelUpPrizeActive() {
    SetShown(prizeChestClose, true);
    // Waits for the whole shake and swell, about 2.15 s. With the 2.5 s before the panel, the
    // chest opens some 4.65 s after the level is completed.
    co_await ShakeAndBurst(prizeChestClose);
    SetShown(prizeChestClose, false);
    SetShown(prizeChestOpen, true);
    const LevelConfiguration* level = levelCreationManager ? levelCreationManager->level : nullptr;
    // Without a level or manager no prize is given, but the score still counts up and the button
    // still comes alive.
    if (level && gameManager) {
        int amount = level->prizeAmount;
        // At most one prize is given, even with several flags set: keys come before coins, and
        // coins before diamonds.
        if (level->isPrizeKey) {
            FeedBackCalls::ShowLevelPrizeGift(*gameManager, 2, amount);
            if (KeyManager* k = KeyManager::Instance->Get()) k->AddKeys(amount);
        } else if (level->isPrizeCoin) {
            FeedBackCalls::ShowLevelPrizeGift(*gameManager, REWARD_COINS, amount);
            if (CoinManager* c = CoinManager::Instance->Get()) c->AddCoins(amount);
        } else if (level->isPrizeDiamond) {
            FeedBackCalls::ShowLevelPrizeGift(*gameManager, REWARD_DIAMONDS, amount);
            if (DiamondManager* d = DiamondManager::Instance->Get()) d->AddDimonds(amount);
        }
    }
    SetShown(prizeSunBrust, true);
    ScoreManager* scores = ScoreManager::Instance->Get();
    int finalValue = (scores ? scores->Score() : 0) + (gameManager ? gameManager->totalTrueCollison : 0);
    // Decided before the count-up for the same reason as on the game-over screen: CountUpScore may
    // add to the score.
    SetPanelPosition(skerlAndGameScoreLevelUpPanel, finalValue > (scores ? scores->HighScore() : 0)
                                                        ? LEVEL_UP_SCORES_BEST
                                                        : LEVEL_UP_SCORES);
    co_await CountUpScore(bestScoreLevelUp, skerlMatchLevelUp, newBestScoreLevelUpPanel, newBestScoreLevelUp);
    // Set only after the awaited count-up ends, so NextLevelButton can't leave the scene in the
    // middle of it. Start clears it.
    isOpenPrizeChest = true;
}

}  // namespace Ombrel
