#pragma once
// The game's key state as one JSON object, with keys named as in the game (GameState, Coins,
// totalTrueCollison, ...). Used by the script mode's `dump` and by tests.
#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace scene {

nlohmann::json DumpState(engine::World& world);
// The power-up modes and seconds left, the shield bubble, pulled items, the theme, the panels shown.
void DumpPowerUpsAndLook(engine::World& world, nlohmann::json& j);
// The special cubes' part of the dump: their flags, which act now and their counters.
void DumpSpecialCubes(engine::World& world, nlohmann::json& j);

}  // namespace scene
