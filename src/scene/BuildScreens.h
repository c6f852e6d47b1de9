#pragma once
// The builders of the screens, called by BuildScreens (BuildHud.cpp) once the canvas's elements exist.
#include "engine/World.h"
#include "scene/Tuning.h"
#include "scene/UiTree.h"

namespace Ombrel {
class Customize;
class PrizeMachine;
}  // namespace Ombrel

namespace scene {

// The customize screen's tiles and rows on "CustomizeUI", its component and its operations.
Ombrel::Customize& BuildCustomize(engine::World& world, const Tuning& tuning, UiTree& ui);
// The prize machine's chests, key slots and popup on "PrizeUI", its component and its operations.
Ombrel::PrizeMachine& BuildPrizeMachine(engine::World& world, const ScreensTuning& t, UiTree& ui);

}  // namespace scene
