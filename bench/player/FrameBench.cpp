// What a run costs: one frame of a live run on level 1 with the column's cap of 60 segments filled
// (every component's per-frame work, the routines and the contacts: the figure, the carrier, the
// camera, the conveyor, the level builder, the branches), and a whole 60-second run played headless
// by the bot from a fresh program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../AllocCounter.h"
#include "ReturningPlayer.h"
#include "app/Bot.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/LazerControl.h"
#include "platform/fakes/FakeServices.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "store/LevelManager.h"

#include "engine/Rendering.h"
#include "objects/MagnetControl.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int FULL_COLUMN = 60;

struct Run {
    std::shared_ptr<const scene::Tuning> tuning;
    std::unique_ptr<engine::World> world;

    explicit Run(std::shared_ptr<const scene::Tuning> t, int level = 1) : tuning(std::move(t)) {
        platform::FakeServices fakes = platform::InstallFakes();
        fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, level);
        bench::SeedReturningPlayer(*fakes.settings);
        world = std::make_unique<engine::World>(7);
        scene::RegisterGameScene(*world, tuning);
        world->LoadSceneNow(scene::GAME_SCENE);
    }
    Ombrel::GameManager& Manager() { return **Ombrel::GameManager::Instance; }
};

// Branches the shots crumble count as passed: held at 0, the level is never completed and the
// run goes on.
void HoldLevelProgress(Ombrel::GameManager& gm) {
    gm.totalTrueCollison = 0;
}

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
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        column.maxNumberOfTrunk = FULL_COLUMN;  // the carrier raises the cap as the run goes on
        // Only the frame is counted: the benchmark's own bookkeeping at the end of the loop is not.
        long before = bench::AllocationCount();
        {
            bench::TracedSpan traced;
            step();
        }
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    if (run.Manager().GameState() != Ombrel::GameState::Playing) state.SkipWithError("the figure died");
    state.counters["segments"] = run.world->CountWithTag("Trunk");
    state.counters["objects"] = static_cast<double>(run.world->ObjectCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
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
        HoldLevelProgress(gm);
        run.world->Step(FRAME_TIME);
    };
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) step();
    for (int i = 0; i < 600; ++i) step();
    long allocations = 0, frames = 0;
    int shots = 0;
    for (auto _ : state) {
        column.maxNumberOfTrunk = FULL_COLUMN;
        long before = bench::AllocationCount();
        {
            bench::TracedSpan traced;
            step();
        }
        allocations += bench::AllocationCount() - before;
        shots += run.world->CountWithTag("LazerBox");
        ++frames;
    }
    if (gm.GameState() != Ombrel::GameState::Playing) state.SkipWithError("the figure died");
    state.counters["shots_in_flight"] = static_cast<double>(shots) / static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_LiveRunFrameWithLaser)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A full coin row: one row of coins on each of the four sides of the segment `ahead` units in front
// of the figure, placed as the level builder places them.
int PlaceFullCoinRow(Run& run, float ahead) {
    Ombrel::GameManager& gm = run.Manager();
    Ombrel::LevelCreationManager& column = *gm.levelCreationManager;
    float x = gm.player->transform().position().x + ahead;
    engine::GameObject* segment = nullptr;
    for (auto& trunk : column.listTrunk)
        if (trunk && trunk->transform().position().x >= x) {
            segment = trunk.Get();
            break;
        }
    if (!segment || !column.objectCoin) return 0;
    const engine::Vector3 offsets[4] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    const float turns[4] = {0, 180, 270, 90};
    engine::Vector3 at = segment->transform().position();
    for (int side = 0; side < 4; ++side) {
        engine::GameObject& row = engine::Instantiate(*column.objectCoin, at + offsets[side],
                                                      engine::Quaternion::Euler(turns[side], 0, 0));
        row.transform().SetParent(&segment->transform(), true);
    }
    return 4 * static_cast<int>(column.objectCoin->transform().childCount());
}

// Every power-up on and kept on: the bars refilled, the counters long.
void KeepAllModesOn(Ombrel::GameManager& gm) {
    if (!gm.isShieldMode) gm.ShieldCollionController();
    if (!gm.isMagnetMode) gm.MagnetCollionController();
    if (!gm.isSpeedUpMode) gm.SpeedUpCollionController();
    gm.speedUpResetCounter = gm.magnetResetCounter = gm.shieldResetCounter = 1e6f;
}

// Everything the counters were given so far (coins, diamonds, keys).
int Taken() {
    return (**Ombrel::CoinManager::Instance).Coins() + (**Ombrel::DiamondManager::Instance).Diamonds() +
           (**Ombrel::KeyManager::Instance).Keys();
}

// A laser activation firing its volleys up the column, fired again once the last shot is gone.
void KeepLaserFiring(Run& run) {
    Ombrel::GameManager& gm = run.Manager();
    engine::GameObject& laserObject = *gm.playerController->lazerCube;
    if (laserObject.activeSelf() || run.world->CountWithTag("LazerBox") != 0) return;
    gm.isGamePlayPowerUpMode = gm.inLazerCubeActive = true;
    laserObject.SetActive(true);
    laserObject.GetComponent<Ombrel::LazerControl>()->CallAutoRotateAndShotLazer();
}

