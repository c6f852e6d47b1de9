// The game manager's analytics: the session start-up at creation and on resume, and the reports
// it sends itself.
#include <functional>

#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LevelManager.h"

namespace Ombrel {

namespace {
// The one completion callback of each start-up path, made on first use and reused. It may come
// after the game manager that asked is gone (a scene reload): it reaches only the service.
const std::function<void()>& ActivationCallback() {
    static const std::function<void()> callback = [] { platform::Registry().analytics->ActivateApp(); };
    return callback;
}
const std::function<void()>& ResumeActivationCallback() {
    static const std::function<void()> callback = [] { platform::Registry().analytics->ActivateApp(); };
    return callback;
}

void StartAnalyticsWith(const std::function<void()>& onInitialized) {
    platform::Analytics& analytics = *platform::Registry().analytics;
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    analytics.Initialize(onInitialized);
}
}  // namespace

void GameManager::StartAnalytics() {
    StartAnalyticsWith(ActivationCallback());
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) StartAnalyticsWith(ResumeActivationCallback());
}

void GameManager::LogUnlockedAchievementEvent(const std::string& description) {
    platform::Registry().analytics->LogEvent("fb_mobile_achievement_unlocked",
                                             {{"fb_description", description}});
}

void GameManager::LogAdClickButtonEvent(const std::string& buttonID) {
    platform::Registry().analytics->LogEvent("AdClickButton", {{"buttonID", buttonID}});
}

void GameManager::LogAdWatchComplateEvent(const std::string& buttonID) {
    platform::Registry().analytics->LogEvent("AdWatchComplate", {{"buttonID", buttonID}});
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
