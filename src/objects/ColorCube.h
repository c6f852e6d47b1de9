#pragma once
// The figure's colour-box attachment: switched on by a colour-cube pick-up, it flickers through its
// colours and switches itself off after the fourth branch it has touched (each of which rebuilds
// itself in the figure's colour).
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider;
}

namespace Ombrel {

class GameManager;

class ColorCube : public engine::Component {
public:
    // Branches one activation turns before it ends.
    static constexpr int BRANCHES_PER_ACTIVATION = 4;
    // Seconds each flicker colour shows.
    static constexpr float FLICKER_PAUSE = 0.1f;

    engine::Ref<GameManager> gameManager;   // editor data
    std::vector<engine::Color> cubeColors;  // editor data: the flicker colours
    int collisionCounter = 0;               // branches touched in this activation

    // Starts an activation: the count from 0 and the flicker.
    void CallColorBoxChangeColor();
    // Counts the branches touched; the fourth ends the effect.
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    engine::Routine ChangeColor();
};

}  // namespace Ombrel
