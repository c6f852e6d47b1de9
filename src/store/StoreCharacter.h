#pragma once
// One character tile of the customize screen; tile i shows character i of CharacterManager.characters.
// It only holds the tile's parts: the customize screen shows, hides and labels them.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Ombrel {

class StoreCharacter : public engine::Component {
public:
    // Editor data: the parts of the tile.
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> selectedButton;
    engine::Ref<engine::GameObject> characterValue;     // the price label
    engine::Ref<engine::GameObject> characterFreeText;  // shown instead of the price once owned
    std::string characterImage;                         // sprite shown in the unlock message

    // A tile copied from a template points at its own parts, not at the template's.
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Ombrel
