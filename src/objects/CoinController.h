#pragma once
// The life of an item on the column: it spins, bobs out from the column and back, cycles its
// colours (the colour-cube item), and hides while the effect it would start is already running
// (special cubes, the speed-up). On every item template that should move.
//
// The spin and the bob move the item's look (its child "Look"), not its contact volume: what the
// figure meets stays where the item was placed. They are the look's own motion, drawn by the
// window from the game time (engine::LookMotion), so an item that never hides costs the frame
// nothing: it stops its updates once it has started.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/LookMotion.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Ombrel {

class GameManager;

class CoinController : public engine::Component {
public:
    // Degrees the item turns about its own up axis every frame, at the game's 60 frames a second.
    static constexpr float SPIN_DEGREES_PER_FRAME = 2;
    static constexpr float FRAMES_PER_SECOND = 60;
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

    // ---- run state ----
    bool stop = false;                     // the bobbing has ended (set by StopBouncing)
    engine::Ref<GameManager> gameManager;  // found on the first frame

    // Lifts the item away, then parks it, switched off, under the coin keeper.
    void GoUp();
    // Sets `stop`: the bob stays where it is from now on.
    void StopBouncing();

    // Finds the game manager, starts the bob and the spin; an item that never hides then stops its
    // updates.
    void Start() override;
    // Every frame: the hiding rules and the colour cube's colours.
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Whether the hiding rules have the item hidden now.
    bool Hidden() const { return hidden_; }
    // The look's spin and bob (none when the item has no look renderer).
    const engine::LookMotion* Motion() const { return LookMotion(); }

    engine::Routine Up();

private:
    // The look's motions, started once; then the steps of one frame.
    void Bounce();
    void Rotate();
    void ApplyHiding();
    void ChangeColor();
    bool Hides() const { return isColorCubes || isLazerCube || isBlackCube || isSpeedCube; }
    bool ShouldHide(const GameManager& gm) const;
    void SetShown(bool shown);
    engine::LookMotion* LookMotion() const;

    bool hidden_ = false;
    float colorTime_ = 0;  // seconds the current colour has shown
    size_t colorIndex_ = 0;
    bool colored_ = false;  // the first colour is set
};

}  // namespace Ombrel
