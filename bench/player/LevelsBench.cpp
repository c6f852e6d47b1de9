// Every level's frames: levels 1 to 50 on a column of 80 segments, a simple bot tapping every
// 40 frames under a shield, with and without the speed-up and the magnet kept on, the level's
// progress held so that it is never completed. Each row reports the heap allocations of its
// 3,000 frames (50 s of play after the warm-up), which should be none on every level.
#include "PlayFixture.h"
#include "engine/Input.h"

namespace {

constexpr int LEVELS = 50;
constexpr int FRAMES = 3000;
constexpr int TAP_EVERY = 40;

void BM_EveryLevelFrame(benchmark::State& state) {
    bench::Play play(static_cast<int>(state.range(0)), 80, true);
    const bool powerUps = state.range(1) != 0;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < FRAMES && play.Alive(); ++i) {
            if (i % TAP_EVERY == 0 && !play.Figure().isRotatingTrunk) engine::Input::QueuePrimaryPress();
            Ombrel::GameManager& gm = play.Manager();
            gm.totalTrueCollison = 0;
            if (powerUps && !gm.isSpeedUpMode) gm.SpeedUpCollionController();
            if (powerUps && !gm.isMagnetMode) gm.MagnetCollionController();
            allocations += play.Step();
            ++frames;
        }
    }
    if (!play.Alive()) state.SkipWithError("the run ended");
    bench::Report(state, play, allocations, frames);
}
BENCHMARK(BM_EveryLevelFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, LEVELS, 1), {0, 1}})
    ->ArgNames({"level", "power_ups"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
