// What a player's frames cost, by what the player is doing and by the length of the column:
// straight frames of a live run, frames during a quarter turn (a simple bot tapping on a level of
// three colours), and frames with every power-up on, each on columns of 80, 200 and
// 1,000 segments. Every benchmark also reports the heap allocations of its frames (new and malloc
// alike), which should be none once the column is full. The player has played before (the store
// holds the counters' keys), so a pick-up's settings commit only updates an entry.
#include <benchmark/benchmark.h>

#include <chrono>

#include "PlayFixture.h"
#include "engine/Input.h"

namespace {

using bench::Play;
using bench::Report;
// Level 1 is met by a figure that never turns (a shield keeps it alive); level 3 has three
// colours, so its branch sets are met by turning.
constexpr int STRAIGHT_LEVEL = 1;
constexpr int TURNING_LEVEL = 3;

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
