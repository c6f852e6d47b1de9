// Frame cost of the engine itself: a scene the size of a full column (2,000 objects, 1,000
// colliders along x, 200 per-frame updates, 100 running routines, one moving body), and the heap
// allocations a steady frame makes (there should be none).
#include <benchmark/benchmark.h>

#include "../AllocCounter.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using namespace engine;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90.0f * Time::deltaTime; }
};

struct Ticker : Component {
    int ticks = 0;
    Routine Loop(int phase) {
        for (;;) {
            if (phase % 2 == 0) {
                co_await NextFrame();
            } else {
                co_await Wait(0.1f);
            }
            ++ticks;
        }
    }
};

struct Runner : Component {
    void Update() override {
        Vector3 p = transform().position();
        p.x += 5.0f * Time::deltaTime;
        if (p.x > 250) p.x = 0;
        transform().SetPosition(p);
    }
};

void BuildScene(World& w) {
    for (int i = 0; i < 2000; ++i) {
        auto& go = w.CreateObject("o");
        go.transform().SetPosition({static_cast<float>(i % 1000) * 0.25f, static_cast<float>(i / 1000), 0});
        if (i < 1000) go.AddComponent<BoxCollider>().isTrigger = (i % 3) == 0;
        if (i % 10 == 0) go.AddComponent<Spinner>();
        if (i % 20 == 1) {
            auto& t = go.AddComponent<Ticker>();
            t.StartCoroutine(t.Loop(i));
        }
    }
    auto& player = w.CreateObject("player");
    player.AddComponent<BoxCollider>().isTrigger = true;
    player.AddComponent<Rigidbody>();
    player.AddComponent<Runner>();
}

void BM_Step(benchmark::State& state) {
    World world(1);
    BuildScene(world);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // past the first frames
    long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
