// What the picture's own particles cost at their worst: the same frame of the drawing scene with
// no particle and with the pool kept full (pass sparks, smash chips and pick-up sparkles flying to
// a counter, refilled every frame). The difference of the two is their price in a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "RenderTestScene.h"
#include "engine/LookEvents.h"
#include "frontend/Gl.h"
#include "frontend/Host.h"

namespace {

void BM_FrameParticles(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool full = state.range(0) != 0;
    frontend::Host host{frontend::HostOptions{}};
    engine::World world{1};
    frontend_test::BuildRenderTestScene(world, 60, true);
    for (int i = 0; i < 3; ++i) host.Draw(world);
    glFinish();
    const char* kinds[] = {"Pass", "Smash", "PickUp"};
    int n = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        // Enough new pieces each frame to keep the pool topped up as the old ones die.
        for (int i = 0; full && i < 8; ++i, ++n)
            engine::LookEvents::Post({kinds[n % 3],
                                      {static_cast<float>(n % 6), 1.2f, 0},
                                      frontend_test::BRANCH_COLORS[n % 4],
                                      "CoinIcon"});
        host.Draw(world);
        host.Present();
        glFinish();
    }
    state.counters["pieces"] = static_cast<double>(host.particles().alive());
}
BENCHMARK(BM_FrameParticles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
