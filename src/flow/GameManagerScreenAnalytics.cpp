// The reports the screens send through the game manager: feature tiers reached and the rewarded
// advertisement buttons (pressed, watched to the end).
#include "flow/GameManager.h"
#include "platform/Registry.h"

namespace Ombrel {

void GameManager::LogUnlockedAchievementEvent(const std::string& description) {
    platform::Registry().analytics->LogEvent("fb_mobile_achievement_unlocked", {{"fb_description", description}});
}

void GameManager::LogAdClickButtonEvent(const std::string& buttonID) {
    platform::Registry().analytics->LogEvent("AdClickButton", {{"buttonID", buttonID}});
}

void GameManager::LogAdWatchComplateEvent(const std::string& buttonID) {
    platform::Registry().analytics->LogEvent("AdWatchComplate", {{"buttonID", buttonID}});
}

}  // namespace Ombrel
