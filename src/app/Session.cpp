/*
 * Builds one run of the game and moves it on frame by frame. The constructor works in a fixed
 * order: data, then the store and services that take options from it, then the clock, and last the
 * world with its scene, which can find all of these in place. Services and clock are installed
 * globally, so Step and HeldByDialog reach them through the registry instead of members.
 * OMBREL_HAS_SQLITE decides whether settings are kept in a database file or in the page's storage.
 */
#include "app/Session.h"

#include <cstdio>

#include "app/WallClock.h"
#include "flow/GameManager.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Registry.h"
#if OMBREL_HAS_SQLITE
#include "platform/SqliteSettingsStore.h"
#else
#include "platform/web/PageAnalyticsLog.h"
#include "platform/web/WebSettingsStore.h"
#endif
#include "scene/GameScene.h"
#include "scene/StateDump.h"

namespace app {

namespace {

#if OMBREL_HAS_SQLITE
// An empty path stands for no folder at all; otherwise a given dataDir wins over the default one.
std::filesystem::path DataFolder(const Options& o) {
    if (o.memoryStore) return {};
    return o.dataDir.empty() ? platform::SqliteSettingsStore::DefaultDataDir("ombrel")
                             : std::filesystem::path(o.dataDir);
}

std::unique_ptr<platform::SettingsStore> OpenStore(const Options& o, std::string* warning) {
    if (o.memoryStore) return std::make_unique<platform::MemorySettingsStore>();
    std::filesystem::path dir = DataFolder(o);
    auto store = std::make_unique<platform::SqliteSettingsStore>(dir / "settings.db");
    // This replaces whatever *warning held, so it has to run before the constructor appends the
    // services' warnings.
    if (auto w = store->OpenWarning(); w && warning) *warning = *w;
    return store;
}
#else
// The web build keeps its settings and its leaderboard in the page's storage (under node, for as
// long as the program runs).
std::filesystem::path DataFolder(const Options&) {
    return {};
}

std::unique_ptr<platform::SettingsStore> OpenStore(const Options& o, std::string* warning) {
    if (o.memoryStore) return std::make_unique<platform::MemorySettingsStore>();
    auto store = std::make_unique<platform::WebSettingsStore>(platform::BrowserStorage());
    if (auto w = store->OpenWarning(); w && warning) *warning = *w;
    return store;
}

// Handed over as a function, so the store is opened when the services call it, not while the
// options are filled in.
std::unique_ptr<platform::SettingsStore> OpenLeaderboardStore() {
    return std::make_unique<platform::WebSettingsStore>(platform::BrowserStorage(), "ombrel.leaderboard");
}
#endif

}  // namespace

Session::Session(const Options& options, std::string* warning, const Customize& customize) {
    // Loaded first: the desktop options, the clip lengths and the scene all read it, and a
    // DataError leaves before anything is installed.
    tuning_ = std::make_shared<const scene::Tuning>(scene::LoadTuning());
    platform::DesktopOptions desktop = tuning_->services.desktop;
    desktop.dataDir = DataFolder(options);
#if !OMBREL_HAS_SQLITE
    if (!options.memoryStore) {
        desktop.leaderboardStore = OpenLeaderboardStore;
        auto log = std::make_shared<platform::PageAnalyticsLog>(platform::BrowserStorage(),
                                                                desktop.analyticsMaxFileBytes);
        // The sink holds its own shared_ptr, which keeps the log alive after this constructor
        // returns.
        desktop.analyticsSink = [log](const std::string& line) { return log->Append(line); };
    }
#endif
    // Keyed by clip, not by sound: when two sounds share a clip, the length of the last one
    // visited stays.
    for (const auto& [name, clip] : tuning_->sound.sounds) desktop.clipLengths[clip.clip] = clip.length;
    platform::Services services = platform::DesktopServices(OpenStore(options, warning), desktop);
    // Joined with newlines and none in front: a store warning A and a service warning B give
    // "A\nB".
    for (const std::string& w : services.desktop->warnings)
        if (warning) *warning += (warning->empty() ? "" : "\n") + w;
    // Runs after the defaults exist and before Install takes them, the one point where a
    // replacement still reaches the registry.
    if (customize) customize(services);
    platform::Install(std::move(services));
    // Without --now the device's clock is used.
    std::optional<int64_t> now = ParseUtcInstant(options.now);
    // An empty or unparsable text gives no value and takes the second branch. Either way the clock
    // is set before the scene loads.
    if (now)
        Ombrel::InstallClock(std::make_unique<GameTimeClock>(*now));
    else
        Ombrel::InstallClock(nullptr);
    world_ = std::make_unique<engine::World>(options.seed);
    scene::RegisterGameScene(*world_, tuning_);
    world_->LoadSceneNow(scene::GAME_SCENE);
}

// The world ends explicitly here, while tuning_ and the installed services still exist for its
// objects.
Session::~Session() {
    world_.reset();
}

// Needs both an open dialog and a game in the Playing state, so a dialog over a menu holds
// nothing. Without desktop services or a GameManager the answer is false.
bool Session::HeldByDialog() const {
    const auto& desktop = platform::Registry().desktop;
    if (!desktop || desktop->dialogs.Empty()) return false;
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    return gm && gm->GameState() == Ombrel::GameState::Playing;
}

// The hold is decided before the dialogs move: one that closes during this call lets the world go
// on from the next call.
void Session::Step(float dt) {
    // A dialog over a run under way (the exit alert) holds the run: the figure would die unseen.
    if (!HeldByDialog()) world_->Step(dt);
    // The desktop's dialogs run their clocks with the game, and owed callbacks arrive between frames.
    if (const auto& desktop = platform::Registry().desktop) desktop->Step(dt);
    // The window shows the player a notice; stderr gets one line, the first time only.
    std::string_view problem = platform::Registry().settings->SaveProblem();
    // The flag is never cleared, so a later problem, even a different one, prints nothing more.
    if (problem.empty() || toldSaveProblem_) return;
    toldSaveProblem_ = true;
    std::fprintf(stderr, "game: %.*s; playing on: progress is kept in memory and saved when it can be\n",
                 static_cast<int>(problem.size()), problem.data());
}

std::string Session::Summary() {
    char hash[32];
    // Sixteen digits with leading zeros, so 255 reads 00000000000000ff. Kept as text, since JSON
    // readers that use doubles would round a 64-bit number.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world_->StateHash()));
    nlohmann::json state = scene::DumpState(*world_);
    state["hash"] = hash;
    return state.dump();
}

}  // namespace app
