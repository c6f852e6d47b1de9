#pragma once
// The playable characters and the stored choice among them. One long-lived instance: the first copy
// lives through every scene load, a copy made by a later load removes its own object at creation.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"

namespace Ombrel {

class Character;

class CharacterManager : public engine::Component {
public:
    // The settings key of the chosen character's index.
    static constexpr const char* CURRENT_CHARACTER_KEY = "OMBREL_CURRENT_CHARACTER";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<CharacterManager>> Instance{};

    // Editor data: the character objects, each carrying a Character and the figure's look for it.
    // The screens address the first 15 entries.
    std::vector<engine::Ref<engine::GameObject>> characters;

    // The first copy becomes the instance; later copies remove themselves.
    void Awake() override;

    // The chosen character's index, read from the store on every call (0 when nothing is stored).
    int CurrentCharacterIndex() const;
    // Stores the chosen character's index, then saves the store.
    void CurrentCharacterIndex(int value);
    // The Character of the chosen entry, or nullptr when the stored index lies outside the list.
    Character* CurrentCharacter() const;
};

}  // namespace Ombrel
