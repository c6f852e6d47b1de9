#pragma once
// A fixture for tests of a run on the real game scene: the first frame stepped (the level builder
// has laid the opening stretch and prepared the run), handles to the game manager, the figure, the
// carrier, the camera's follow and the level builder, and helpers that put branches and items on
// the column by hand. StopGeneration() keeps the column to its opening stretch (16 bare segments,
// x = 0 to 15), so a test decides alone what stands on it.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/World.h"
#include "support/GameFixture.h"

namespace Ombrel {
class BranchController;
class CameraController;
class GameManager;
class LevelCreationManager;
class ParentPlayerController;
class PlayerController;
}  // namespace Ombrel

namespace support {

// The four sides of a segment, as the level builder names them.
enum class Side { Forward, Back, Up, Down };

class RunFixture : public GameFixture {
protected:
    void SetUp() override;

    Ombrel::GameManager& Manager();
    Ombrel::PlayerController& Figure();
    Ombrel::ParentPlayerController& Carrier();
    Ombrel::CameraController& Follow();
    Ombrel::LevelCreationManager& Column();
    engine::GameObject& ManagerObject();

    // No segment is appended from now on.
    void StopGeneration();
    // Presses play: the run starts (Prepare -> Playing).
    void StartRun();
    // Steps frames until done() holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000);

    // A copy of the level's branch template `templateIndex` on a side of segment `segment` of the
    // column, placed and turned as the level builder does it; its controller.
    Ombrel::BranchController& PlaceBranch(int segment, Side side, int templateIndex);
    // A bare item: a trigger cube of 0.45 with the tag, standing at `at`.
    engine::GameObject& PlaceItem(const std::string& tag, engine::Vector3 at);
    // Keeps every power-up mode that a test switches on by hand on until the test switches it off:
    // full bars that drain by a negligible amount per frame.
    void HoldPowerUps();
    // The colour of the figure's material.
    engine::Color PlayerColor();
    // How many times PlayerDie was raised since SetUp.
    int deaths = 0;

private:
    engine::Subscription deathWatch_;
};

}  // namespace support
