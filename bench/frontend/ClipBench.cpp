// The clip recorder as the player feels it: a frame of the real game (the bot playing) with and
// without a recording running, on this machine's GPU or llvmpipe under SDL's offscreen driver at
// 540x960; and encoding a 3 s clip of 320x480 at 15 fps on the low-priority worker.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/Bot.h"
#include "app/Session.h"
#include "frontend/GifClipRecorder.h"
#include "frontend/GifEncoder.h"
#include "frontend/Gl.h"
#include "frontend/Host.h"
#include "platform/Registry.h"

namespace {

constexpr int FRAMES_30_SECONDS = 30 * 60;
constexpr int WARM_UP_FRAMES = 120;

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// 30 s of the game with the bot playing; each frame's step, draw and present are timed on the
// frame thread. The GPU's finish is not (the read-back must not make the frame wait for it).
void BM_PlayingFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool recording = state.range(0) != 0;
    app::Options options;
    options.memoryStore = true;
    frontend::Host host{frontend::HostOptions{}};
    app::Session session(options, nullptr, [&host](platform::Services& s) { host.InstallServices(s); });
    if (recording) {
        // Keep recording whatever the game does: restart whenever the bot's run stops it.
        host.clipRecorder()->SetUp({});
    }
    app::Bot bot;
    std::vector<double> frames;
    frames.reserve(FRAMES_30_SECONDS);
    int64_t frame = 0;
    // Untimed: the first frames (shaders, atlases) and the bot's start of the run, which cost the
    // same either way and are not what a recording adds to.
    for (; frame < WARM_UP_FRAMES; ++frame) {
        if (recording && !host.clipRecorder()->Recording()) host.clipRecorder()->Start();
        host.UpdateScreenSize();
        bot.BeforeFrame(session.world(), frame);
        session.Step(1.0f / 60);
        bot.AfterFrame();
        host.Draw(session.world());
        host.Present();
        glFinish();
    }
    for (auto _ : state) {
        if (recording && !host.clipRecorder()->Recording()) host.clipRecorder()->Start();
        auto start = std::chrono::steady_clock::now();
        host.UpdateScreenSize();
        bot.BeforeFrame(session.world(), frame++);
        session.Step(1.0f / 60);
        bot.AfterFrame();
        host.Draw(session.world());
        host.Present();
        double ms = Ms(std::chrono::steady_clock::now() - start);
        glFinish();
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["worst_ms"] = frames.back();
    state.counters["clip_frames"] = recording ? static_cast<double>(host.clipRecorder()->FrameCount()) : 0;
}

// 45 frames of 320x480 with the look of a game frame (bands of sky, column and noise), encoded as
// the recorder's worker does it, at its priority.
void BM_EncodeClip3s320x480(benchmark::State& state) {
    frontend::GifFrames frames;
    frames.width = 320;
    frames.height = 480;
    frames.fps = 15;
    std::mt19937 random(7);
    for (int f = 0; f < 45; ++f) {
        std::vector<uint8_t> px(320 * 480 * 4);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x) {
                uint8_t* p = &px[(y * 320 + x) * 4];
                bool column = y > 220 && y < 260;
                int noise = static_cast<int>(random() % 24);
                p[0] = static_cast<uint8_t>(column ? 140 + noise : 60 + y / 8 + noise);
                p[1] = static_cast<uint8_t>(column ? 90 + noise : 110 + (x + f * 4) % 60);
                p[2] = static_cast<uint8_t>(column ? 50 : 170 + noise);
                p[3] = 255;
            }
        frames.rgba.push_back(std::move(px));
    }
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::string path = (std::filesystem::temp_directory_path() / "ombrel-bench-clip.gif").string();
    for (auto _ : state) {
        std::string error;
        if (!frontend::EncodeGif(path, frames, &error)) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// The death's screenshot on the frame thread: the scene drawn off the screen, read back and
// written as a PNG of 540x960.
void BM_CaptureScreenshot(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::Options options;
    options.memoryStore = true;
    frontend::Host host{frontend::HostOptions{}};
    platform::Services* installed = nullptr;
    app::Session session(options, nullptr, [&](platform::Services& s) {
        host.InstallServices(s);
        installed = &s;
    });
    (void)installed;
    for (int i = 0; i < 10; ++i) {
        session.Step(1.0f / 60);
        host.Draw(session.world());
        host.Present();
    }
    glFinish();
    for (auto _ : state) {
        std::string path = platform::Registry().screenshot->Capture("bench_screenshot.png");
        if (path.empty())
            state.SkipWithError("no capture");
        else
            std::filesystem::remove(path);
    }
}

BENCHMARK(BM_PlayingFrame)
    ->ArgName("recording")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(FRAMES_30_SECONDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureScreenshot)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EncodeClip3s320x480)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
