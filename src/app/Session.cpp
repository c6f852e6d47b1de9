#include "app/Session.h"

#include <cstdio>

#include "platform/MemorySettingsStore.h"
#include "platform/Registry.h"
#include "platform/SqliteSettingsStore.h"
#include "scene/GameScene.h"
#include "scene/StateDump.h"

namespace app {

namespace {

std::unique_ptr<platform::SettingsStore> OpenStore(const Options& o, std::string* warning) {
    if (o.memoryStore) return std::make_unique<platform::MemorySettingsStore>();
    std::filesystem::path dir = o.dataDir.empty() ? platform::SqliteSettingsStore::DefaultDataDir("ombrel")
                                                  : std::filesystem::path(o.dataDir);
    auto store = std::make_unique<platform::SqliteSettingsStore>(dir / "settings.db");
    if (auto w = store->OpenWarning(); w && warning) *warning = *w;
    return store;
}

}  // namespace

Session::Session(const Options& options, std::string* warning, const Customize& customize) {
    tuning_ = std::make_shared<const scene::Tuning>(scene::LoadTuning());
    platform::Services services = platform::DesktopServices(OpenStore(options, warning));
    if (customize) customize(services);
    platform::Install(std::move(services));
    world_ = std::make_unique<engine::World>(options.seed);
    scene::RegisterGameScene(*world_, tuning_);
    world_->LoadSceneNow(scene::GAME_SCENE);
}

Session::~Session() { world_.reset(); }

void Session::Step(float dt) {
    world_->Step(dt);
    // The window shows the player a notice; stderr gets one line, the first time only.
    std::string_view problem = platform::Registry().settings->SaveProblem();
    if (problem.empty() || toldSaveProblem_) return;
    toldSaveProblem_ = true;
    std::fprintf(stderr, "game: %.*s; playing on: progress is kept in memory and saved when it can be\n",
                 static_cast<int>(problem.size()), problem.data());
}

std::string Session::Summary() {
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world_->StateHash()));
    nlohmann::json state = scene::DumpState(*world_);
    state["hash"] = hash;
    return state.dump();
}

}  // namespace app
