/*
 * Turns ranked entries into the lines of the leaderboard screen and queues that screen as a
 * dialog. Nothing is sorted here, so callers pass entries that are already best first.
 * LeaderboardNow gives the stamp in seconds that DateText later shows as a UTC day.
 */
#include "platform/desktop/LeaderboardTable.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::string DateText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

}  // namespace

int64_t LeaderboardNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::string> LeaderboardRows(const std::vector<LeaderboardEntry>& best) {
    std::vector<std::string> rows;
    int rank = 1;
    for (const LeaderboardEntry& e : best) {
        char line[96];
        // The rank is padded to two places so that 1 to 9 line up with 10: " 1.  You  1200
        // 2024-05-01".
        std::snprintf(line, sizeof line, "%2d.  %s  %lld  %s", rank++, LEADERBOARD_PLAYER_NAME,
                      static_cast<long long>(e.score), DateText(e.reportedAt).c_str());
        rows.push_back(line);
    }
    return rows;
}

void ShowLeaderboardDialog(DesktopRuntime& runtime, std::vector<std::string> rows) {
    Dialog d;
    d.kind = "leaderboard";
    d.title = "LEADERBOARD";
    d.rows = std::move(rows);
    // Asks d.rows, because rows was moved from just above.
    d.message = d.rows.empty() ? "No scores yet: give a run your best!" : "Best runs on this device";
    d.buttons = {"CLOSE"};
    runtime.dialogs.Push(std::move(d));
}

}  // namespace platform
