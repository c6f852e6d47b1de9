// What a player's frames cost, by what the player is doing and by the length of the column:
// straight frames of a live run, frames during a quarter turn (a simple bot tapping on a level of
// three colours), and frames with every power-up on, each on columns of 80, 200 and
// 1,000 segments. Every benchmark also reports the heap allocations of its frames (new and malloc
// alike), which should be none once the column is full. The player has played before (the store
// holds the counters' keys), so a pick-up's settings commit only updates an entry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../AllocCounter.h"
#include "ReturningPlayer.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "platform/Registry.h"
#include "platform/fakes/FakeServices.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
// Level 1 is met by a figure that never turns (a shield keeps it alive); level 3 has three
// colours, so its branch sets are met by turning.
constexpr int STRAIGHT_LEVEL = 1;
constexpr int TURNING_LEVEL = 3;

std::shared_ptr<const scene::Tuning> SharedTuning() {
    static auto tuning = std::make_shared<const scene::Tuning>(scene::LoadTuning());
    return tuning;
}

// A fresh program on a given level, its run started, with a column kept `segments` long.
struct Play {
    std::unique_ptr<engine::World> world;
    int64_t frame = 0;
    int segments;
    bool shielded;         // a shield is kept on, so that branches of other colours do not kill
    bool settled = false;  // the warm-up is over: the frames from now on are measured

    Play(int level, int segmentCount, bool withShield = false)
        : segments(segmentCount), shielded(withShield) {
        platform::InstallFakes();
        platform::Registry().settings->SetInt("OMBREL_LEVEL", level);
        bench::SeedReturningPlayer(*platform::Registry().settings);
        world = std::make_unique<engine::World>(7);
        scene::RegisterGameScene(*world, SharedTuning());
        world->LoadSceneNow(scene::GAME_SCENE);
        Step();
        world->operations().Call("GameManager.StartGame");
        // Fill the column, then let the run settle: the column is renewed once over (about five
        // segments a second), so removed copies and lists have reached their steady sizes.
        while (world->CountWithTag("Trunk") < segments && frame < 60 * 60) Step();
        for (int i = 0; i < 600 + 15 * segments; ++i) Step();
        settled = true;
    }
    Ombrel::GameManager& Manager() { return **Ombrel::GameManager::Instance; }
    Ombrel::LevelCreationManager& Column() { return *Manager().levelCreationManager; }
    Ombrel::PlayerController& Figure() { return *Manager().playerController; }
    bool Alive() { return Manager().GameState() == Ombrel::GameState::Playing; }

    // One frame; only the world's own step is counted and (by the caller) timed.
    long Step() {
        Column().maxNumberOfTrunk = segments;  // the carrier raises the cap as the run goes on
        if (shielded && !Manager().isShieldMode) Manager().ShieldCollionController();
        long before = bench::AllocationCount();
        if (settled) {
            bench::TracedSpan traced;
            world->Step(FRAME_TIME);
        } else {
            world->Step(FRAME_TIME);
        }
        long made = bench::AllocationCount() - before;
        ++frame;
        return made;
    }
};

void Report(benchmark::State& state, Play& play, long allocations, long frames) {
    state.counters["segments"] = play.world->CountWithTag("Trunk");
    state.counters["objects"] = static_cast<double>(play.world->ObjectCount());
    state.counters["routines"] = static_cast<double>(play.world->scheduler().RunningCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}

void BM_StraightFrame(benchmark::State& state) {
    Play play(STRAIGHT_LEVEL, static_cast<int>(state.range(0)), true);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        allocations += play.Step();
        ++frames;
    }
    if (!play.Alive()) state.SkipWithError("the figure died");
    Report(state, play, allocations, frames);
}

// Turn frames: a simple bot on a level of three colours taps whenever the column stands still,
// under a shield so that a branch of another colour does not end the run. Each iteration plays
// on until a frame in which the column turns, and times that frame alone.
void BM_TurnFrame(benchmark::State& state) {
    Play play(TURNING_LEVEL, static_cast<int>(state.range(0)), true);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        for (int tries = 0; tries < 60 && play.Alive(); ++tries) {
            bool turning = play.Figure().isRotatingTrunk;
            if (!turning) engine::Input::QueuePrimaryPress();
            auto start = std::chrono::steady_clock::now();
            long made = play.Step();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (turning && play.Figure().isRotatingTrunk) {
                state.SetIterationTime(seconds);
                allocations += made;
                ++frames;
                break;
            }
        }
        if (!play.Alive()) {
            state.SkipWithError("the run ended");
            break;
        }
    }
    Report(state, play, allocations, frames);
}

// Speed-up, magnet and shield all on, switched on again whenever one runs out.
void BM_PowerUpFrame(benchmark::State& state) {
    Play play(STRAIGHT_LEVEL, static_cast<int>(state.range(0)), true);
    Ombrel::GameManager& gm = play.Manager();
    auto powerUp = [&gm] {
        if (!gm.isSpeedUpMode) gm.SpeedUpCollionController();
        if (!gm.isMagnetMode) gm.MagnetCollionController();
        if (!gm.isShieldMode) gm.ShieldCollionController();
    };
    powerUp();
    for (int i = 0; i < 120; ++i) {
        powerUp();
        play.Step();
    }
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        powerUp();  // a few flag tests; a power-up switched on again is a rare frame
        allocations += play.Step();
        ++frames;
    }
    if (!play.Alive()) state.SkipWithError("the figure died");
    Report(state, play, allocations, frames);
}

BENCHMARK(BM_StraightFrame)
    ->Arg(80)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TurnFrame)
    ->Arg(80)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PowerUpFrame)
    ->Arg(80)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
