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
#include "objects/LazerControl.h"
#include "player/PlayerController.h"
#include "store/LevelManager.h"
#include "platform/fakes/FakeServices.h"
#include "scene/GameScene.h"

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int FULL_COLUMN = 60;

struct Run {
    std::shared_ptr<const scene::Tuning> tuning;
    std::unique_ptr<engine::World> world;

    explicit Run(std::shared_ptr<const scene::Tuning> t, int level = 1) : tuning(std::move(t)) {
        platform::FakeServices fakes = platform::InstallFakes();
        fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, level);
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
    // A figure that is never turned meets branches of other colours on every level: the shield,
    // held on, keeps it alive without taps, and the branches it meets crumble as passed ones do.
    auto step = [&] {
        run.Manager().isShieldMode = true;
        run.world->Step(FRAME_TIME);
    };
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) step();
    for (int i = 0; i < 600; ++i) step();
    long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        column.maxNumberOfTrunk = FULL_COLUMN;  // the carrier raises the cap as the run goes on
        step();
        ++frames;
    }
    if (run.Manager().GameState() != Ombrel::GameState::Playing) state.SkipWithError("the figure died");
    state.counters["segments"] = run.world->CountWithTag("Trunk");
    state.counters["objects"] = static_cast<double>(run.world->ObjectCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_LiveRunFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame on level 36 with a laser activation's volleys in flight up the column (fired
// again once the last shot is gone: 16 shots at the most), and the shield and the magnet on.
void BM_LiveRunFrameWithLaser(benchmark::State& state) {
    Run run(std::make_shared<const scene::Tuning>(scene::LoadTuning()), 36);
    run.world->Step(FRAME_TIME);
    run.world->operations().Call("GameManager.StartGame");
    Ombrel::GameManager& gm = run.Manager();
    Ombrel::LevelCreationManager& column = *gm.levelCreationManager;
    engine::GameObject& laserObject = *gm.playerController->lazerCube;
    auto& laser = *laserObject.GetComponent<Ombrel::LazerControl>();
    auto step = [&] {
        gm.isShieldMode = gm.isMagnetMode = true;
        if (!laserObject.activeSelf() && run.world->CountWithTag("LazerBox") == 0) {
            gm.isGamePlayPowerUpMode = gm.inLazerCubeActive = true;
            laserObject.SetActive(true);
            laser.CallAutoRotateAndShotLazer();
        }
        run.world->Step(FRAME_TIME);
    };
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) step();
    for (int i = 0; i < 600; ++i) step();
    long before = bench::AllocationCount();
    long frames = 0;
    int shots = 0;
    for (auto _ : state) {
        column.maxNumberOfTrunk = FULL_COLUMN;
        step();
        shots += run.world->CountWithTag("LazerBox");
        ++frames;
    }
    if (gm.GameState() != Ombrel::GameState::Playing) state.SkipWithError("the figure died");
    state.counters["shots_in_flight"] = static_cast<double>(shots) / static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_LiveRunFrameWithLaser)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