// One frame of a live run with every power-up at once: the magnet pulling a full coin row to the
// figure, the shield bubble on, the speed-up running and a laser volley in flight. A new row is
// placed and the laser fired again (outside the timing) whenever the last ones are gone.
void BM_AllModesFrame(benchmark::State& state) {
    Run run(std::make_shared<const scene::Tuning>(scene::LoadTuning()));
    run.world->Step(FRAME_TIME);
    run.world->operations().Call("GameManager.StartGame");
    Ombrel::GameManager& gm = run.Manager();
    Ombrel::LevelCreationManager& column = *gm.levelCreationManager;
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) run.world->Step(FRAME_TIME);
    for (int i = 0; i < 600; ++i) run.world->Step(FRAME_TIME);
    KeepAllModesOn(gm);
    // The rows placed here come on top of what the level builder places, and at most double the
    // pick-ups within a burst's life: their bursts get room beside the ones the level reserved.
    if (engine::GameObject* burst = gm.playerController->destroyedParticle.Get()) {
        const float reach = column.level->levelPlayerMaxSpeed * Ombrel::PlayerController::BURST_LIFETIME +
                            gm.magnetModeRadius;
        run.world->Reserve(*burst, 2 * 12 * (static_cast<size_t>(reach) + 2));
    }
    long allocations = 0, frames = 0, rows = 0, shots = 0, quietAllocations = 0, quietFrames = 0;
    int coinsBefore = 0;
    // Only the frame itself is timed, by the steady clock: the benchmark's own pause and resume
    // read the process's CPU clock through a system call, which would land in every frame.
    for (auto _ : state) {
        KeepAllModesOn(gm);
        KeepLaserFiring(run);
        HoldLevelProgress(gm);
        column.maxNumberOfTrunk = FULL_COLUMN;
        int coins = (**Ombrel::CoinManager::Instance).Coins();
        if (rows == 0 || coins - coinsBefore >= 12) {
            coinsBefore = coins;
            if (PlaceFullCoinRow(run, 6) > 0) ++rows;
            run.world->Step(FRAME_TIME);  // the new coins' first frame
        }
        shots += run.world->CountWithTag("LazerBox");
        int taken = Taken();
        long before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        {
            bench::TracedSpan traced;
            run.world->Step(FRAME_TIME);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        long made = bench::AllocationCount() - before;
        allocations += made;
        ++frames;
        // A frame in which nothing was picked up: a pick-up stores the new count (the settings
        // commit), which allocates.
        if (Taken() == taken) {
            quietAllocations += made;
            ++quietFrames;
        }
    }
    if (gm.GameState() != Ombrel::GameState::Playing) state.SkipWithError("the run stopped");
    state.counters["rows_collected"] = static_cast<double>(rows);
    state.counters["shots_in_flight"] = static_cast<double>(shots) / static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame_without_pick_up"] =
        static_cast<double>(quietAllocations) / static_cast<double>(quietFrames ? quietFrames : 1);
}
BENCHMARK(BM_AllModesFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the power-ups themselves cost, apart from what a faster run makes and takes: the figure
// held in place (no segment released or made), all three modes draining, the shield bubble on and
// a full coin row 6 units ahead flying to it under the magnet. The timed frames are the frames of
// the flight; each row is collected and replaced outside the timing.
void BM_PowerUpsOnlyFrame(benchmark::State& state) {
    Run run(std::make_shared<const scene::Tuning>(scene::LoadTuning()));
    run.world->Step(FRAME_TIME);
    run.world->operations().Call("GameManager.StartGame");
    Ombrel::GameManager& gm = run.Manager();
    while (run.world->CountWithTag("Trunk") < FULL_COLUMN) run.world->Step(FRAME_TIME);
    for (int i = 0; i < 120; ++i) run.world->Step(FRAME_TIME);
    gm.levelCreationManager->maxNumberOfTrunk = 0;
    gm.playerController->isPlayerRunning = false;  // the carrier stays; its set speed drives the pull
    KeepAllModesOn(gm);
    long allocations = 0, frames = 0, flightAllocations = 0, flightFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeepAllModesOn(gm);
        bool flying = false;
        for (auto* coin : engine::EnabledSet<engine::MeshRenderer>::items())
            if (auto* pull =
                    coin->transform().parent()
                        ? coin->transform().parent()->gameObject().GetComponent<Ombrel::MagnetControl>()
                        : nullptr)
                flying = flying || pull->pulled();
        if (!flying) {
            PlaceFullCoinRow(run, 6);
            run.world->Step(FRAME_TIME);  // the new coins' first frame
        }
        int taken = Taken();
        state.ResumeTiming();
        long before = bench::AllocationCount();
        {
            bench::TracedSpan traced;
            run.world->Step(FRAME_TIME);
        }
        long made = bench::AllocationCount() - before;
        allocations += made;
        ++frames;
        // A frame in which nothing was taken: the drains, the bubble and the pull alone.
        if (Taken() == taken) {
            flightAllocations += made;
            ++flightFrames;
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_flight_frame"] =
        static_cast<double>(flightAllocations) / static_cast<double>(flightFrames ? flightFrames : 1);
}
BENCHMARK(BM_PowerUpsOnlyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
