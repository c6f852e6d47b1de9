/*
 * Uses the clone map to swap a set label reference for its copy; an empty one stays empty.
 */
#include "screens/prize.h"

#include "engine/World.h"

namespace Ombrel {

void prize::OnCloned(const engine::CloneMap& map) {
    if (engine::Text* original = prizeValueText.Get()) prizeValueText = map.MapComponent(original);
}

}  // namespace Ombrel
