// The desktop's set of platform services, built around the settings store the host opened.
#include "platform/MemorySettingsStore.h"
#include "platform/Registry.h"
#include "platform/desktop/DialogServices.h"
#include "platform/desktop/HouseAds.h"
#include "platform/desktop/HttpsLinks.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/PicturesShare.h"
#include "platform/desktop/SilentOutputs.h"
#include "platform/desktop/StoredLeaderboard.h"
#if OMBREL_HAS_SQLITE
#include "platform/desktop/SqliteLeaderboard.h"
#endif

namespace platform {

namespace {

// The leaderboard beside the settings: a SQLite file where the build has SQLite; else the one the
// host hands over in its options (the browser's storage), or one kept for this run only.
std::unique_ptr<GameServices> OpenLeaderboard(const DesktopOptions& options,
                                              const std::shared_ptr<DesktopRuntime>& runtime) {
#if OMBREL_HAS_SQLITE
    // Without SQLite in the build this branch is compiled out. With it, a store handed over by the
    // host still wins over the SQLite file.
    if (!options.leaderboardStore) {
        const std::filesystem::path& dir = options.dataDir;
        // An empty folder is passed on as an empty path. Joining it with the file name would give
        // a bare relative name, and so a file in the working directory.
        auto board = std::make_unique<SqliteLeaderboard>(
            dir.empty() ? dir : dir / SqliteLeaderboard::FILE_NAME, runtime);
        if (board->Warning()) runtime->warnings.push_back(*board->Warning());
        return board;
    }
#endif
    // A missing factory and a factory that returns null end the same way: the scores go to a
    // memory store, so the leaderboard below always has one to work on.
    std::unique_ptr<SettingsStore> store = options.leaderboardStore ? options.leaderboardStore() : nullptr;
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return std::make_unique<StoredLeaderboard>(std::move(store), runtime);
}

}  // namespace

Services DesktopServices(std::unique_ptr<SettingsStore> settings, const DesktopOptions& options) {
    Services s;
    // The runtime keeps its own copy of the options, so the services that read them through it
    // don't depend on the caller's object.
    auto runtime = std::make_shared<DesktopRuntime>(options);
    const std::filesystem::path& dir = options.dataDir;
    // Analytics keeps a reference to the settings store, not ownership. The move into s.settings
    // further down changes the owner but not the object's address, so the reference holds as long
    // as that store lives.
    auto analytics = std::make_unique<JsonLinesAnalytics>(dir, *settings, runtime, options.appVersion,
                                                          options.analyticsMaxFileBytes);
    if (analytics->Warning()) runtime->warnings.push_back(*analytics->Warning());
    // Set before anything can log: the constructor writes no event, so no line misses the sink.
    analytics->sink = options.analyticsSink;
    std::unique_ptr<GameServices> leaderboard = OpenLeaderboard(options, runtime);
    std::filesystem::path pictures =
        options.picturesDir.empty() ? DefaultPicturesFolder(options.appName) : options.picturesDir;
    s.sharePanel = std::make_unique<PicturesShare>(runtime, pictures, ReadImageHostSettings(*settings));
    s.analytics = std::move(analytics);
    s.gameServices = std::move(leaderboard);
    // Must come after the uses of *settings above, since this move leaves the local pointer null.
    s.settings = std::move(settings);
    s.audio = std::make_unique<SilentAudio>(options.clipLengths);
    s.vibration = std::make_unique<NoVibration>();
    s.advertising = std::make_unique<HouseAds>(runtime);
    s.storeReview = std::make_unique<RatingDialog>(runtime);
    s.clipRecorder = std::make_unique<NoClipRecorder>();
    s.screenshot = std::make_unique<NoScreenshot>();
    s.links = std::make_unique<HttpsLinks>(runtime);
    s.alert = std::make_unique<DialogAlert>(runtime);
    s.application = std::make_unique<DesktopApplication>();
    s.desktop = std::move(runtime);
    return s;
}

}  // namespace platform
