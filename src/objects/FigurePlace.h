#pragma once
// Where the figure is along the column in the current frame. Every item asks in every frame, so
// the figure is looked up once per frame for all of them.
#include "engine/Time.h"

namespace engine {
class Component;
}

namespace Ombrel {

// The figure's world x now; false when the scene has no figure.
bool FigureX(float& x);

// Units per second by which the figure and an item can close in at the most: the level builder
// sets it from the level's speeds (see ClosingSpeedBound); until then, a bound for any level the
// data may hold. Items far from the figure sleep for as long as closing the gap takes at it.
float MostClosingSpeed();
void SetMostClosingSpeed(float unitsPerSecond);
// A closing speed no still item and the figure exceed with the carrier at most `topSpeed`, with
// a margin on top.
float ClosingSpeedBound(float topSpeed);

// Whether an item is within some reach of the figure along the column. Most items stand far up
// the column: one found out of reach does not look again before the figure could have closed the
// gap at `closingSpeed` units per second (a wider reach asked for later looks at once).
class FigureReach {
public:
    // `item`: the asking component; its object's place is read only when awake.
    bool Within(const engine::Component& item, float reach, float closingSpeed) {
        // Inline, and nothing of the item's object is touched while asleep: every item asks every
        // frame, and most are asleep.
        if (engine::Time::timeAsDouble < awayUntil_ && reach <= awayReach_) return false;
        return Look(item, reach, closingSpeed);
    }

    // The game time before which the figure cannot be within the reach last asked for (in the
    // past once it can): an item can sleep until then.
    double AwayUntil() const { return awayUntil_; }

private:
    bool Look(const engine::Component& item, float reach, float closingSpeed);
    double awayUntil_ = -1;  // game time before which the figure cannot be within `awayReach_`
    float awayReach_ = 0;
};

}  // namespace Ombrel
