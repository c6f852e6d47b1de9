// The game manager's look of a run and its random rewards: the colour theme, the player colour,
// the streak reward at the end of a speed-up or shield, and the gift boxes.
#include "engine/Random.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "screens/FeedBackControl.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"

namespace Ombrel {

namespace {

// Smashed branches a streak needs for each panel.
constexpr int GOOD_JOB_STREAK = 5, THAT_NICE_STREAK = 15, PERFECT_STREAK = 20;
enum PrizeClass { COINS = 0, DIAMONDS = 1 };  // any other class is keys

void Credit(int amount, int prizeClass) {
    if (prizeClass == DIAMONDS) {
        if (auto* diamonds = DiamondManager::Instance->Get()) diamonds->AddDimonds(amount);
    } else if (prizeClass == COINS) {
        if (auto* coins = CoinManager::Instance->Get()) coins->AddCoins(amount);
    } else {
        if (auto* keys = KeyManager::Instance->Get()) keys->AddKeys(amount);
    }
}

}  // namespace

void GameManager::ChangeGameAmbiance() {
    if (theamColorsEnd.empty() || theamColorsStart.size() < theamColorsEnd.size()) return;
    int k = engine::Random::Range(0, static_cast<int>(theamColorsEnd.size()));
    theamColorIndex = k;
    auto i = static_cast<size_t>(k);
    if (levelDesingPrefabMat) {
        levelDesingPrefabMat->SetColor(Prop::FOG_COLOR, theamColorsStart[i]);
        levelDesingPrefabMat->SetColor(Prop::MIDLE_COLOR_END, theamColorsEnd[i]);
    }
    if (skybox) skybox->SetColor(Prop::TINT, theamColorsEnd[i]);
}

void GameManager::ItemCallSkerlFeedBack(int collsionSkerl) {
    // Below five the count is kept and the next mode adds to it.
    if (collsionSkerl < GOOD_JOB_STREAK) return;
    LevelCreationManager* column = levelCreationManager.Get();
    if (!column || !column->level) return;
    const LevelConfiguration& level = *column->level;
    FeedBackControl* panels = feedBack.Get();
    int amount = 0, prizeClass = 0;
    if (collsionSkerl >= PERFECT_STREAK) {
        amount = level.perfectPrizeValue;
        prizeClass = level.perfectPrizeClass;
        if (panels) panels->ShowPerfectFeedBackPanel(amount, prizeClass);
    } else if (collsionSkerl >= THAT_NICE_STREAK) {
        amount = level.thatNicePrizeValue;
        prizeClass = level.thatNicePrizeClass;
        if (panels) panels->ShowThatNiceFeedBackPanel(amount, prizeClass);
    } else {
        amount = level.goodJobPrizeValue;
        prizeClass = level.goodJobPrizeClass;
        if (panels) panels->ShowGoodJobFeedBackPanel(amount, prizeClass);
    }
    collisonForFeedBack = 0;
    Credit(amount, prizeClass);
}

void GameManager::PreparePlayerColor() {
    LevelCreationManager* column = levelCreationManager.Get();
    if (!column || !column->level || !playerMat) return;
    const LevelConfiguration& level = *column->level;
    if (level.isPlayerColorChange) {
        ChangePlayerMaterialColor(playerMat->GetColor(Prop::BASE_COLOR));
        return;
    }
    // A level with a fixed colour names it by index; an index outside the list keeps the colour.
    if (level.playerColorIndex >= 0 && static_cast<size_t>(level.playerColorIndex) < level.playerColor.size())
        playerMat->SetColor(Prop::BASE_COLOR, level.playerColor[static_cast<size_t>(level.playerColorIndex)]);
}

void GameManager::ChangePlayerMaterialColor(engine::Color oldColor) {
    if (playerMatColors.empty() || !playerMat) return;
    int n = static_cast<int>(playerMatColors.size());
    int k = engine::Random::Range(0, n);
    playerMatColorIndex = k;
    engine::Color drawn = playerMatColors[static_cast<size_t>(k)];
    // The drawn colour may be the one the figure has: then the next one in the list, cyclically.
    if (engine::Color::Approximately(drawn, oldColor))
        drawn = playerMatColors[static_cast<size_t>((k + 1) % n)];
    playerMat->SetColor(Prop::BASE_COLOR, drawn);
}

void GameManager::GiveTheGift() {
    int kind = engine::Random::Range(0, 3);
    float r = engine::Random::value();
    FeedBackControl* panels = feedBack.Get();
    // The panel shows before the amount is credited.
    if (kind == 0) {
        int amount = r <= keyGiftFrequency ? bigKeyGift : smallKeyGift;
        if (panels) panels->ShowKeyGift(amount, false);
        if (auto* keys = KeyManager::Instance->Get()) keys->AddKeys(amount);
    } else if (kind == 1) {
        int amount = r <= coinGiftFrequency ? bigCoinGift : smallCoinGift;
        if (panels) panels->ShowCoinGift(amount, false);
        if (auto* coins = CoinManager::Instance->Get()) coins->AddCoins(amount);
    } else {
        int amount = r <= diamondGiftFrequency ? bigDiamondGift : smallDiamondGift;
        if (panels) panels->ShowDiamondGift(amount, false);
        if (auto* diamonds = DiamondManager::Instance->Get()) diamonds->AddDimonds(amount);
    }
}

}  // namespace Ombrel
