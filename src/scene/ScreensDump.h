#pragma once
// What the screens show, for the script's `dump`: the visible panels, buttons and texts by name.
#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace scene {

// Adds "panels" (the canvas's visible top-level elements), "buttons" (every visible button),
// "texts" (every visible text, by name) and the screens' flags to j.
void DumpScreens(engine::World& world, nlohmann::json& j);

}  // namespace scene
