#pragma once
// What the device's leaderboards share, wherever they keep their scores: an entry, the ranked
// table the leaderboard screen shows, and that screen as a dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/DesktopRuntime.h"

namespace platform {

struct LeaderboardEntry {
    int64_t score = 0;
    int64_t reportedAt = 0;  // seconds since 1970 UTC
};

inline constexpr const char* LEADERBOARD_PLAYER_NAME = "You";
inline constexpr int LEADERBOARD_TABLE_ROWS = 10;

// Now, in seconds since 1970 UTC, as a report is stamped.
int64_t LeaderboardNow();
// The table's lines, best first, as the leaderboard screen shows them.
std::vector<std::string> LeaderboardRows(const std::vector<LeaderboardEntry>& best);
// Opens the leaderboard screen over the game with these rows.
void ShowLeaderboardDialog(DesktopRuntime& runtime, std::vector<std::string> rows);

}  // namespace platform
