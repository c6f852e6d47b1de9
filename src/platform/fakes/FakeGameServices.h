#pragma once
// Records the game-services calls. The login succeeds and score look-ups answer only when the
// test says so.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/fakes/PendingCalls.h"

namespace platform {

struct ReportedScore {
    std::string leaderboardId;
    int64_t score;
};

class FakeGameServices : public GameServices {
public:
    // Set by CompleteLogin, or by the test for a player already logged in.
    bool initialized = false;

    // What the game did.
    int initializeCalls = 0;
    int leaderboardShows = 0;
    std::vector<ReportedScore> reportedScores;
    std::vector<std::string> scoreLoads;  // leaderboard ids looked up, in order

    bool IsInitialized() const override { return initialized; }
    void Initialize() override { ++initializeCalls; }
    void SetLoginHandler(std::function<void()> onLogin) override { loginHandler_ = std::move(onLogin); }
    void ShowLeaderboard() override { ++leaderboardShows; }
    void ReportScore(const std::string& leaderboardId, int64_t score) override {
        reportedScores.push_back({leaderboardId, score});
    }
    void LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) override;

    // True while the game has a login handler set.
    bool HasLoginHandler() const { return static_cast<bool>(loginHandler_); }
    // Logs the player in: IsInitialized becomes true, then the login handler runs (when set).
    void CompleteLogin();
    // Answers the oldest open score look-up; throws std::logic_error when none is open.
    void CompleteLoadScore(std::optional<int64_t> score);
    // Score look-ups asked for and not answered yet.
    std::size_t PendingScoreLoads() const { return pendingLoads_.Size(); }

private:
    std::function<void()> loginHandler_;
    PendingCalls<ScoreCallback> pendingLoads_;
};

}  // namespace platform
