#pragma once
// Where the figure is in the current frame and how fast its carrier runs. Many items ask in a
// frame, so the figure is looked up once per frame for all of them: the figure and the carrier
// move before the items' updates, not during them.
#include "engine/Math.h"

namespace engine {
class Component;
}

namespace Ombrel {

class PlayerController;

struct FigureNow {
    bool found = false;  // the scene has a figure
    const PlayerController* controller = nullptr;
    engine::Vector3 at{};
    float carrierSpeed = 0;  // the carrier's set speed, 0 without one
};
const FigureNow& Figure();

// Units per second by which the figure and an item can close in at the most: the level builder
// sets it from the level's speeds (see ClosingSpeedBound); until then, a bound for any level the
// data may hold. Items far from the figure sleep for as long as closing the gap takes at it.
float MostClosingSpeed();
void SetMostClosingSpeed(float unitsPerSecond);
// A closing speed no still item and the figure exceed with the carrier at most `topSpeed`, with
// a margin on top.
float ClosingSpeedBound(float topSpeed);

// Whether an item stands within `reach` of the figure along the column; when it does not,
// `awayUntil` is the game time before which the figure cannot be within it (at the most closing
// speed), for the item to sleep until then.
bool FigureWithin(const engine::Component& item, float reach, double& awayUntil);

}  // namespace Ombrel
