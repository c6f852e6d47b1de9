#pragma once
// The life of an item on the column: it spins, bobs out from the column and back, cycles its
// colours (the colour-cube item), and hides while the effect it would start is already running
// (special cubes, the speed-up). On every item template that should move.
//
// The spin and the bob move the item's look (its child "Look"), not its contact volume: what the
// figure meets stays where the item was placed, and a moving look costs no physics. Only items
// within `motionReach` of the figure along the column move: the others are out of sight.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "objects/FigurePlace.h"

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
    engine::Ref<engine::GameObject> look;  // the part that is seen, spins and bobs
    float motionReach = 12;                // units along x from the figure within which it moves

    // ---- run state ----
    bool stop = false;                     // ends the bobbing
    engine::Ref<GameManager> gameManager;  // found on the first frame

    // Lifts the item away, then parks it, switched off, under the coin keeper.
    void GoUp();

    // Finds the game manager and the figure.
    void Start() override;
    // Every frame: the hiding rules, then (near the figure) the spin, the bob and the colours.
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Whether the hiding rules have the item hidden now.
    bool Hidden() const { return hidden_; }
    // The look's offset out from the column, 0 to BOUNCE_HEIGHT.
    float BounceOffset() const { return bounceOffset_; }

    engine::Routine Up();

private:
    // The steps of one frame.
    void ApplyHiding();
    void Rotate();
    void Bounce();
    void ChangeColor();
    bool ShouldHide(const GameManager& gm) const;
    void SetShown(bool shown);
    bool NearFigure();

    bool hidden_ = false;
    float bounceTime_ = 0;    // seconds into the current bob
    float bounceOffset_ = 0;  // where the look stands now
    float colorTime_ = 0;     // seconds the current colour has shown
    size_t colorIndex_ = 0;
    bool colored_ = false;  // the first colour is set
    FigureReach reach_;     // whether the figure is within motionReach
};

}  // namespace Ombrel
