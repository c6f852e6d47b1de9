#pragma once
// The game-services package: the player's login, the leaderboard screen, score reports and look-ups.
// Callbacks arrive on the main thread, after the call that asked for them has returned.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Told the local player's score on a leaderboard, or nullopt when there is no record.
using ScoreCallback = std::function<void(std::optional<int64_t> score)>;

class GameServices {
public:
    virtual ~GameServices() = default;

    // True once the player is logged in and the leaderboard can be shown.
    virtual bool IsInitialized() const = 0;
    // Starts the package and the player's login; a successful login calls the login handler.
    virtual void Initialize() = 0;
    // Sets the one handler called after each successful login; an empty function removes it.
    virtual void SetLoginHandler(std::function<void()> onLogin) = 0;
    // Opens the package's leaderboard screen over the game.
    virtual void ShowLeaderboard() = 0;
    // Sends score to the named leaderboard; the game does not wait for the answer.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
    // Looks up the local player's score on the named leaderboard; onLoaded is called once.
    virtual void LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) = 0;
};

}  // namespace platform
