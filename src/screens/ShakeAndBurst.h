#pragma once
// The prize box's opening move, shared by the level-up chest and the reward panel's gift box: it
// shakes for 2 s (random turns of up to 10 degrees, random scales 0.9..1.3, a step every 0.07 s),
// then swells towards 20 times its size for 0.15 s (the blend is timed for 0.2 s, so it ends short).
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Ombrel {

engine::Routine ShakeAndBurst(engine::Ref<engine::GameObject> box);

}  // namespace Ombrel
