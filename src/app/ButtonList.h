#pragma once
// `game --list-buttons`: every button of the game scene (also those on hidden panels) with the
// operation it calls, then every operation a script's `call` can name.
#include <iosfwd>

#include "engine/World.h"

namespace app {

// Writes "button NAME OPERATION [ARGS...]" for each button, then "call OPERATION" for each operation.
void ListButtons(engine::World& world, std::ostream& out);

}  // namespace app
