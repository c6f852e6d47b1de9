/*
 * Keeps the choice of character as a bare index in the settings store and looks up the matching
 * Character on demand.
 */
#include "store/CharacterManager.h"

#include "platform/Registry.h"
#include "store/Character.h"
#include "store/LongLivedService.h"

namespace Ombrel {

void CharacterManager::Awake() {
    ClaimInstance(*this);
}

int CharacterManager::CurrentCharacterIndex() const {
    return platform::Registry().settings->GetInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::CurrentCharacterIndex(int value) {
    platform::SettingsStore& settings = *platform::Registry().settings;
    settings.SetInt(CURRENT_CHARACTER_KEY, value);
    settings.Save();
}

Character* CharacterManager::CurrentCharacter() const {
    int index = CurrentCharacterIndex();
    // The index comes from the store, which may hold anything: check it before using it.
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) return nullptr;
    // An empty entry or an object without a Character also ends in nullptr, so callers must test
    // the result even for an index in range.
    engine::GameObject* object = characters[static_cast<size_t>(index)].Get();
    return object ? object->GetComponent<Character>() : nullptr;
}

}  // namespace Ombrel
