// The game manager's analytics: the session start-up at creation and on resume, and the reports
// it sends itself.
#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LevelManager.h"

namespace Ombrel {

void GameManager::StartAnalytics() {
    platform::Analytics& analytics = *platform::Registry().analytics;
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    // The callback may come after this game manager is gone (a scene reload): it reaches only the service.
    analytics.Initialize([] { platform::Registry().analytics->ActivateApp(); });
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) StartAnalytics();
}

void GameManager::LogAchieveLevelEvent() {
    int level = 0;
    if (auto* levels = LevelManager::Instance->Get()) level = levels->Level();
    platform::Registry().analytics->LogEvent("fb_mobile_level_achieved", {{"fb_level", int64_t{level}}});
}

void GameManager::LogOpeningGameScaneEvent(const std::string& scaneID) {
    platform::Registry().analytics->LogEvent("OpeningGameScane", {{"scaneID", scaneID}});
}

void GameManager::LogOpeningGameStateScaneEvent(const std::string& scaneID, const std::string& level) {
    platform::Registry().analytics->LogEvent("OpeningGameStateScane",
                                             {{"scaneID", scaneID}, {"level", level}});
}

}  // namespace Ombrel
