#pragma once
// The carrier that moves the figure along +x: it picks its speed every frame from the level's
// speeds and the power-up mode (with half-second ramps), moves while the figure may run, and every
// 2 s of a scoring run raises the cap on live segments and shortens the slide of released ones.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Ombrel {

class GameManager;
class LevelCreationManager;
class PlayerController;

class ParentPlayerController : public engine::Component {
public:
    // Seconds between two periodic adjustments.
    static constexpr float ADJUSTMENT_PERIOD = 2;
    // Segment cap raised per adjustment (with speed-up / without), and the live count that stops it.
    static constexpr int CAP_STEP_SPEED_UP = 10;
    static constexpr int CAP_STEP = 5;
    static constexpr int CAP_LIVE_LIMIT = 76;
    // Shortening of a released segment's slide per adjustment, and its floor.
    static constexpr float EXIST_TIME_STEP = 0.05f;
    static constexpr float EXIST_TIME_FLOOR = 0.05f;
    // A ramp covers its target in 1 / RAMP_RATE seconds.
    static constexpr float RAMP_RATE = 2;

    // ---- editor data ----
    float movingSpeedAddedValue =
        0.1f;  // margin between normal and maximum speed that enables the adjustment
    engine::Ref<GameManager> gameManager;
    engine::Ref<LevelCreationManager> levelCreationManager;
    engine::Ref<PlayerController> playerController;

    // ---- state ----
    float parentPlayerMovingSpeed = 0;  // the carrier's set speed, units per second; chosen every frame
    engine::Vector3 movingDirection{};  // direction of travel
    bool check = true;                  // the periodic adjustment is armed
    float gamePlayPowerUpMinSpeed = 0;  // ramp value of the slow mode
    float gamePlayMaxSpeed = 0;         // ramp value of the fast mode
    float gamePlayCurrentSpeed = 0;     // speed kept on leaving a mode; ramp value of the normal mode
    bool isOldPlayerMaxSpeed = false;   // coming from the fast mode, slowing down
    bool isOldPlayerMinSpeed = false;   // coming from the slow mode, speeding up

    // Readies the carrier for a run and starts MovingParentPlayer. Called by the level builder.
    void PrepareGame();
    // The periodic adjustment, then the speed selection.
    void Update() override;

    // Timed routines.
    engine::Routine MovingParentPlayer();
    engine::Routine WaitAndEnableCheck();

private:
    void PeriodicAdjustment();
    void SelectSpeed();
};

}  // namespace Ombrel
