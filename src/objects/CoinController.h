#pragma once
// The life of an item on the column: it spins, bobs out from the column and back, cycles its
// colours (the colour-cube item), and hides while the effect it would start is already running
// (special cubes, the speed-up). On every item template that should move.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Ombrel {

class GameManager;

class CoinController : public engine::Component {
public:
    // Degrees the item turns about its own up axis every frame.
    static constexpr float SPIN_DEGREES_PER_FRAME = 2;
    // How far out the item bobs, and the seconds of one bob up and down.
    static constexpr float BOUNCE_HEIGHT = 0.5f;
    static constexpr float BOUNCE_TIME = 1;
    // Seconds each colour of a colour-cube item shows.
    static constexpr float COLOR_SECONDS = 0.1f;
    // How high the fly-away lifts the item, and in how long.
    static constexpr float GO_UP_HEIGHT = 10;
    static constexpr float GO_UP_TIME = 0.5f;

    // ---- editor data ----
    std::vector<engine::Ref<engine::GameObject>> childCube;  // parts hidden with the item
    std::vector<engine::Color> cubeColors;                   // the colour cube's colours
    bool bounce = true;
    bool rotate = true;
    bool isColorCubes = false;
    bool isBlackCube = false;
    bool isLazerCube = false;
    bool isSpeedCube = false;

    // ---- run state ----
    bool stop = false;                      // ends the bobbing at its next step
    engine::Ref<GameManager> gameManager;   // found on the first frame

    // Lifts the item away, then parks it, switched off, under the coin keeper.
    void GoUp();

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Whether the hiding rules have the item hidden now.
    bool Hidden() const { return hidden_; }

    engine::Routine Rotate();
    engine::Routine Bounce();
    engine::Routine ChangeColor();
    engine::Routine Up();

private:
    // The hiding rules of the item's flag, applied to its renderer, collider and parts.
    void ApplyHiding();
    bool ShouldHide(const GameManager& gm) const;
    void SetShown(bool shown);

    bool hidden_ = false;
};

}  // namespace Ombrel
