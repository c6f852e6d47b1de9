#pragma once
// The hole itself, inside the black hole's outer volume: it swallows the branch cubes that fly into
// it, credits one pass per whole branch of the figure's colour and closes after four branches.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

namespace engine {
class BoxCollider;
}

namespace Ombrel {

class GameManager;
class ParentBlackCube;

class BlackCubeControl : public engine::Component {
public:
    // Swallowed cubes of the figure's colour per pass credit (one whole branch).
    static constexpr int CUBES_PER_PASS = 24;
    // Swallowed cubes after which the hole closes (four whole branches).
    static constexpr int CUBES_PER_ACTIVATION = 96;

    engine::Ref<ParentBlackCube> parentBlackCube;  // editor data: the outer volume
    engine::Ref<GameManager> gameManager;          // found on the first frame
    engine::Material* playerMat = nullptr;         // editor data: the figure's colour material
    int globalCount = 0;                           // cubes swallowed toward closing the hole
    int count = 0;                                 // cubes of the figure's colour toward the next credit

    // Both counters from 1; finds the game manager on the object tagged "TrunkManager".
    void Start() override;
    // Swallows a branch cube: counts it, credits passes, closes the hole at the last one.
    void OnTriggerEnter(engine::BoxCollider& other) override;
    // A cube of a branch handed to the hole that will never arrive: it counts toward closing.
    void CubeLost();

private:
    void CloseHole();
};

}  // namespace Ombrel
