#include "platform/fakes/FakeGameServices.h"

namespace platform {

void FakeGameServices::LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) {
    scoreLoads.push_back(leaderboardId);
    pendingLoads_.Add(std::move(onLoaded));
}

void FakeGameServices::CompleteLogin() {
    initialized = true;
    // A copy: the handler may replace itself while it runs.
    std::function<void()> handler = loginHandler_;
    if (handler) handler();
}

void FakeGameServices::CompleteLoadScore(std::optional<int64_t> score) {
    ScoreCallback onLoaded = pendingLoads_.TakeOldest("score look-up");
    if (onLoaded) onLoaded(score);
}

}  // namespace platform
