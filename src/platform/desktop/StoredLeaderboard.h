#pragma once
// A leaderboard kept in a settings store of its own, for builds without SQLite (the browser, where
// the store is the page's storage). As on the desktop, the login always succeeds (the player is
// "You") and the leaderboard screen is an in-game table of the best scores; each board keeps its
// best KEPT_SCORES reports, enough for the table and the best score, in one value "score@time,...".
// A value it cannot read starts that board afresh, with a notice.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/SettingsStore.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/LeaderboardTable.h"

namespace platform {

class StoredLeaderboard : public GameServices {
public:
    static constexpr int KEPT_SCORES = 100;

    StoredLeaderboard(std::unique_ptr<SettingsStore> store, std::shared_ptr<DesktopRuntime> runtime);

    bool IsInitialized() const override { return *loggedIn_; }
    void Initialize() override;
    void SetLoginHandler(std::function<void()> onLogin) override;
    void ShowLeaderboard() override;
    void ReportScore(const std::string& leaderboardId, int64_t score) override;
    void LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) override;

    // The best entries of a board, best first (ties: the earlier first).
    std::vector<LeaderboardEntry> Best(const std::string& leaderboardId, int count) const;
    // Set when a board could not be read, or the store could not keep a score.
    const std::optional<std::string>& Warning() const { return warning_; }

private:
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId) const;

    std::unique_ptr<SettingsStore> store_;
    std::shared_ptr<DesktopRuntime> runtime_;
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
    std::shared_ptr<std::function<void()>> loginHandler_ = std::make_shared<std::function<void()>>();
    std::string lastBoard_ = "Score";
    mutable std::optional<std::string> warning_;
};

// The stored text of a board's entries and back; nothing when the text is not such a list.
std::string LeaderboardText(const std::vector<LeaderboardEntry>& entries);
std::optional<std::vector<LeaderboardEntry>> ParseLeaderboardText(const std::string& text);

}  // namespace platform
