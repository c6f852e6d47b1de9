/*
 * Chooses the carrier's speed each frame and moves it by that speed, in two separate places.
 * Update runs the periodic adjustment and then SelectSpeed, which writes parentPlayerMovingSpeed;
 * the MovingParentPlayer routine reads that value and changes the position. The ramps keep their
 * progress in member fields, so a mode change picks up from what earlier frames left there.
 * PrepareGame has to run first, since it sets the direction, clears the ramps and starts the
 * routine.
 */
#include "player/ParentPlayerController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "store/ScoreManager.h"

namespace Ombrel {

// MovingParentPlayer never ends by itself, so a second call on the same carrier would leave two
// loops moving it in each frame.
void ParentPlayerController::PrepareGame() {
    movingDirection = engine::Vector3::Right();
    gamePlayPowerUpMinSpeed = 0;
    gamePlayCurrentSpeed = 0;
    isOldPlayerMaxSpeed = false;
    isOldPlayerMinSpeed = false;
    LevelCreationManager* column = levelCreationManager.Get();
    // The fast ramp starts at the normal speed, so a speed-up climbs from there and not from
    // standstill.
    if (column && column->level) gamePlayMaxSpeed = column->level->levelPlayerSpeed;
    StartCoroutine(MovingParentPlayer());
}

void ParentPlayerController::Update() {
    PeriodicAdjustment();
    SelectSpeed();
}

void ParentPlayerController::PeriodicAdjustment() {
    ScoreManager* scores = ScoreManager::Instance->Get();
    GameManager* manager = gameManager.Get();
    LevelCreationManager* column = levelCreationManager.Get();
    if (!scores || !manager || !column || !column->level) return;
    if (scores->Score() == 0 || !check || manager->GameState() == GameState::GameOver) return;
    // Disarmed before the work, so the following frames return early until WaitAndEnableCheck arms
    // it again.
    check = false;
    const LevelConfiguration& level = *column->level;
    // Only levels with room between the normal and the maximum speed get denser as they go on.
    if (level.levelPlayerSpeed <= level.levelPlayerMaxSpeed - movingSpeedAddedValue) {
        // The size of temp decides, not the cap itself: at 75 entries the cap still rises by 5 or
        // 10, at 76 it stays.
        if (column->temp.size() < static_cast<size_t>(CAP_LIVE_LIMIT))
            column->maxNumberOfTrunk += manager->isSpeedUpMode ? CAP_STEP_SPEED_UP : CAP_STEP;
        manager->ShortenTrunkExistTime(EXIST_TIME_STEP, EXIST_TIME_FLOOR);
    }
    // Started outside the speed test, so a level without that room is also looked at again only
    // after the period.
    StartCoroutine(WaitAndEnableCheck());
}

// Speed-up wins over the slow mode, but a black hole cancels its effect: with both on, neither of
// the first two branches applies and the carrier goes to or keeps the normal speed.
void ParentPlayerController::SelectSpeed() {
    GameManager* manager = gameManager.Get();
    LevelCreationManager* column = levelCreationManager.Get();
    if (!manager || !column || !column->level) return;
    const LevelConfiguration& level = *column->level;
    const float dt = engine::Time::deltaTime;
    const bool powerUp = manager->isGamePlayPowerUpMode;
    const bool speedUp = manager->isSpeedUpMode;
    const bool blackHole = manager->inBlackCubeActive;
    if (speedUp && !blackHole) {
        isOldPlayerMaxSpeed = true;
        isOldPlayerMinSpeed = false;
        // Taken before the new speed is chosen, so it holds the last frame's speed, from which the
        // ramp back to normal starts once the mode ends.
        gamePlayCurrentSpeed = parentPlayerMovingSpeed;
        if (gamePlayMaxSpeed >= level.levelPlayerMaxSpeed) {
            parentPlayerMovingSpeed = level.levelPlayerMaxSpeed;
        } else {
            // The step is a share of the target, not of the gap. With a maximum of 10 and frames
            // of 0.02 s it is 10 * 2 * 0.02 = 0.4, so going from 6 to 10 takes 10 frames. A last
            // step may overshoot; the next frame then sets the exact maximum.
            gamePlayMaxSpeed += level.levelPlayerMaxSpeed * RAMP_RATE * dt;
            parentPlayerMovingSpeed = gamePlayMaxSpeed;
        }
    } else if (powerUp && !speedUp) {
        isOldPlayerMaxSpeed = false;
        isOldPlayerMinSpeed = true;
        gamePlayCurrentSpeed = parentPlayerMovingSpeed;
        if (gamePlayPowerUpMinSpeed >= level.powerUpGamePlayMinSpeed) {
            parentPlayerMovingSpeed = level.powerUpGamePlayMinSpeed;
        } else {
            // This ramp climbs from its own value, which PrepareGame sets to 0, and not from the
            // speed the carrier had.
            gamePlayPowerUpMinSpeed += level.powerUpGamePlayMinSpeed * RAMP_RATE * dt;
            parentPlayerMovingSpeed = gamePlayPowerUpMinSpeed;
        }
    } else if (isOldPlayerMaxSpeed) {
        // Leaving the fast mode: slow down from the last fast speed.
        if (gamePlayCurrentSpeed <= level.levelPlayerSpeed) {
            parentPlayerMovingSpeed = level.levelPlayerSpeed;
            isOldPlayerMaxSpeed = false;
        } else {
            // The step down uses the normal speed: with 6 and frames of 0.02 s it is 0.24, so
            // slowing from 10 takes 17 frames.
            gamePlayCurrentSpeed -= level.levelPlayerSpeed * RAMP_RATE * dt;
            parentPlayerMovingSpeed = gamePlayCurrentSpeed;
        }
    } else if (gamePlayCurrentSpeed >= level.levelPlayerSpeed) {
        parentPlayerMovingSpeed = level.levelPlayerSpeed;
        isOldPlayerMinSpeed = false;
    } else {
        // After a load, and on leaving the slow mode: speed up toward the normal speed.
        gamePlayCurrentSpeed += level.levelPlayerSpeed * RAMP_RATE * dt;
        parentPlayerMovingSpeed = gamePlayCurrentSpeed;
    }
}

engine::Routine ParentPlayerController::MovingParentPlayer() {
    for (;;) {
        PlayerController* figure = playerController.Get();
        GameManager* manager = gameManager.Get();
        // These conditions stop the movement but not the choice of speed. The camera reads
        // parentPlayerMovingSpeed and goes on past a blocked figure, which is how that figure
        // falls behind.
        if (figure && manager && figure->isPlayerRunning && !figure->isBlockedByBranch &&
            !figure->isRotatingTrunk && !figure->touchDisable &&
            manager->GameState() != GameState::GameOver) {
            transform().SetPosition(transform().position() +
                                    movingDirection * (parentPlayerMovingSpeed * engine::Time::deltaTime));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ParentPlayerController::WaitAndEnableCheck() {
    co_await engine::Wait(ADJUSTMENT_PERIOD);
    check = true;
}

}  // namespace Ombrel
