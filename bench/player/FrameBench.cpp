// What a run costs: one frame of a live run on level 1 with the column's cap of 60 segments filled
// (every component's per-frame work, the routines and the contacts: the figure, the carrier, the
// camera, the conveyor, the level builder, the branches), and a whole 60-second run played headless
// by the bot from a fresh program.
#include <benchmark/benchmark.h>

#include <memory>

#include "../AllocCounter.h"
#include "app/Bot.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "platform/fakes/FakeServices.h"
#include "scene/GameScene.h"

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int FULL_COLUMN = 60;

struct Run {
    std::shared_ptr<const scene::Tuning> tuning;
    std::unique_ptr<engine::World> world;

    explicit Run(std::shared_ptr<const scene::Tuning> t) : tuning(std::move(t)) {
        platform::InstallFakes();
        world = std::make_unique<engine::World>(7);
        scene::RegisterGameScene(*world, tuning);
        world->LoadSceneNow(scene::GAME_SCENE);
    }
    Ombrel::GameManager& Manager() { return **Ombrel::GameManager::Instance; }
};

void BM_LiveRunFrame(benchmark::State& state) {
    Run run(std::make_shared<const scene::Tuning>(scene::LoadTuning()));
    run.world->Step(FRAME_TIME);
    run.world->operations().Call("GameManager.StartGame");
    Ombrel::LevelCreationManager& column = *run.Manager().levelCreationManager;
    // On level 1 the branch facing the figure is always its colour: no taps are needed to live.
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) run.world->Step(FRAME_TIME);
    for (int i = 0; i < 600; ++i) run.world->Step(FRAME_TIME);
    long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        column.maxNumberOfTrunk = FULL_COLUMN;  // the carrier raises the cap as the run goes on
        run.world->Step(FRAME_TIME);
        ++frames;
    }
    if (run.Manager().GameState() != Ombrel::GameState::Playing) state.SkipWithError("the figure died");
    state.counters["segments"] = run.world->CountWithTag("Trunk");
    state.counters["objects"] = static_cast<double>(run.world->ObjectCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_LiveRunFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SixtySecondRun(benchmark::State& state) {
    auto tuning = std::make_shared<const scene::Tuning>(scene::LoadTuning());
    int passed = 0;
    for (auto _ : state) {
        Run run(tuning);
        app::Bot bot;
        for (int64_t frame = 0; frame < 60 * 60 && !bot.finished(); ++frame) {
            bot.BeforeFrame(*run.world, frame);
            run.world->Step(FRAME_TIME);
            bot.AfterFrame();
        }
        passed = bot.report().branchesPassed;
    }
    state.counters["branches_passed"] = passed;
}
BENCHMARK(BM_SixtySecondRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
