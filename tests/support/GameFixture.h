#pragma once
// A test fixture that runs the real game scene headless, as the program does: recording fakes in the
// platform registry, the tuning read from the repository's data/, a World with a fixed seed, the game
// scene loaded, and frames stepped by hand at a fixed frame time.
//
//   class MyTest : public support::GameFixture {};
//   TEST_F(MyTest, Something) {
//       Step();                       // the scene's first frame (every Start runs)
//       fakes.audio->oneShots ...     // what the game asked of the platform
//       RestartProgram();             // a new program run against the same settings store
//   }
//
// To change a designer value, edit `tuning` and call RestartProgram(): each (re)start copies it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "platform/fakes/FakeServices.h"
#include "scene/Tuning.h"

namespace support {

// The frame time of every fixture step (seconds).
inline constexpr float FRAME_TIME = 1.0f / 60.0f;
// The seed of the fixture's World unless a test sets `seed` before RestartProgram.
inline constexpr uint64_t FIXTURE_SEED = 20240601;

class GameFixture : public ::testing::Test {
protected:
    // Installs fresh fakes, reads data/ and starts the first program run (scene loaded, no frame stepped).
    void SetUp() override;
    // Ends the program run.
    void TearDown() override;

    // Ends this program run and starts a new one: a new World (program statics, clock and random
    // generator start afresh) against the same installed fakes and settings store, scene loaded.
    void RestartProgram();
    // Steps `frames` frames of frameTime.
    void Step(int frames = 1);
    // Steps the frames that make up `seconds` (rounded to the nearest whole frame).
    void StepSeconds(float seconds);

    engine::World& world() { return *world_; }
    // The first active scene object called name, or nullptr.
    engine::GameObject* Find(std::string_view name) const;
    // Clicks the visible button on the object called name, as the script's `press` does; false when
    // there is no such visible button or it cannot be clicked.
    bool Press(std::string_view name);
    // Calls a scene operation by name, as the script's `call` does; false when none has that name.
    bool Call(const std::string& operation, const std::vector<std::string>& args = {});
    // How many times the game scene has been loaded in this program run.
    int SceneLoads() const { return world_->sceneLoadCount(); }

    // Pointers into the installed fakes (valid for the whole test, across program restarts).
    platform::FakeServices fakes;
    // The designer values; edits apply from the next RestartProgram.
    scene::Tuning tuning;
    uint64_t seed = FIXTURE_SEED;
    // The frame time of Step and StepSeconds (a test may play at another frame rate).
    float frameTime = FRAME_TIME;

private:
    void StartProgram();

    std::unique_ptr<engine::World> world_;
};

}  // namespace support
