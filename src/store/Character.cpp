/*
 * Unlocks characters for coins and keeps the result in the settings under the upper-cased name.
 */
#include "store/Character.h"

#include <cctype>

#include "platform/Registry.h"
#include "store/CoinManager.h"

namespace Ombrel {

namespace {

std::string UpperCase(std::string text) {
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void Character::Awake() {
    characterName = UpperCase(characterName);
}

std::string Character::StoredKey() const {
    // Upper-casing here gives the same key before and after Awake.
    return UpperCase(characterName);
}

bool Character::IsUnlocked() const {
    return isFree || platform::Registry().settings->GetInt(StoredKey(), 0) == UNLOCKED;
}

bool Character::Unlock() {
    // An unlocked or free character is never charged for.
    if (IsUnlocked()) return true;
    CoinManager* coins = CoinManager::Instance->Get();
    if (!coins || coins->Coins() < price) return false;
    platform::SettingsStore& settings = *platform::Registry().settings;
    // The unlock is saved before the coins are taken.
    settings.SetInt(StoredKey(), UNLOCKED);
    settings.Save();
    coins->RemoveCoins(price);
    return true;
}

}  // namespace Ombrel
