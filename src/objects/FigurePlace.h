#pragma once
// Where the figure is along the column in the current frame. Every item asks in every frame, so
// the figure is looked up once per frame for all of them.
namespace engine {
class Transform;
}

namespace Ombrel {

// The figure's world x now; false when the scene has no figure.
bool FigureX(float& x);

// Whether an item is within some reach of the figure along the column. Most items stand far up
// the column: one found out of reach does not look again before the figure could have closed the
// gap at `closingSpeed` units per second (a wider reach asked for later looks at once).
class FigureReach {
public:
    bool Within(const engine::Transform& item, float reach, float closingSpeed);

private:
    double awayUntil_ = -1;  // game time before which the figure cannot be within `awayReach_`
    float awayReach_ = 0;
};

}  // namespace Ombrel
