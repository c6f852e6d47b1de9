#pragma once
// The frame benchmarks' run: a fresh program on a given level, its run started and settled, with
// a column kept a given length; each frame's heap allocations are counted (and traced on request).
#include <benchmark/benchmark.h>

#include <memory>

#include "../AllocCounter.h"
#include "ReturningPlayer.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "platform/Registry.h"
#include "platform/fakes/FakeServices.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace bench {

inline constexpr float FRAME_TIME = 1.0f / 60.0f;

inline std::shared_ptr<const scene::Tuning> SharedTuning() {
    static auto tuning = std::make_shared<const scene::Tuning>(scene::LoadTuning());
    return tuning;
}

// A fresh program on a given level, its run started, with a column kept `segments` long.
struct Play {
    std::unique_ptr<engine::World> world;
    int64_t frame = 0;
    int segments;
    bool shielded;         // a shield is kept on, so that branches of other colours do not kill
    bool settled = false;  // the warm-up is over: the frames from now on are measured

    Play(int level, int segmentCount, bool withShield = false)
        : segments(segmentCount), shielded(withShield) {
        platform::InstallFakes();
        platform::Registry().settings->SetInt("OMBREL_LEVEL", level);
        SeedReturningPlayer(*platform::Registry().settings);
        world = std::make_unique<engine::World>(7);
        scene::RegisterGameScene(*world, SharedTuning());
        world->LoadSceneNow(scene::GAME_SCENE);
        Step();
        world->operations().Call("GameManager.StartGame");
        // Fill the column, then let the run settle: the column is renewed once over (about five
        // segments a second), so removed copies and lists have reached their steady sizes.
        while (world->CountWithTag("Trunk") < segments && frame < 60 * 60) Step();
        for (int i = 0; i < 600 + 15 * segments; ++i) Step();
        settled = true;
    }
    Ombrel::GameManager& Manager() { return **Ombrel::GameManager::Instance; }
    Ombrel::LevelCreationManager& Column() { return *Manager().levelCreationManager; }
    Ombrel::PlayerController& Figure() { return *Manager().playerController; }
    bool Alive() { return Manager().GameState() == Ombrel::GameState::Playing; }

    // One frame; only the world's own step is counted and (by the caller) timed.
    long Step() {
        Column().maxNumberOfTrunk = segments;  // the carrier raises the cap as the run goes on
        if (shielded && !Manager().isShieldMode) Manager().ShieldCollionController();
        long before = AllocationCount();
        if (settled) {
            TracedSpan traced;
            world->Step(FRAME_TIME);
        } else {
            world->Step(FRAME_TIME);
        }
        long made = AllocationCount() - before;
        ++frame;
        return made;
    }
};

inline void Report(benchmark::State& state, Play& play, long allocations, long frames) {
    state.counters["segments"] = play.world->CountWithTag("Trunk");
    state.counters["objects"] = static_cast<double>(play.world->ObjectCount());
    state.counters["routines"] = static_cast<double>(play.world->scheduler().RunningCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}

}  // namespace bench
