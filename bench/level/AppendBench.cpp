// The column's per-frame generation work: appending one segment with its branch set or item, the
// count of live segments included, on a column of 60 to 90 segments. The oldest segments are
// removed outside the timing so the column stays that long.
#include <benchmark/benchmark.h>

#include <memory>

#include "../AllocCounter.h"
#include "engine/World.h"
#include "level/LevelCreationManager.h"
#include "platform/fakes/FakeServices.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace {

using namespace Ombrel;

struct Column {
    std::unique_ptr<engine::World> world;
    LevelCreationManager* lcm = nullptr;
    size_t oldest = 0;

    Column() {
        platform::InstallFakes();
        auto tuning = std::make_shared<const scene::Tuning>(scene::LoadTuning());
        world = std::make_unique<engine::World>(7);
        scene::RegisterGameScene(*world, tuning);
        world->LoadSceneNow(scene::GAME_SCENE);
        world->Step(1.0f / 60.0f);
        lcm = world->FindWithTag("TrunkManager")->GetComponent<LevelCreationManager>();
        SetRunning(true);
        lcm->maxNumberOfTrunk = 60 + 30 + 1;
        while (world->CountWithTag("Trunk") < 60) lcm->TryAppendSegment();
    }
    void SetRunning(bool on) {
        lcm->playerController->isPlayerRunning = on;
        lcm->playerController->touchDisable = !on;
    }
    void RemoveOldest() {
        while (oldest < lcm->listTrunk.size() && !lcm->listTrunk[oldest]) ++oldest;
        world->DestroyImmediate(lcm->listTrunk[oldest].Get());
    }
};

void BM_AppendSegment(benchmark::State& state) {
    Column column;
    // The column is trimmed back every 30 appends, so pausing the clock costs little per append.
    constexpr int BATCH = 30;
    int appended = 0;
    for (auto _ : state) {
        column.lcm->TryAppendSegment();
        if (++appended % BATCH != 0) continue;
        state.PauseTiming();
        for (int i = 0; i < BATCH; ++i) column.RemoveOldest();
        column.SetRunning(false);  // the frame below only releases memory; nothing else appends
        column.world->Step(0);
        column.SetRunning(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendSegment)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The count of live segments alone, which runs every frame of a run: it must not allocate.
void BM_CountLiveSegments(benchmark::State& state) {
    Column column;
    std::vector<engine::GameObject*> found;
    column.world->FindGameObjectsWithTag("Trunk", found);
    long before = bench::AllocationCount();
    for (auto _ : state) {
        column.world->FindGameObjectsWithTag("Trunk", found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_CountLiveSegments)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
