/*
 * Redirects a cloned tile's five object references through the clone map.
 */
#include "store/StoreCharacter.h"

#include "engine/World.h"

namespace Ombrel {

namespace {

void Remap(engine::Ref<engine::GameObject>& part, const engine::CloneMap& map) {
    // An empty reference is skipped, so a part unset in the template stays unset.
    if (engine::GameObject* original = part.Get()) part = map.Map(original);
}

}  // namespace

void StoreCharacter::OnCloned(const engine::CloneMap& map) {
    Remap(buyButton, map);
    Remap(selectButton, map);
    Remap(selectedButton, map);
    Remap(characterValue, map);
    Remap(characterFreeText, map);
}

}  // namespace Ombrel
