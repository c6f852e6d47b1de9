// What the player feels of the desktop frontend, on this machine's GPU or Mesa's llvmpipe under
// SDL's offscreen driver: the cost of one drawn frame with a full column at 540x960, and the time
// from start to the first drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "RenderTestScene.h"
#include "app/Bot.h"
#include "app/Session.h"
#include "frontend/Gl.h"
#include "frontend/Host.h"
#include "frontend/StepBlend.h"
#include "scene/Tuning.h"

namespace {

void UseOffscreenUnlessTold() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// One frame: gather, draw the scene and the UI, present, and wait for the GPU to finish.
void DrawFrames(benchmark::State& state, engine::Vector3 cameraAt) {
    UseOffscreenUnlessTold();
    frontend::Host host{frontend::HostOptions{}};
    engine::World world{1};
    frontend_test::RenderTestScene scene = frontend_test::BuildRenderTestScene(world, 60, true);
    scene.camera->transform().SetPosition(cameraAt);
    for (int i = 0; i < 3; ++i) host.Draw(world);  // shaders compile on first use
    glFinish();
    for (auto _ : state) {
        world.Step(1.0f / 60);
        host.Draw(world);
        host.Present();
        glFinish();
    }
    state.counters["renderers"] = scene.renderers;
    state.counters["drawn"] = static_cast<double>(host.scene().visibleCount());
}

// The game's camera: the column runs across the screen and most of it lies beyond the edge.
void BM_FrameFullColumnGameCamera(benchmark::State& state) {
    DrawFrames(state, {0, 1.5f, -9});
}
// A camera far back that has the whole column in view, up to the fog.
void BM_FrameFullColumnWideView(benchmark::State& state) {
    DrawFrames(state, {14, 3, -36});
}

// The game itself mid-run, as the player sees it at 540x960: the bot plays the first level for
// 10 s (a full column, items, branches, bursts), then every frame is stepped and drawn with
// everything on: the shadow map, multisampling, the HUD.
void BM_FrameGameRun(benchmark::State& state) {
    UseOffscreenUnlessTold();
    frontend::HostOptions hostOptions;
    frontend::Host host(std::move(hostOptions));
    app::Options options;
    options.memoryStore = true;
    options.seed = 7;
    app::Session session(options, nullptr, [&host](platform::Services& s) { host.InstallServices(s); });
    app::Bot bot;
    int64_t frame = 0;
    auto step = [&] {
        bot.BeforeFrame(session.world(), frame++);
        session.Step(1.0f / 60);
        bot.AfterFrame();
    };
    host.UpdateScreenSize();
    for (int i = 0; i < 600; ++i) step();
    for (int i = 0; i < 3; ++i) host.Draw(session.world());
    host.UseSpareTime();  // as the window's loop does in its first spare moment
    glFinish();
    for (auto _ : state) {
        step();
        host.Draw(session.world());
        host.Present();
        glFinish();
    }
    state.counters["drawn"] = static_cast<double>(host.scene().visibleCount());
}

// What drawing between steps costs each game step: remembering where every switched-on mesh
// renderer and the camera are, mid-run with a full column (no GL needed).
void BM_RememberStepGameRun(benchmark::State& state) {
    app::Options options;
    options.memoryStore = true;
    options.seed = 7;
    app::Session session(options);
    app::Bot bot;
    for (int64_t frame = 0; frame < 600; ++frame) {
        bot.BeforeFrame(session.world(), frame);
        session.Step(1.0f / 60);
        bot.AfterFrame();
    }
    frontend::StepBlend blend;
    for (auto _ : state) blend.Remember();
    state.counters["renderers"] =
        static_cast<double>(engine::EnabledSet<engine::MeshRenderer>::items().size());
}

// From nothing to the game's first frame on screen, as the game starts: the game's data, store and
// scene made on a worker while the window, GL and renderers open; font and sprites; one step, one
// drawn and presented frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    UseOffscreenUnlessTold();
    app::Options options;
    options.memoryStore = true;
    for (auto _ : state) {
        // Timed by hand: tearing down is not part of the start.
        auto start = std::chrono::steady_clock::now();
        frontend::HostOptions hostOptions;
        for (const auto& [sound, clip] : scene::LoadSoundTuning().sounds)
            hostOptions.clips.push_back({sound, clip.clip, clip.volume, clip.length});
        std::unique_ptr<app::Session> session;
        frontend::Host host(std::move(hostOptions), [&](frontend::Host& opening) {
            session = std::make_unique<app::Session>(
                options, nullptr, [&opening](platform::Services& s) { opening.InstallServices(s); });
        });
        host.UpdateScreenSize();
        session->Step(1.0f / 60);
        host.Draw(session->world());
        host.Present();
        glFinish();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        session.reset();  // the game goes before the window, as in the game
    }
}

BENCHMARK(BM_FrameFullColumnGameCamera)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameFullColumnWideView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Its CPU time is the whole process's: a software rasterizer's threads do most of the drawing, and
// on a shared machine their sum moves less than the wall time does.
BENCHMARK(BM_FrameGameRun)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_RememberStepGameRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
