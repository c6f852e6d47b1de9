// The trunk conveyor: segments the carrier has left behind are released at each check, slide back
// along -x for a moment and are removed, which lets the level builder add new ones ahead.
#include <cstddef>

#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"

namespace Ombrel {

namespace {
// The carrier must be this far past a segment before it is released.
constexpr float RELEASE_DISTANCE = 1.0f;
// Released entries of the level builder's list kept before they are dropped together.
constexpr size_t FORGET_AFTER = 64;
}  // namespace

engine::Routine GameManager::MoveAllTrunk() {
    size_t i = 0;
    for (;;) {
        LevelCreationManager* column = levelCreationManager.Get();
        PlayerController* figure = playerController.Get();
        // Idle before the run, after a death and on the game-over screen. When the carrier has
        // outrun the column the release waits for the level builder to append the next segment.
        if (!column || !figure || !figure->isPlayerRunning || i >= column->listTrunk.size()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Ref<engine::GameObject> trunk = column->listTrunk[i];
        if (gameState_ == Ombrel::GameState::GameOver) {
            waitTimeMoveAndDestroyTrunk = minWaitTime;
            StartCoroutine(MoveOneTrunk(trunk));
            if (i + 1 == column->listTrunk.size()) {
                stopMoveTrunk = true;
                co_await engine::NextFrame();
            } else {
                ++i;
                co_await engine::Wait(waitTimeMoveAndDestroyTrunk);
            }
            continue;
        }
        // Every segment that is due goes in this check, in order, so that the column keeps ahead
        // of a carrier faster than one segment per check.
        i = ReleasePassedTrunks(*column, i);
        // The entries before i are never read again: let them go once there are enough of them
        // to make the shift worth it, so that the list stays as long as the column.
        if (i >= FORGET_AFTER) {
            column->ForgetTrunks(i);
            i = 0;
        }
        co_await engine::Wait(waitTimeMoveAndDestroyTrunk);
    }
}

size_t GameManager::ReleasePassedTrunks(LevelCreationManager& column, size_t i) {
    engine::GameObject* carrier = parentPlayer.Get();
    if (!carrier) return i;
    const float carrierX = carrier->transform().position().x;
    for (; i < column.listTrunk.size(); ++i) {
        engine::GameObject* trunk = column.listTrunk[i].Get();
        // A removed segment counts as passed: its entry is dead and is skipped like a released one.
        if (trunk && !(carrierX - trunk->transform().position().x > RELEASE_DISTANCE)) break;
        if (trunk) StartCoroutine(MoveOneTrunk(trunk));
    }
    return i;
}

void GameManager::ShortenTrunkExistTime(float step, float floor) {
    trunkExistTime -= step;
    if (trunkExistTime <= floor) trunkExistTime = floor;
}

engine::Routine GameManager::MoveOneTrunk(engine::Ref<engine::GameObject> trunk) {
    double startTime = engine::Time::timeAsDouble;
    if (gameState_ == Ombrel::GameState::GameOver) trunkExistTime = 0;
    for (;;) {
        engine::GameObject* segment = trunk.Get();
        if (!segment) co_return;  // removed already (released twice after GameOver)
        if (!(static_cast<double>(trunkExistTime) > engine::Time::timeAsDouble - startTime) ||
            stopMoveTrunk) {
            engine::Destroy(segment);
            co_return;
        }
        segment->transform().Translate(
            engine::Vector3{-1, 0, 0} * (trunkMovingSpeed * engine::Time::deltaTime), engine::Space::World);
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
