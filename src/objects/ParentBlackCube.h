#pragma once
// The outer volume of the figure's black hole: it reaches ahead of the figure and hands up to four
// branches per activation to the hole, which pull their cubes in.
#include "engine/Component.h"

namespace engine {
class BoxCollider;
}

namespace Ombrel {

class ParentBlackCube : public engine::Component {
public:
    // Branches one activation pulls in at most.
    static constexpr int MAX_BRANCHES = 4;
    // A branch is pulled only when it stands more than this far ahead along x.
    static constexpr float MIN_LEAD = 2;

    // Branches handed to the hole in the current activation.
    int branchCollisionCounter = 0;

    void Start() override;
    // Hands a branch far enough ahead to the hole and switches its box collider off.
    void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace Ombrel
