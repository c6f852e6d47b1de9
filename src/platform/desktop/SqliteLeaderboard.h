#pragma once
// The desktop's game services: a leaderboard kept on this device in leaderboard.db beside the
// settings. The login always succeeds (the player is "You"); every reported score is kept, and the
// leaderboard screen is an in-game table of the best ones, ranked. A damaged file is kept aside as
// leaderboard.db.corrupt-N and a fresh board starts.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/SqliteHandle.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/LeaderboardTable.h"

namespace platform {

class SqliteLeaderboard : public GameServices {
public:
    static constexpr const char* FILE_NAME = "leaderboard.db";
    static constexpr const char* PLAYER_NAME = LEADERBOARD_PLAYER_NAME;
    static constexpr int TABLE_ROWS = LEADERBOARD_TABLE_ROWS;

    // file empty: the board lives in memory only. Throws std::runtime_error when a file that is
    // fine cannot be opened (a folder in the way, no access).
    SqliteLeaderboard(const std::filesystem::path& file, std::shared_ptr<DesktopRuntime> runtime);

    bool IsInitialized() const override { return *loggedIn_; }
    void Initialize() override;
    void SetLoginHandler(std::function<void()> onLogin) override;
    void ShowLeaderboard() override;
    void ReportScore(const std::string& leaderboardId, int64_t score) override;
    void LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) override;

    // The best entries of a board, best first (ties: the earlier first).
    std::vector<LeaderboardEntry> Best(const std::string& leaderboardId, int count) const;
    // The ranked table's lines as the leaderboard screen shows them.
    std::vector<std::string> TableRows(const std::string& leaderboardId) const;
    // Set when a damaged file was kept aside, or a write failed.
    const std::optional<std::string>& Warning() const { return warning_; }

private:
    std::optional<std::string> TryOpen(const std::filesystem::path& file);
    std::optional<int64_t> BestScore(const std::string& leaderboardId) const;

    sqlite::Connection db_;
    std::shared_ptr<DesktopRuntime> runtime_;
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
    std::shared_ptr<std::function<void()>> loginHandler_ = std::make_shared<std::function<void()>>();
    std::string lastBoard_ = "Score";
    std::optional<std::string> warning_;
    bool writeWarned_ = false;
};

}  // namespace platform
