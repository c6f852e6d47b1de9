// The game manager's player colour and gift boxes. The gift panels and the colour themes come with
// the feedback screens; until then a gift is credited without its panel.
#include "engine/Random.h"
#include "flow/GameNames.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"

namespace Ombrel {

namespace {

// Small and big gift of each kind.
constexpr int SMALL_KEY_GIFT = 1, BIG_KEY_GIFT = 3;
constexpr int SMALL_COIN_GIFT = 5, BIG_COIN_GIFT = 50;
constexpr int SMALL_DIAMOND_GIFT = 1, BIG_DIAMOND_GIFT = 5;

}  // namespace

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
    if (kind == 0) {
        if (auto* keys = KeyManager::Instance->Get())
            keys->AddKeys(r <= keyGiftFrequency ? BIG_KEY_GIFT : SMALL_KEY_GIFT);
    } else if (kind == 1) {
        if (auto* coins = CoinManager::Instance->Get())
            coins->AddCoins(r <= coinGiftFrequency ? BIG_COIN_GIFT : SMALL_COIN_GIFT);
    } else {
        if (auto* diamonds = DiamondManager::Instance->Get())
            diamonds->AddDimonds(r <= diamondGiftFrequency ? BIG_DIAMOND_GIFT : SMALL_DIAMOND_GIFT);
    }
}

}  // namespace Ombrel
